// The scripted player: research first, then one building at a time, then drills.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <optional>

#include "sim/mine_sim/data/tech.hpp"
#include "sim/mine_sim/demo/demo.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/tests/factory_fixtures.hpp"
#include "sim/tests/sim_world_harness.hpp"

namespace {

using namespace mine_sim;
using data::Kind;
using data::Tech;

// Gives a mutable reference to the resource inside the world. Tests keep it across demo_step calls
// and see each step's changes through it.
factory::Factory& factory_of(harness::SimWorld& w) { return w.world().resource_mut<factory::Factory>(); }

TEST(ScriptedPlayer, ANewWorldQueuesTheDrillChainThenPlacesASawmillAtColumnFifteen) {
    for (const std::uint64_t seed : {0ull, 7ull}) {
        harness::SimWorld w(seed);
        // A nullopt result does not tell what the step did: it comes back when research is queued,
        // when a building is placed and when nothing can be placed. The tests therefore look at
        // the factory afterwards.
        EXPECT_EQ(demo::demo_step(w.world()), std::nullopt);
        const factory::Factory& f = factory_of(w);
        EXPECT_EQ(f.queue, (std::deque<Tech>{Tech::Carpentry, Tech::Smelting, Tech::Forging, Tech::Mechanics,
                                             Tech::Engineering, Tech::Steelmaking, Tech::Drilling}));
        EXPECT_TRUE(f.buildings.empty());

        EXPECT_EQ(demo::demo_step(w.world()), std::nullopt);
        ASSERT_EQ(f.buildings.size(), 1u);
        EXPECT_EQ(f.buildings[0].kind, Kind::Sawmill);
        ASSERT_NE(factory::ground_place(f.buildings[0]), nullptr);
        EXPECT_EQ(factory::ground_place(f.buildings[0])->x, 15) << seed;
        // The sawmill starts as a construction site, not Ready. The next test depends on this to
        // show the player waiting.
        EXPECT_TRUE(factory::is_site(f.buildings[0]));
    }
}

TEST(ScriptedPlayer, WaitsForEachBuildingBeforeTheNext) {
    harness::SimWorld w(0);
    demo::demo_step(w.world());
    // The first call only queues research and the second places the sawmill, so the third is the
    // one that has a building to wait for.
    demo::demo_step(w.world());
    factory::Factory& f = factory_of(w);
    ASSERT_EQ(f.buildings.size(), 1u);
    EXPECT_EQ(demo::demo_step(w.world()), std::nullopt);
    EXPECT_EQ(f.buildings.size(), 1u);  // the sawmill is still a site
    // No simulation step runs here, so no miner can finish the site; the stage is set by hand
    // instead.
    f.buildings[0].stage = factory::Stage{factory::Stage::Ready{}};
    demo::demo_step(w.world());
    ASSERT_EQ(f.buildings.size(), 2u);
    EXPECT_EQ(f.buildings[1].kind, Kind::Lab);
}

TEST(ScriptedPlayer, APlayersQueuedResearchIsLeftAlone) {
    harness::SimWorld w(0);
    factory::Factory& f = factory_of(w);
    // One tech already in the queue is enough to stop the player adding its own chain. The call
    // then goes straight on to the sawmill, which takes two calls when the queue starts empty.
    f.queue.push_back(Tech::Carpentry);
    demo::demo_step(w.world());
    EXPECT_EQ(f.queue, std::deque<Tech>{Tech::Carpentry});
    ASSERT_EQ(f.buildings.size(), 1u);
    EXPECT_EQ(f.buildings[0].kind, Kind::Sawmill);
}

// Every kind but the drill, Ready, with every tech known.
void whole_factory(factory::Factory& f) {
    // With nothing left to research, a single demo_step in the tests below gets as far as placing
    // a drill.
    f.known = {Tech::Carpentry, Tech::Smelting, Tech::Forging, Tech::Mechanics,
               Tech::Engineering, Tech::Steelmaking, Tech::Drilling};
    std::uint32_t id = 1;
    std::int32_t x = 20;
    // The order fixes the indexes used later: the smelter is 2 and the assembly 5. Ids run from 1
    // to 6 and columns from 20 to 70 in steps of 10.
    for (const Kind k : {Kind::Sawmill, Kind::Lab, Kind::Smelter, Kind::Forge, Kind::Workshop, Kind::Assembly}) {
        f.buildings.push_back(fixtures::building(id++, k, fixtures::ground(x)));
        x += 10;
    }
    // Leaves next_id at 7, one past the last id handed out, so a building placed next can take an
    // unused id.
    f.next_id = id;
}

TEST(ScriptedPlayer, ADrillComesOnlyWithADrillItemAndEveryBuildingReady) {
    harness::SimWorld w(0);
    factory::Factory& f = factory_of(w);
    whole_factory(f);
    // The conditions are tried one at a time: first an item in stock with one building unfinished,
    // then every building Ready with no item, and last both together.
    f.buildings[2].stage = factory::Stage{factory::Stage::Site{0.5f}};  // the smelter
    w.world().resource_mut<Store>().stock[Item::Drill] = 1;
    demo::demo_step(w.world());
    EXPECT_EQ(f.buildings.size(), 6u);

    f.buildings[2].stage = factory::Stage{factory::Stage::Ready{}};
    w.world().resource_mut<Store>().stock[Item::Drill] = 0;
    demo::demo_step(w.world());
    EXPECT_EQ(f.buildings.size(), 6u);

    w.world().resource_mut<Store>().stock[Item::Drill] = 1;
    EXPECT_EQ(demo::demo_step(w.world()), std::nullopt);
    ASSERT_EQ(f.buildings.size(), 7u);
    EXPECT_EQ(f.buildings[6].kind, Kind::Drill);
    const auto* g = factory::gallery_place(f.buildings[6]);
    ASSERT_NE(g, nullptr);
    // The new world's only level; its right gallery is the last one tried.
    EXPECT_EQ(g->level, 0u);
    EXPECT_EQ(g->side, 1u);

    // The drill under construction holds back a second drill, but not a missing kind.
    demo::demo_step(w.world());
    EXPECT_EQ(f.buildings.size(), 7u);
    // The drill moves down from index 6 to 5, leaving six buildings. The replacement assembly is
    // appended, so it is found at the back.
    f.buildings.erase(f.buildings.begin() + 5);  // the assembly is gone
    demo::demo_step(w.world());
    ASSERT_EQ(f.buildings.size(), 7u);
    EXPECT_EQ(f.buildings.back().kind, Kind::Assembly);
}

TEST(ScriptedPlayer, TheDrillGoesToTheDeepestGalleryEndThatTakesOne) {
    // Each case gives the shaft depth, the left and right gallery lengths of the deeper level, and
    // the expected level and side, where side 0 is left and 1 is right.
    const struct {
        std::int32_t shaft;
        std::array<std::int32_t, 2> deep_len;
        std::size_t level;
        std::size_t side;
    } cases[] = {
        {12, {8, 8}, 1, 1},  // the deeper level, its right side
        {12, {8, 4}, 1, 0},  // its right gallery too short: its left one
        {6, {8, 8}, 0, 1},   // the shaft does not reach the deeper level yet
    };
    for (const auto& c : cases) {
        harness::SimWorld w(0);
        factory::Factory& f = factory_of(w);
        whole_factory(f);
        w.world().resource_mut<Store>().stock[Item::Drill] = 1;
        mine::Mine& m = w.world().resource_mut<mine::Mine>();
        // The upper level, at depth 6, is the same in each case; the lower one lies at 12. With
        // the shaft at 6 only the upper counts, so the drill goes to its right gallery, 10 long,
        // although both lower galleries are 8.
        m.levels = {mine::Level{6, {7, 10}}, mine::Level{12, c.deep_len}};
        m.shaft = c.shaft;
        EXPECT_EQ(demo::demo_step(w.world()), std::nullopt);
        ASSERT_EQ(f.buildings.size(), 7u);
        const auto* g = factory::gallery_place(f.buildings[6]);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->level, c.level) << c.shaft << " " << c.deep_len[1];
        EXPECT_EQ(g->side, c.side) << c.shaft << " " << c.deep_len[1];
        // The drill stands at the very end of its gallery: 8 in the first two cases and 10 in the
        // third.
        EXPECT_EQ(g->at, static_cast<float>(m.levels[c.level].len[c.side]));
    }
}

TEST(ScriptedPlayer, NoDrillWhereNoGalleryIsLongEnough) {
    harness::SimWorld w(0);
    factory::Factory& f = factory_of(w);
    whole_factory(f);
    w.world().resource_mut<Store>().stock[Item::Drill] = 1;
    // Stock and buildings would allow a drill, so the short galleries are the one thing holding it
    // back.
    for (mine::Level& level : w.world().resource_mut<mine::Mine>().levels) level.len = {2, 2};
    EXPECT_EQ(demo::demo_step(w.world()), std::nullopt);
    EXPECT_EQ(f.buildings.size(), 6u);
    // Asking the site search directly shows that the step placed nothing because no site was
    // found.
    EXPECT_EQ(demo::find_demo_site(f, w.world().resource<world::Terrain>(), w.world().resource<mine::Mine>(),
                                   Kind::Drill),
              std::nullopt);
}

}  // namespace
