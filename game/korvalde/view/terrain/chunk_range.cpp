/*
 * Turns a view rectangle in world units into an inclusive range of 16-tile chunks.
 */
#include "game/korvalde/view/terrain/chunk_range.hpp"

#include <algorithm>
#include <utility>

#include "game/korvalde/view/view_tiles.hpp"

namespace korvalde::view::terrain {
namespace {

// Floor division by 16.
std::int64_t chunk_of(std::int64_t tile) { return tile >= 0 ? tile / 16 : -((-tile + 15) / 16); }

}  // namespace

// The comparisons are negated because NaN fails every <, so such a corner makes the view empty.
bool empty_view(const engine::Rect& area) { return !(area.min.x < area.max.x) || !(area.min.y < area.max.y); }

ChunkRange chunk_range(const engine::Rect& area, std::int32_t margin) {
    std::int64_t col0 = tile_of(area.min.x) - margin;
    std::int64_t col1 = tile_of(area.max.x) + margin;
    // Rows count downwards while world y points up, so the top edge gives the first row.
    std::int64_t row0 = tile_of(-area.max.y) - margin;
    std::int64_t row1 = tile_of(-area.min.y) + margin;
    if (col0 > col1) std::swap(col0, col1);
    if (row0 > row1) std::swap(row0, row1);
    // For a view wholly above the top row, say chunk rows -5 to -3, the clamp gives -2 to -3,
    // which empty() reports as empty.
    return {chunk_of(col0), chunk_of(col1), std::max(chunk_of(row0), TOP_CHUNK_ROW), chunk_of(row1)};
}

}  // namespace korvalde::view::terrain
