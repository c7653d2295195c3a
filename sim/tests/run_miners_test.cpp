// The miners' system: who steps first, what it records before stepping, and a new world.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "sim/mine_sim/miner/roster.hpp"
#include "sim/mine_sim/miner/run_miners.hpp"
#include "sim/tests/phase_print.hpp"
#include "sim/tests/sim_world_harness.hpp"

namespace {

using namespace mine_sim;
using miner::Phase;

engine::Entity spawn_unloader(engine::World& world, std::uint32_t id, std::uint32_t carried, float x) {
    miner::Miner m;
    m.id = id;
    m.walk = 2.0f;
    m.climb = 1.5f;
    m.capacity = 7;
    miner::Body body;
    body.x = x;
    body.phase = Phase{Phase::Unloading{0.0f}};
    miner::Bag bag;
    bag.items[Item::Earth] = carried;
    return world.spawn_with(m, body, bag, miner::Previous{0.0f, 0.0f});
}

// A few miners are sorted by insertion, a large crew by stable_sort: both keep the entity
// order of repeated ids.
TEST(RunMiners, RosterSortIsStableForEveryCrewSize) {
    std::mt19937 rng(9);
    for (const std::size_t n : {0u, 1u, 2u, 7u, 32u, 33u, 300u}) {
        std::vector<miner::RosterEntry> roster;
        for (std::size_t i = 0; i < n; ++i)
            roster.push_back(
                {Phase{}, engine::Entity{static_cast<std::uint32_t>(i), 0}, static_cast<std::uint32_t>(rng() % 9), {}});
        std::vector<miner::RosterEntry> expected = roster;
        std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        miner::sort_roster(roster);
        ASSERT_EQ(roster.size(), n);
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_EQ(roster[i].id, expected[i].id) << n << " " << i;
            EXPECT_EQ(roster[i].entity, expected[i].entity) << n << " " << i;
        }
    }
}

TEST(RunMiners, MinersStepInAscendingIdAndRepeatedIdsKeepTheirEntityOrder) {
    config::SimConfig none;
    none.starting_miners = 0;
    harness::SimWorld w(0, none);
    engine::World& world = w.world();
    spawn_unloader(world, 5, 1, -8.5f);
    spawn_unloader(world, 5, 2, -8.5f);
    spawn_unloader(world, 2, 3, -8.5f);
    w.step();
    const Store& store = world.resource<Store>();
    ASSERT_EQ(store.recent.size(), 3u);
    EXPECT_EQ(store.recent[0], (Unload{1, 3}));
    EXPECT_EQ(store.recent[1], (Unload{1, 1}));
    EXPECT_EQ(store.recent[2], (Unload{1, 2}));
    std::vector<std::uint32_t> unloaded;
    for (const SimEvent& e : w.events())
        if (const auto* u = std::get_if<SimEvent::Unloaded>(&e.value)) unloaded.push_back(u->amount);
    EXPECT_EQ(unloaded, (std::vector<std::uint32_t>{3, 1, 2}));
}

TEST(RunMiners, PreviousHoldsThePositionBeforeTheStep) {
    harness::SimWorld w(0);
    std::vector<std::pair<float, float>> before;
    for (auto [e, body] : w.world().query<const miner::Body>()) before.emplace_back(body.x, body.y);
    for (int i = 0; i < 40; ++i) {
        std::vector<std::pair<float, float>> now;
        for (auto [e, body] : w.world().query<const miner::Body>()) now.emplace_back(body.x, body.y);
        w.step();
        std::size_t k = 0;
        for (auto [e, prev] : w.world().query<const miner::Previous>()) {
            EXPECT_EQ(prev.x, now[k].first);
            EXPECT_EQ(prev.y, now[k].second);
            ++k;
        }
    }
}

TEST(RunMiners, TheMinersOfANewWorldGetToWorkAndLaterMinersSeeEarlierClaims) {
    harness::SimWorld w(0);
    w.step();
    // The store holds Wood 10 below the wood target of 20: one miner goes for a tree, and
    // since nobody fells two trees at once the others go mining at different sites.
    std::vector<Phase> phases;
    for (auto [e, m, body] : w.world().query<const miner::Miner, const miner::Body>()) phases.push_back(body.phase);
    ASSERT_EQ(phases.size(), 3u);
    // The first fells the tree cheapest to carry home; the second takes the nearer face and
    // the third, finding it taken, the shaft.
    EXPECT_EQ(phases[0], Phase{Phase::ToTree{-26}});
    EXPECT_EQ(phases[1], (Phase{Phase::ToSite{mine::Site{mine::Site::Face{0, 0}}}}));
    EXPECT_EQ(phases[2], (Phase{Phase::ToSite{mine::Site{mine::Site::Shaft{}}}}));
}

TEST(RunMiners, AWorldWithoutMinersOrGroundIsLeftAlone) {
    engine::App app;
    app.add_plugin<SimPlugin>();
    app.world().insert_resource(Clock{0});
    app.world().insert_resource(Store{});
    app.world().run_schedule(SimTick);  // no terrain, no mine, no miners: nothing to step
    EXPECT_EQ(app.world().resource<Store>(), Store{});
}

}  // namespace
