/*
 * Works out what a site still lacks and finds buildings by id with a linear scan.
 */
#include "sim/mine_sim/factory/building.hpp"

#include "sim/mine_sim/factory/factory.hpp"

namespace mine_sim::factory {

ItemCounts missing_cost(const Building& b) { return saturating_sub_counts(b.cost, b.input); }

const Building* find_building(const Factory& factory, std::uint32_t id) {
    for (const Building& b : factory.buildings) {
        if (b.id == id) return &b;
    }
    return nullptr;
}

// The pointer leads into the buildings vector, so adding a building may leave it dangling.
Building* find_building(Factory& factory, std::uint32_t id) {
    for (Building& b : factory.buildings) {
        if (b.id == id) return &b;
    }
    return nullptr;
}

}  // namespace mine_sim::factory
