/*
 * Prices a building by taking the base cost of its kind and, for a ground building, adding earth
 * according to how its pad changes the surface.
 */
#include "sim/mine_sim/data/building_cost.hpp"

#include <algorithm>

#include "sim/mine_sim/data/kind_table.hpp"
#include "sim/mine_sim/num.hpp"
#include "sim/mine_sim/world/surface.hpp"

namespace mine_sim::data {

namespace {

// Ground to fill where the pad lies below the natural surface line, 4 columns either side included.
std::uint32_t levelling_earth(const world::Terrain& terrain, const world::Pad& pad, std::int32_t width) {
    float sum = -0.0f;
    const std::int64_t first = static_cast<std::int64_t>(pad.from) - 4;
    // For a pad from column 10 with width 5 this covers columns 6 to 18. The 64-bit sums cannot
    // overflow near the ends of the column range.
    const std::int64_t last = static_cast<std::int64_t>(pad.from) + width + 3;
    for (std::int64_t c = first; c <= last; ++c) {
        const float at = static_cast<float>(c) + 0.5f;
        const float h0 = world::surface_height(terrain, at);
        const float h1 = world::surface_height_with(terrain, at, pad);
        // A column whose height changes the other way adds zero, so it never offsets earth needed
        // elsewhere.
        sum = sum + std::max(0.0f, h0 - h1);
    }
    // Rounded once on the total, so fractions of single columns still add up.
    return num::sat_u32(num::round_away(sum));
}

}  // namespace

world::Pad building_pad(Kind kind, const factory::Place::Ground& ground) {
    return world::Pad{ground.x, num::wrap_add(ground.x, kind_width(kind)), ground.y};
}

ItemCounts building_cost(const world::Terrain& terrain, Kind kind, const factory::Place& place) {
    ItemCounts cost = base_cost(kind);
    if (const auto* ground = std::get_if<factory::Place::Ground>(&place.value)) {
        cost[Item::Earth] += levelling_earth(terrain, building_pad(kind, *ground), kind_width(kind));
    }
    return cost;
}

}  // namespace mine_sim::data
