/*
 * Steps the miners one after another: their phases and bags are copied into a roster, the roster
 * is sorted by id, and step_miner then works on the live components of each entry in turn. Events
 * gather in a local list during the loop and go out as messages after it.
 */
#include "sim/mine_sim/miner/run_miners.hpp"

#include <vector>

#include "engine/core/world.hpp"
#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/miner/dig_cache.hpp"
#include "sim/mine_sim/miner/step.hpp"

namespace mine_sim::miner {

void run_miners(engine::World& world) {
    std::vector<RosterEntry> roster;
    roster.reserve(world.count<Miner>());
    for (auto [entity, miner, body, bag] : world.query<const Miner, const Body, const Bag>()) {
        roster.emplace_back(body.phase, entity, miner.id, bag.items);
    }
    // Without a world from persistence there is nothing to step.
    if (roster.empty() || !world.has_resource<world::Terrain>() || !world.has_resource<mine::Mine>()) return;
    sort_roster(roster);

    std::vector<SimEvent> events;
    // Holds references to the live resources, so what one miner digs, takes or delivers is there
    // for the next one in the same tick.
    const MinerWorld w{world.resource<config::SimConfig>(),
                       world.resource<Clock>().tick,
                       world.resource_mut<world::Terrain>(),
                       world.resource_mut<mine::Mine>(),
                       world.resource_mut<Store>(),
                       world.resource_mut<factory::Factory>(),
                       events};
    keep_faces_cached(w.terrain, w.mine);
    for (std::size_t i = 0; i < roster.size(); ++i) {
        RosterEntry& entry = roster[i];
        Miner* miner = world.get_mut<Miner>(entry.entity);
        Body* body = world.get_mut<Body>(entry.entity);
        Bag* bag = world.get_mut<Bag>(entry.entity);
        Previous* previous = world.get_mut<Previous>(entry.entity);
        // An entity that lost a component since the roster was made is not stepped.
        if (miner == nullptr || body == nullptr || bag == nullptr || previous == nullptr) continue;
        *previous = Previous{body->x, body->y};
        step_miner(w, MinerParts{entry.entity, *miner, *body, *bag}, roster, i);
        // The step changes the components, not the roster. Without this copy later miners would
        // plan against an outdated phase and could claim the same tree, site or building.
        entry.phase = body->phase;
        entry.bag = bag->items;
    }
    for (SimEvent& e : events) world.write_message(std::move(e));
}

}  // namespace mine_sim::miner
