#pragma once
// Starts the paint of one chunk image on the task pool.
#include <cstdint>

#include "engine/core/task_pool.hpp"
#include "game/korvalde/art/terrain/patterns.hpp"
#include "game/korvalde/view/terrain/chunk_views.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace korvalde::view::terrain {

// Takes the chunk's tiles now (later edits do not reach the paint) and paints them on a
// worker; the task owns that snapshot and a reference to the patterns.
ChunkPaint spawn_chunk_paint(engine::TaskPool& pool, const mine_sim::world::Terrain& terrain,
                             const art::terrain::SharedPatterns& patterns, std::int32_t cx, std::int32_t cy);

}  // namespace korvalde::view::terrain
