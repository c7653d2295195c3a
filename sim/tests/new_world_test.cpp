// A new world's parts, and the world its snapshot puts into the engine.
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

// Copies the components out by value, so the rows do not depend on the world afterwards. Only
// entities holding all four components appear, in query order, which the snapshot test matches
// index for index with NewWorld::miners.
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
    // A separate terrain of the same seed goes through generate_mine first. Its edits are compared
    // only after that call, so whatever the generator records in the terrain counts on both sides.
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

TEST(NewWorld, ItsSnapshotAppliedTwiceGivesThatWorldOnce) {
    const config::SimConfig config;
    const NewWorld w = new_world(11, config);
    engine::App app;
    snapshot::apply_snapshot(snapshot::new_snapshot(11, config), app.world());
    snapshot::apply_snapshot(snapshot::new_snapshot(11, config), app.world());  // replaces the first

    engine::World& world = app.world();
    EXPECT_EQ(world.resource<Clock>(), w.clock);
    EXPECT_EQ(world.resource<Store>(), w.store);
    EXPECT_EQ(world.resource<factory::Factory>(), w.factory);
    EXPECT_EQ(world.resource<mine::Mine>(), w.mine);
    const auto& terrain = world.resource<world::Terrain>();
    EXPECT_EQ(terrain.seed, 11u);
    EXPECT_EQ(terrain.edits, w.terrain.edits);
    EXPECT_TRUE(terrain.pads.empty());
    const auto rows = miners_of(world);
    // Stops here on a mismatch, because the loop indexes both lists. Had the second snapshot been
    // added to the first, there would be six rows against three.
    ASSERT_EQ(rows.size(), w.miners.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& [m, body, bag, prev] = rows[i];
        EXPECT_EQ(m, w.miners[i].miner);
        EXPECT_EQ(body, w.miners[i].body);
        EXPECT_EQ(bag, w.miners[i].bag);
        // The expected value is built from the row's own body: a miner fresh from a snapshot has
        // its previous position equal to its current one.
        EXPECT_EQ(prev, (miner::Previous{body.x, body.y}));
    }
}

}  // namespace
