// A new world made without the save code, and its agreement with a new world's snapshot.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/core/app.hpp"
#include "sim/mine_sim/mine/generate.hpp"
#include "sim/mine_sim/new_world.hpp"
#include "sim/mine_sim/snapshot/snapshot.hpp"

namespace {

using namespace mine_sim;

using MinerRow = std::tuple<miner::Miner, miner::Body, miner::Bag, miner::Previous>;

std::vector<MinerRow> miners_of(engine::World& world) {
    std::vector<MinerRow> rows;
    for (auto [e, m, body, bag, prev] :
         world.query<const miner::Miner, const miner::Body, const miner::Bag, const miner::Previous>())
        rows.emplace_back(m, body, bag, prev);
    return rows;
}

TEST(NewWorld, HoldsTheFirstMineTheStartingMinersAndDefaultStoreAndFactory) {
    const config::SimConfig config;
    const NewWorld w = new_world(11, config);
    world::Terrain fresh = world::new_terrain(11);
    EXPECT_EQ(w.mine, mine::generate_mine(fresh));
    EXPECT_EQ(w.terrain.edits, fresh.edits);
    EXPECT_TRUE(w.terrain.pads.empty());
    EXPECT_EQ(w.clock, Clock{0});
    EXPECT_EQ(w.store, Store{});
    EXPECT_EQ(w.factory, factory::Factory{});
    ASSERT_EQ(w.miners.size(), 3u);
    EXPECT_EQ(w.miners[2].body.x, 0.0f);
}

TEST(NewWorld, InsertingItMatchesApplyingANewWorldSnapshot) {
    const config::SimConfig config;
    engine::App direct;
    engine::App saved;
    insert_world(direct.world(), new_world(11, config));
    insert_world(direct.world(), new_world(11, config));  // a second world replaces the first
    snapshot::apply_snapshot(snapshot::new_snapshot(11, config), saved.world());

    EXPECT_EQ(direct.world().resource<Clock>(), saved.world().resource<Clock>());
    EXPECT_EQ(direct.world().resource<Store>(), saved.world().resource<Store>());
    EXPECT_EQ(direct.world().resource<factory::Factory>(), saved.world().resource<factory::Factory>());
    EXPECT_EQ(direct.world().resource<mine::Mine>(), saved.world().resource<mine::Mine>());
    EXPECT_EQ(direct.world().resource<world::Terrain>().edits, saved.world().resource<world::Terrain>().edits);
    const auto rows = miners_of(direct.world());
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows, miners_of(saved.world()));
    for (const auto& [m, body, bag, prev] : rows) EXPECT_EQ(prev, (miner::Previous{body.x, body.y}));
}

}  // namespace
