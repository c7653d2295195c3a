/*
 * Turns changed tiles into per-chunk lists of tiles to repaint, and a list into the pixel
 * rectangle it covers. Each change is widened to the 3 by 3 block around it, and each tile of the
 * block is filed under its own chunk, so a change on a border reaches the chunks next to it. A
 * bitset per chunk filters repeats from overlapping blocks.
 */
#include "game/korvalde/view/terrain/repaint_groups.hpp"

#include <algorithm>
#include <bitset>
#include <limits>
#include <unordered_map>

#include "game/korvalde/art/terrain/context.hpp"

namespace korvalde::view::terrain {

engine::PixelRect RepaintGroup::pixel_bounds() const {
    if (tiles.empty()) return {};
    // Starts inside out, so the first tile sets all four bounds. Tiles (3,4) and (5,4) end as x 3
    // to 5 and y 4 to 4: three tiles wide, one high.
    int x0 = 15, y0 = 15, x1 = 0, y1 = 0;
    for (const LocalTile& t : tiles) {
        x0 = std::min<int>(x0, t.x);
        y0 = std::min<int>(y0, t.y);
        x1 = std::max<int>(x1, t.x);
        y1 = std::max<int>(y1, t.y);
    }
    constexpr int px = art::terrain::TILE_PIXELS;
    return {x0 * px, y0 * px, (x1 - x0 + 1) * px, (y1 - y0 + 1) * px};
}

std::vector<RepaintGroup> group_repaints(std::span<const mine_sim::world::TilePos> changed) {
    std::vector<RepaintGroup> groups;
    std::vector<std::bitset<mine_sim::world::CHUNK_TILES>> seen;
    // Maps a chunk to its position in both groups and seen, which must grow together.
    std::unordered_map<mine_sim::world::ChunkKey, std::size_t, mine_sim::world::ChunkKeyHash> index;
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    for (const auto& tile : changed) {
        // Counts in 64 bits because the step to a neighbour would overflow at either end of the
        // 32-bit range.
        for (std::int64_t ty = std::int64_t{tile.y} - 1; ty <= std::int64_t{tile.y} + 1; ++ty) {
            for (std::int64_t tx = std::int64_t{tile.x} - 1; tx <= std::int64_t{tile.x} + 1; ++tx) {
                // Neighbours past the edge of the tile grid do not exist.
                if (tx < lo || tx > hi || ty < lo || ty > hi) continue;
                const auto x = static_cast<std::int32_t>(tx);
                const auto y = static_cast<std::int32_t>(ty);
                const auto key = mine_sim::world::chunk_key(x, y);
                const auto [it, fresh] = index.try_emplace(key, groups.size());
                if (fresh) {
                    groups.push_back({key, {}});
                    seen.emplace_back();
                }
                const std::uint8_t i = mine_sim::world::chunk_index(x, y);
                if (seen[it->second].test(i)) continue;
                seen[it->second].set(i);
                // The mask also holds for negative tiles: x = -1 gives column 15.
                groups[it->second].tiles.push_back({static_cast<std::uint8_t>(x & 15), static_cast<std::uint8_t>(y & 15)});
            }
        }
    }
    return groups;
}

}  // namespace korvalde::view::terrain
