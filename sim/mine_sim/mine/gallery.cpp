/*
 * Decides how high a gallery column is and records a column once it has been dug. The height
 * depends only on seed, column and floor, so it needs no storage. Recording places the marks
 * first, then lengthens the gallery and looks for ore beside it.
 */
#include "sim/mine_sim/mine/gallery.hpp"

#include "engine/core/fail.hpp"
#include "sim/mine_sim/mine/sites.hpp"
#include "sim/mine_sim/num.hpp"
#include "sim/mine_sim/world/seeded.hpp"

namespace mine_sim::mine {

std::int32_t gallery_height(std::uint64_t seed, std::int32_t x, std::int32_t floor) {
    const float noise =
        world::value_noise(seed ^ 0x1FULL, static_cast<float>(x) / 5.0f, static_cast<float>(floor));
    return noise > 0.66f ? 3 : 2;
}

void extend_gallery(Mine& mine, world::Terrain& terrain, std::size_t level, std::size_t side) {
    if (level >= mine.levels.size() || side > 1) engine::fail("extend_gallery: no such gallery");
    Level& lv = mine.levels[level];
    const std::size_t s = side;
    const std::int32_t floor = lv.floor;
    const std::int32_t n = lv.len[s];
    // Read before the length grows, so the marks land in the column just dug.
    const std::int32_t x = face_column(lv, s);

    if (world::tile_at(terrain, x, floor).open) set_marker(terrain, x, floor, world::Marker::Gallery);
    // Posts and lamps only where the gallery is two rows high under a solid ceiling.
    if (!world::tile_at(terrain, x, num::wrap_sub(floor, 3)).open) {
        // Uses the length before this column: posts come at 1, 9, 17 and lamps at 5, 13, 21.
        const std::int32_t phase = num::floor_mod(n, 8);
        if (phase == 5) set_marker(terrain, x, num::wrap_sub(floor, 2), world::Marker::Lamp);
        if (phase == 1) {
            set_marker(terrain, x, num::wrap_sub(floor, 1), world::Marker::Post);
            set_marker(terrain, x, num::wrap_sub(floor, 2), world::Marker::Post);
        }
    }
    lv.len[s] = num::wrap_add(n, 1);
    if (next_site_tile(mine, terrain, Site{Site::Ore{level, x}})) mine.ores.insert({level, x});
}

}  // namespace mine_sim::mine
