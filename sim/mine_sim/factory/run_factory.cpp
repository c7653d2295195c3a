#include "sim/mine_sim/factory/run_factory.hpp"

#include <vector>

#include "engine/core/world.hpp"
#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/events.hpp"
#include "sim/mine_sim/factory/step.hpp"
#include "sim/mine_sim/miner/miner.hpp"

namespace mine_sim::factory {

namespace {

// What the miners carry counts toward the order targets.
ItemCounts carried(engine::World& world) {
    ItemCounts total;
    for (auto [entity, bag] : world.query<const miner::Bag>()) add_counts(total, bag.items);
    return total;
}

}  // namespace

void run_factory(engine::World& world) {
    // Until persistence has put a world in, there is no factory ground to work on.
    if (!world.has_resource<world::Terrain>() || !world.has_resource<mine::Mine>()) return;
    const std::uint64_t tick = world.resource<Clock>().tick;
    const ItemCounts bags = carried(world);
    std::vector<SimEvent> events;
    step_factory(FactoryState{world.resource_mut<Factory>(), world.resource_mut<Store>(),
                              world.resource_mut<world::Terrain>(), world.resource_mut<mine::Mine>()},
                 tick, bags, events);
    for (SimEvent& e : events) world.write_message(std::move(e));
}

}  // namespace mine_sim::factory
