#pragma once
// Keeps chunk sprites around the view: paints the missing ones nearest first, drops the
// far ones, and trims the terrain's chunk cache.
#include <cstddef>
#include <vector>

#include "engine/core/geometry.hpp"
#include "game/korvalde/view/terrain/chunk_range.hpp"
#include "game/korvalde/view/terrain/chunk_views.hpp"

namespace engine {
class World;
}

namespace korvalde::view::terrain {

// Streaming starts paints only while fewer are in flight (repaints count too).
inline constexpr std::size_t MAX_PAINTS_IN_FLIGHT = 12;
// What starting paints may cost the frame, in units of one chunk of tiles generated into
// the cache or one chunk's tiles copied for a paint (each about 0.2 ms). A cold view
// spreads its generation over a few frames instead of stalling one; the first paint of a
// frame always starts.
inline constexpr std::size_t STREAM_WORK_PER_FRAME = 12;

// The chunks of `range` without a view, nearest to the centre of `area` first; chunks at
// the same distance step keep row order (upper row first, then left to right).
std::vector<ChunkKey> missing_nearest_first(const ChunkRange& range, const engine::Rect& area,
                                            const ChunkViews& views);

// Update, after reset_chunks. Does nothing while the view has no area.
void stream_chunks(engine::World& world);

}  // namespace korvalde::view::terrain
