#include "sim/mine_sim/new_world.hpp"

#include <utility>

#include "engine/core/world.hpp"
#include "sim/mine_sim/mine/generate.hpp"

namespace mine_sim {

NewWorld new_world(std::uint64_t seed, const config::SimConfig& config) {
    NewWorld made;
    made.terrain = world::new_terrain(seed);
    made.mine = mine::generate_mine(made.terrain);
    made.clock = Clock{0};
    made.miners = miner::initial_miners(seed, config);
    return made;
}

void insert_world(engine::World& world, NewWorld made) {
    std::vector<engine::Entity> old;
    for (auto [entity, m] : world.query<const miner::Miner>()) old.push_back(entity);
    for (const engine::Entity e : old) world.despawn(e);
    world.insert_resource(std::move(made.terrain));
    world.insert_resource(made.clock);
    world.insert_resource(std::move(made.mine));
    world.insert_resource(std::move(made.store));
    world.insert_resource(std::move(made.factory));
    for (miner::NewMiner& m : made.miners) {
        const miner::Previous previous{m.body.x, m.body.y};
        world.spawn_with(std::move(m.miner), std::move(m.body), std::move(m.bag), previous);
    }
}

}  // namespace mine_sim
