/*
 * Derives a tile's digging hardness and its yield from its material and ore alone.
 */
#include "sim/mine_sim/world/digging.hpp"

#include <array>

#include "engine/core/fail.hpp"

namespace mine_sim::world {

float hardness(const Tile& tile) {
    constexpr std::array<float, 5> BY_MATERIAL{1.8f, 2.5f, 3.8f, 5.4f, 7.5f};
    // Has to precede the lookup, because material is the index into the five-entry table.
    if (tile.material > MATERIAL_MAX) engine::fail("tile material out of range");
    const float base = BY_MATERIAL[tile.material];
    // Material 2 with ore gives 3.8 * 1.4 = 5.32.
    return tile.ore != ORE_NONE ? base * 1.4f : base;
}

ItemAmount tile_yield(const Tile& tile) {
    switch (tile.ore) {
        case ORE_COAL: return {Item::Coal, 3};
        case ORE_COPPER: return {Item::Copper, 3};
        case ORE_IRON: return {Item::Iron, 4};
        case ORE_GOLD: return {Item::Gold, 1};
        case ORE_AMETHYST: return {Item::Amethyst, 1};
        case ORE_FOSSIL: return {Item::Fossil, 1};
        default: break;
    }
    // Reached only when no listed ore matched, so ore replaces the rock's own yield.
    return {tile.material >= 2 ? Item::Stone : Item::Earth, 1};
}

}  // namespace mine_sim::world
