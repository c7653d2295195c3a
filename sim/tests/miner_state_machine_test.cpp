// One miner's steps through its phases: timings, yields, building, felling, carrying.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "sim/mine_sim/data/kind_table.hpp"
#include "sim/mine_sim/factory/building.hpp"
#include "sim/mine_sim/mine/generate.hpp"
#include "sim/mine_sim/mine/sites.hpp"
#include "sim/mine_sim/miner/step.hpp"
#include "sim/mine_sim/world/surface.hpp"
#include "sim/mine_sim/world/trees.hpp"
#include "sim/tests/factory_fixtures.hpp"
#include "sim/tests/phase_print.hpp"

namespace {

using namespace mine_sim;
using miner::Phase;
using mine::Site;

// A new world's ground and mine with a single miner stepped directly.
struct OneMiner {
    config::SimConfig config;
    // Must stay declared before the mine: members are initialised in order of declaration, and the
    // mine is generated from this terrain.
    world::Terrain terrain = world::new_terrain(0);
    mine::Mine mine = mine::generate_mine(terrain);
    Store store;
    factory::Factory factory;
    std::vector<SimEvent> events;
    // The tick given to the next step. It is raised after the step, so whatever a step recorded
    // carries tick - 1 by the time a test looks at it.
    std::uint64_t tick = 1;
    miner::Miner miner;
    miner::Body body;
    miner::Bag bag;
    int steps = 0;

    // Sets the abilities by hand instead of rolling them from a seed, so step counts can be worked
    // out from round numbers such as a dig speed of 1.
    OneMiner() {
        miner.dig = 1.0f;
        miner.walk = 2.1f;
        miner.climb = 1.7f;
        miner.capacity = 7;
    }

    void step() {
        const miner::MinerWorld w{config, tick, terrain, mine, store, factory, events};
        // The roster is a snapshot of the miner's phase and bag from before the step, rebuilt for
        // each step. The miner's own row has index 0, which is the last argument of step_miner.
        const std::vector<miner::RosterEntry> roster{{body.phase, engine::Entity{0, 0}, miner.id, bag.items}};
        miner::step_miner(w, miner::MinerParts{engine::Entity{0, 0}, miner, body, bag}, roster, 0);
        tick += 1;
        steps += 1;
    }

    // Steps while the phase keeps the variant P; returns how many steps that took.
    template <class P>
    int step_while(int cap = 5000) {
        // Counts from the current total, so calls can follow one another on the same fixture. A
        // phase that never ends stops at the cap, and the returned count then gives the failure
        // away.
        const int start = steps;
        while (std::holds_alternative<P>(body.phase.value) && steps - start < cap) step();
        return steps - start;
    }

    // Picks the events of one type out of the whole log, in order. The log is never cleared by the
    // fixture, so the result covers the steps since it was built.
    template <class E>
    std::vector<E> events_of() const {
        std::vector<E> out;
        for (const SimEvent& e : events)
            if (const auto* v = std::get_if<E>(&e.value)) out.push_back(*v);
        return out;
    }
};

ItemCounts plus(ItemCounts a, const ItemCounts& b) {
    add_counts(a, b);
    return a;
}

// The expected timing for one ore: dug_in is the step in which the tile opens, and hits are the
// steps in which the pick strikes.
struct DigCase {
    std::uint8_t ore;
    int dug_in;
    std::vector<int> hits;
};

// Earth gains 1 / 30 / 1.8 a step, so 54 steps make 1.0 on paper, yet the tile opens in the 55th.
// The counts therefore depend on float rounding, and reordering the arithmetic can shift them by
// one.
TEST(MinerStateMachine, DiggingHitsOnTheFifteenthStepThenEveryTwentyFourthAndFinishesOnTime) {
    const DigCase cases[] = {{world::ORE_NONE, 55, {15, 39}}, {world::ORE_COAL, 76, {15, 39, 63}}};
    for (const DigCase& c : cases) {
        OneMiner t;
        const Site face{Site::Face{0, 1}};
        // The tile's middle is at 12.5, and a miner at a gallery face stands 1.12 short of it,
        // which gives 11.38.
        t.body.x = 11.38f;
        t.body.y = 6.0f;
        world::set_tile(t.terrain, 12, 3, world::Tile{false, false, false, 0, world::Marker::None, c.ore});
        t.body.phase = Phase{Phase::Mining{face, {12, 3}, 0.0f}};
        std::vector<int> hit_steps;
        while (std::holds_alternative<Phase::Mining>(t.body.phase.value) && t.steps < 200) {
            // Remembers the length of the log so that the hits found after the step can be
            // credited to that step.
            const std::size_t before = t.events.size();
            t.step();
            for (std::size_t i = before; i < t.events.size(); ++i)
                if (std::holds_alternative<SimEvent::TileHit>(t.events[i].value)) hit_steps.push_back(t.steps);
        }
        EXPECT_EQ(t.steps, c.dug_in) << int{c.ore};
        EXPECT_EQ(hit_steps, c.hits) << int{c.ore};
        EXPECT_TRUE(world::tile_at(t.terrain, 12, 3).open);
        const auto mined = t.events_of<SimEvent::TileMined>();
        ASSERT_EQ(mined.size(), 1u);
        EXPECT_EQ(mined[0].miner, std::optional<engine::Entity>(engine::Entity{0, 0}));
        const ItemAmount yield = c.ore ? ItemAmount{Item::Coal, 3} : ItemAmount{Item::Earth, 1};
        EXPECT_EQ(mined[0].item, yield.item);
        // The ledger counts the starting stock as mined, so it has to be added to the yield before
        // comparing.
        EXPECT_EQ(t.store.ledger.mined[yield.item], yield.amount + starting_stock()[yield.item]);
        EXPECT_EQ(t.store.dug, 1u);
        EXPECT_EQ(t.miner.xp, c.ore ? 3u : 1u);
        const auto hit = t.events_of<SimEvent::TileHit>().front();
        EXPECT_EQ(hit, (SimEvent::TileHit{0, 12, 3, 11.38f, 6.0f}));

        // The yield reaches the bag only in the 22nd step of collecting.
        EXPECT_EQ(t.body.phase, (Phase{Phase::Collecting{face, yield.item, yield.amount, 0.7f}}));
        EXPECT_TRUE(counts_empty(t.bag.items));
        EXPECT_EQ(t.step_while<Phase::Collecting>(), 22);
        EXPECT_EQ(t.bag.items[yield.item], yield.amount);
        EXPECT_EQ(t.body.phase, (Phase{Phase::ToSite{face}}));
    }
}

TEST(MinerStateMachine, ADiggerWhoseTileIsAlreadyOpenGoesBackToItsSite) {
    OneMiner t;
    const Site face{Site::Face{0, 1}};
    // Opens the tile while the miner is halfway through it. The progress of 0.5 is dropped, and
    // the miner looks for a new tile at the same site.
    world::set_tile(t.terrain, 12, 3, world::SKY_TILE);
    t.body.phase = Phase{Phase::Mining{face, {12, 3}, 0.5f}};
    t.step();
    EXPECT_EQ(t.body.phase, (Phase{Phase::ToSite{face}}));
}

TEST(MinerStateMachine, AFullBagGoesToTheStoreAndOneWithRoomStaysAtTheSite) {
    // With a limit of 7, 6 + 3 = 9 is full and goes to the store, while 3 + 3 = 6 leaves room. The
    // last yield is taken whole, so a bag may end up above its limit.
    const struct {
        std::uint32_t carried;
        bool to_store;
    } cases[] = {{6, true}, {3, false}};
    for (const auto& c : cases) {
        OneMiner t;
        const Site face{Site::Face{0, 1}};
        t.bag.items[Item::Stone] = c.carried;
        // With no time left on the clock, the yield is bagged in the very next step.
        t.body.phase = Phase{Phase::Collecting{face, Item::Coal, 3, 0.0f}};
        t.step();
        EXPECT_EQ(total_count(t.bag.items), c.carried + 3);
        EXPECT_EQ(t.body.phase, c.to_store ? Phase{Phase::ToStore{}} : Phase{Phase::ToSite{face}});
    }
}

TEST(MinerStateMachine, UnloadingEmptiesTheBagOnItsThirtySeventhStep) {
    OneMiner t;
    t.body.x = miner::STORE_X;
    t.bag.items = counts_from({{Item::Coal, 6}, {Item::Earth, 2}});
    // 1.2 seconds are 36 steps of a thirtieth on paper; the bag is emptied in the one after.
    t.body.phase = Phase{Phase::Unloading{1.2f}};
    EXPECT_EQ(t.step_while<Phase::Unloading>(), 37);
    EXPECT_EQ(t.body.phase, Phase{Phase::Idle{}});
    EXPECT_TRUE(counts_empty(t.bag.items));
    EXPECT_EQ(t.store.stock[Item::Coal], 6u);
    EXPECT_EQ(t.store.stock[Item::Earth], 2u);
    ASSERT_EQ(t.store.recent.size(), 1u);
    // The record holds the tick of the step that unloaded, one less than the fixture's current
    // tick, and the item total 6 + 2 = 8.
    EXPECT_EQ(t.store.recent.back(), (Unload{t.tick - 1, 8}));
    EXPECT_EQ(t.events_of<SimEvent::Unloaded>(), std::vector<SimEvent::Unloaded>{{8}});
}

TEST(MinerStateMachine, ALoneBuilderFinishesASawmillInFourHundredTwentySteps) {
    OneMiner t;
    factory::Building site = fixtures::building(1, data::Kind::Sawmill, fixtures::ground(15, 0),
                                                factory::Stage{factory::Stage::Site{0.0f}});
    site.cost = counts_from({{Item::Stone, 6}, {Item::Wood, 10}});
    // The site already holds its full cost, so the work can run to the end without a delivery.
    site.input = site.cost;
    t.factory.buildings.push_back(site);
    t.body.x = 18.0f;  // its work point, already reached
    t.body.y = world::surface_height(t.terrain, 18.0f);
    t.body.phase = Phase{Phase::Build{1}};

    std::vector<float> facings;
    int hits = 0;
    while (std::holds_alternative<Phase::Build>(t.body.phase.value) && t.steps < 1000) {
        // Facing and number of hits are noted before the step, because a hit is recognised by the
        // log growing and the turn by comparing with the old facing.
        const float facing = t.body.facing;
        const std::size_t before = t.events_of<SimEvent::BuildHit>().size();
        t.step();
        const bool hit = t.events_of<SimEvent::BuildHit>().size() > before;
        if (hit) {
            hits += 1;
            EXPECT_EQ(t.body.facing, -facing);  // a hammer hit turns the builder around
            EXPECT_EQ((t.steps - 15) % 24, 0) << t.steps;
        } else {
            EXPECT_EQ(t.body.facing, facing);
        }
    }
    EXPECT_EQ(t.steps, 420);
    EXPECT_EQ(t.body.phase, Phase{Phase::Idle{}});
    const factory::Building& b = t.factory.buildings[0];
    EXPECT_TRUE(factory::is_ready(b));
    EXPECT_TRUE(counts_empty(b.input));
    // The material leaves the building's input when the work is finished and is booked as used in
    // the ledger, so both sides have to agree with the cost.
    EXPECT_EQ(t.store.ledger.used, b.cost);
    ASSERT_EQ(t.terrain.pads.size(), 1u);  // laid once, in the first working step
    // The sawmill spans 6 columns, so its pad runs from 15 to 15 + 6 = 21, with the work point 18
    // in the middle.
    EXPECT_EQ(t.terrain.pads[0], (world::Pad{15, 21, 0}));
    EXPECT_EQ(hits, 17);  // steps 15, 39, ..., 399
    EXPECT_EQ(t.events_of<SimEvent::Built>(), std::vector<SimEvent::Built>{{1}});
}

// The dig speed is multiplied by 1 + 0.03 per level: experience 360 is level 3 and gives 1.09, and
// 16000 is level 20 and gives 1.6. An experience of 1000000 is level 158 but still gives 1.6.
TEST(MinerStateMachine, SkillSpeedsDiggingByThreeHundredthsALevelUpToTwentyLevels) {
    const struct {
        std::uint32_t xp;
        float level;  // the skill level that counts for the bonus
    } cases[] = {{0, 0.0f}, {39, 0.0f}, {40, 1.0f}, {360, 3.0f}, {16000, 20.0f}, {1000000, 20.0f}};
    for (const auto& c : cases) {
        OneMiner t;
        t.miner.xp = c.xp;
        world::set_tile(t.terrain, 12, 3, world::Tile{false, false, false, 0, world::Marker::None, world::ORE_NONE});
        // Starts partway through a tile so that one step leaves it unfinished and the gain can be
        // read from the phase.
        t.body.phase = Phase{Phase::Mining{Site{Site::Face{0, 1}}, {12, 3}, 0.25f}};
        t.step();
        // dig 1.0 on hardness 1.8
        const float expect = 0.25f + 1.0f * (c.level * 0.03f + 1.0f) * 0.033333335f / 1.8f;
        EXPECT_EQ(t.body.phase, (Phase{Phase::Mining{Site{Site::Face{0, 1}}, {12, 3}, expect}})) << c.xp;
    }
}

TEST(MinerStateMachine, TwoBuildersFinishASawmillInHalfTheTime) {
    OneMiner t;
    factory::Building site = fixtures::building(1, data::Kind::Sawmill, fixtures::ground(15, 0),
                                                factory::Stage{factory::Stage::Site{0.0f}});
    site.cost = counts_from({{Item::Stone, 6}, {Item::Wood, 10}});
    site.input = site.cost;
    t.factory.buildings.push_back(site);
    miner::Miner second = t.miner;
    second.id = 1;
    miner::Body bodies[2];
    miner::Bag bags[2];
    for (miner::Body& b : bodies) {
        b.x = 18.0f;
        b.y = world::surface_height(t.terrain, 18.0f);
        b.phase = Phase{Phase::Build{1}};
    }
    // The two miners are stored in different places, the first inside the fixture, so pointers let
    // one loop step them both.
    miner::Miner* miners[2] = {&t.miner, &second};
    int ticks = 0;
    // Watches the building and not a phase, because the builder stepped first still has its Build
    // phase when the second one finishes the work.
    while (factory::is_site(t.factory.buildings[0]) && ticks < 1000) {
        ++ticks;
        // Both miners share one view of the world within a tick, and the tick is raised once after
        // the pair, not once per miner.
        const miner::MinerWorld w{t.config, t.tick, t.terrain, t.mine, t.store, t.factory, t.events};
        std::vector<miner::RosterEntry> roster;
        for (std::uint32_t i = 0; i < 2; ++i) roster.push_back({bodies[i].phase, engine::Entity{i, 0}, i, bags[i].items});
        for (std::uint32_t i = 0; i < 2; ++i) {
            miner::step_miner(w, miner::MinerParts{engine::Entity{i, 0}, *miners[i], bodies[i], bags[i]}, roster, i);
            // Writes the new phase back so that the second miner sees what the first has just
            // decided, not its phase from the start of the tick.
            roster[i].phase = bodies[i].phase;
        }
        t.tick += 1;
    }
    EXPECT_EQ(ticks, 210);
    // The second builder's work finished it; the first, stepped earlier, is still at work.
    EXPECT_EQ(bodies[0].phase, (Phase{Phase::Build{1}}));
    EXPECT_EQ(bodies[1].phase, Phase{Phase::Idle{}});
    // Two builders start in the same tick, yet the pad is laid once and the building is announced
    // once.
    EXPECT_EQ(t.terrain.pads.size(), 1u);
    EXPECT_EQ(t.events_of<SimEvent::Built>(), std::vector<SimEvent::Built>{{1}});
}

TEST(MinerStateMachine, ASiteAtTheLastColumnsLaysItsPadUpToTheLastColumn) {
    OneMiner t;
    // The site is 6 columns wide, so its right edge would be INT32_MAX + 3, which a 32-bit column
    // cannot hold. The edge has to stop at INT32_MAX instead of overflowing.
    const std::int32_t x = INT32_MAX - 3;  // only an edited save puts a site there
    factory::Building site = fixtures::building(1, data::Kind::Sawmill, fixtures::ground(x, 0),
                                                factory::Stage{factory::Stage::Site{0.0f}});
    t.factory.buildings.push_back(site);
    // The body is placed at the computed work point. Floats of this size are more than a hundred
    // apart, so adding 3 by hand could miss it, and the builder would walk instead of working.
    const miner::WorkPoint p = miner::work_target(site, t.terrain, t.mine);
    t.body.x = p.x;
    t.body.y = p.y;
    t.body.phase = Phase{Phase::Build{1}};
    t.step();
    ASSERT_EQ(t.terrain.pads.size(), 1u);
    EXPECT_EQ(t.terrain.pads[0], (world::Pad{x, INT32_MAX, 0}));
}

// The work is almost done at 0.999 but the wood is missing. The builder gives up and becomes idle,
// the building stays a site, and the stone already delivered is neither consumed nor booked as
// used.
TEST(MinerStateMachine, ABuilderOnASiteThatLacksPartOfItsCostLeavesItUnfinished) {
    OneMiner t;
    factory::Building site = fixtures::building(1, data::Kind::Sawmill, fixtures::ground(15, 0),
                                                factory::Stage{factory::Stage::Site{0.999f}});
    site.cost = counts_from({{Item::Stone, 6}, {Item::Wood, 10}});
    site.input = counts_from({{Item::Stone, 6}});
    t.factory.buildings.push_back(site);
    t.body.x = 18.0f;
    t.body.phase = Phase{Phase::Build{1}};
    t.step_while<Phase::Build>();
    EXPECT_EQ(t.body.phase, Phase{Phase::Idle{}});
    EXPECT_TRUE(factory::is_site(t.factory.buildings[0]));
    EXPECT_EQ(t.factory.buildings[0].input, site.input);
    EXPECT_TRUE(counts_empty(t.store.ledger.used));
}

// Searches columns 15 to 199 of seed 0 for a natural tree. A result of 0 means none was found,
// which the caller must check before using it as a column.
std::int32_t first_tree_right_of_clearing() {
    for (std::int32_t c = 15; c < 200; ++c)
        if (world::natural_tree(0, c)) return c;
    return 0;
}

// The tree yields 5 wood. The same load sends the miner to the store at a limit of 7, but leaves
// it idle at 11, where a second 5 would still fit.
TEST(MinerStateMachine, FellingEndsAtTheStoreForABagLimitOfSevenAndIdleWithCarpentry) {
    for (const bool carpentry : {false, true}) {
        OneMiner t;
        if (carpentry) t.factory.known.insert(data::Tech::Carpentry);
        const std::int32_t tree = first_tree_right_of_clearing();
        ASSERT_NE(tree, 0);
        t.body.phase = Phase{Phase::ToTree{tree}};
        t.body.x = 10.0f;
        t.step_while<Phase::ToTree>();
        ASSERT_TRUE(std::holds_alternative<Phase::Chopping>(t.body.phase.value));
        // natural_tree returns the trunk's offset within its column, so the trunk stands at the
        // sum of the two. The feller stops 0.9 to its left because it comes from that side.
        const float trunk = static_cast<float>(tree) + *world::natural_tree(0, tree);
        EXPECT_EQ(t.body.x, trunk - 0.9f);  // on the shaft's side of the trunk
        EXPECT_EQ(t.body.facing, 1.0f);
        t.step_while<Phase::Chopping>();
        EXPECT_EQ(t.bag.items[Item::Wood], 5u);
        // The ledger starts with 10 wood from the starting stock, so the 5 from this tree bring it
        // to 15.
        EXPECT_EQ(t.store.ledger.mined[Item::Wood], 15u);
        // The stump keeps the tick of the felling step, and its presence is what marks the tree as
        // gone for other miners.
        EXPECT_EQ(t.factory.stumps.at(tree), t.tick - 1);
        EXPECT_EQ(t.body.phase, carpentry ? Phase{Phase::Idle{}} : Phase{Phase::ToStore{}});
        const auto chops = t.events_of<SimEvent::Chop>();
        ASSERT_FALSE(chops.empty());
        // The flag is true on the stroke that fells the tree and false on the strokes before it.
        EXPECT_EQ(chops.back(), (SimEvent::Chop{true, tree}));
        EXPECT_EQ(chops.front(), (SimEvent::Chop{false, tree}));
    }
}

TEST(MinerStateMachine, ATreeAlreadyFelledSendsTheMinerBackToIdle) {
    OneMiner t;
    const std::int32_t tree = first_tree_right_of_clearing();
    // A stump entry is enough to count the tree as felled; the miner gives up in its first step
    // instead of walking there.
    t.factory.stumps[tree] = 1;
    t.body.phase = Phase{Phase::ToTree{tree}};
    t.step();
    EXPECT_EQ(t.body.phase, Phase{Phase::Idle{}});
}

TEST(MinerStateMachine, DemolishedTargetsSendTheMinerIdleOrWithItsBagToTheStore) {
    OneMiner fetch;
    fetch.factory.buildings.push_back(fixtures::building(1, data::Kind::Sawmill, fixtures::ground(15),
                                                         factory::Stage{factory::Stage::Salvage{}}));
    // The miner already stands at the store, so nothing but the demolished target keeps it from
    // loading. The unchanged stock shows that it gave up before taking anything.
    fetch.body.x = miner::STORE_X;
    fetch.body.phase = Phase{Phase::Fetch{1, counts_from({{Item::Wood, 3}})}};
    fetch.step();
    EXPECT_EQ(fetch.body.phase, Phase{Phase::Idle{}});
    EXPECT_EQ(fetch.store.stock, starting_stock());

    OneMiner deliver;
    deliver.factory.buildings.push_back(fixtures::building(1, data::Kind::Sawmill, fixtures::ground(15),
                                                           factory::Stage{factory::Stage::Salvage{}}));
    deliver.bag.items[Item::Wood] = 3;
    deliver.body.phase = Phase{Phase::Deliver{1}};
    deliver.step();
    // The miner still has 3 wood in its bag, so it takes them back to the store rather than going
    // idle with them.
    EXPECT_EQ(deliver.body.phase, Phase{Phase::ToStore{}});

    OneMiner build;  // a site that is gone
    build.body.phase = Phase{Phase::Build{9}};
    build.step();
    EXPECT_EQ(build.body.phase, Phase{Phase::Idle{}});
}

TEST(MinerStateMachine, LoadingTakesWhatTheStoreStillHoldsAndDeliveringDropsTheBag) {
    OneMiner t;
    factory::Building site = fixtures::building(1, data::Kind::Sawmill, fixtures::ground(15),
                                                factory::Stage{factory::Stage::Site{0.0f}});
    site.output[Item::Stone] = 2;  // something to carry back
    t.factory.buildings.push_back(site);
    // Replaces the starting stock with less than the order: 3 wood were wanted and 2 are left, so
    // the miner sets off with 2 instead of waiting.
    t.store.stock = counts_from({{Item::Wood, 2}});
    t.body.x = miner::STORE_X;
    t.body.phase = Phase{Phase::Loading{1, counts_from({{Item::Wood, 3}}), 0.0f}};
    t.step();
    EXPECT_EQ(t.bag.items, counts_from({{Item::Wood, 2}}));
    EXPECT_TRUE(counts_empty(t.store.stock));
    EXPECT_EQ(t.body.phase, (Phase{Phase::Deliver{1}}));
    t.step_while<Phase::Deliver>();
    EXPECT_EQ(t.body.x, 18.0f);
    EXPECT_EQ(t.step_while<Phase::Dropping>(), 1 + 24);
    EXPECT_EQ(t.factory.buildings[0].input, counts_from({{Item::Wood, 2}}));
    EXPECT_TRUE(counts_empty(t.bag.items));
    EXPECT_EQ(t.events_of<SimEvent::Delivered>(), std::vector<SimEvent::Delivered>{{1}});
    // The site has 2 stone in its output, so the miner goes on to take them instead of becoming
    // idle after the drop.
    EXPECT_EQ(t.body.phase, (Phase{Phase::Taking{1, 0.5f}}));
}

// A sawmill is emptied up to the carry limit, here 11 of 20 planks with 9 left behind. A drill
// allows 14 items whatever that limit is, starting with the most valuable.
TEST(MinerStateMachine, TakingFillsTheBagToItsLimitOrTheMostValuableFourteenFromADrill) {
    OneMiner t;
    t.factory.known.insert(data::Tech::Carpentry);
    factory::Building saw = fixtures::building(1, data::Kind::Sawmill, fixtures::ground(15));
    saw.output[Item::Plank] = 20;
    t.factory.buildings.push_back(saw);
    factory::Building drill = fixtures::building(2, data::Kind::Drill, fixtures::gallery(0, 1, 6.0f));
    // Holds 26 items in all. The 6 coal go first, then 8 of the 10 stone fill the load of 14, and
    // the earth stays behind.
    drill.output = counts_from({{Item::Earth, 10}, {Item::Stone, 10}, {Item::Coal, 6}});
    t.factory.buildings.push_back(drill);

    t.body.phase = Phase{Phase::Taking{1, 0.0f}};
    t.step();
    EXPECT_EQ(t.bag.items[Item::Plank], 11u);  // capacity 7 + 4 with Carpentry
    EXPECT_EQ(t.factory.buildings[0].output[Item::Plank], 9u);
    EXPECT_EQ(t.body.phase, Phase{Phase::ToStore{}});

    t.bag.items = {};
    t.body.phase = Phase{Phase::Taking{2, 0.0f}};
    t.step();
    EXPECT_EQ(t.bag.items, counts_from({{Item::Stone, 8}, {Item::Coal, 6}}));
}

TEST(MinerStateMachine, AFaceWhoseColumnIsOpenGrowsOneColumnPerStep) {
    OneMiner t;
    const Site face{Site::Face{0, 1}};
    const std::int32_t len = t.mine.levels[0].len[1];
    // Opens the next two columns past the end of the gallery over its full height, as if they had
    // been dug already. The face then has nothing to mine there.
    for (const std::int32_t x : {mine::gallery_column(1, len), mine::gallery_column(1, len + 1)})
        for (std::int32_t y = 2; y < 6; ++y) world::set_tile(t.terrain, x, y, world::SKY_TILE);
    t.body.phase = Phase{Phase::ToSite{face}};
    t.step();
    EXPECT_EQ(t.mine.levels[0].len[1], len + 1);
    EXPECT_EQ(t.body.phase, (Phase{Phase::ToSite{face}}));
    // The first step moved the face by one column and kept the phase; the second open column needs
    // a step of its own.
    t.step();
    EXPECT_EQ(t.mine.levels[0].len[1], len + 2);
    EXPECT_EQ(t.body.phase, (Phase{Phase::ToSite{face}}));
}

TEST(MinerStateMachine, AFaceOnALevelThatDoesNotExistSendsTheMinerBackToIdle) {
    OneMiner t;
    // Level 5 is not in a new mine. The level has to be checked before its gallery is looked up,
    // or the step would index past the list of levels.
    t.body.phase = Phase{Phase::ToSite{Site{Site::Face{5, 1}}}};
    t.step();
    EXPECT_EQ(t.body.phase, Phase{Phase::Idle{}});
}

TEST(MinerStateMachine, ArrivingAtASiteStartsMiningWithTheSwingAtRestFacingTheTile) {
    const world::Tile ore{false, false, false, 0, world::Marker::None, world::ORE_COAL};
    const struct {
        Site site;
        float before;
        float after;
    } cases[] = {
        {Site{Site::Face{0, 1}}, -1.0f, 1.0f},  // the tile lies 1.12 to the right of the stand point
        {Site{Site::Face{0, 0}}, 1.0f, -1.0f},  // and 1.12 to the left on the left side
        {Site{Site::Ore{0, -4}}, -1.0f, -1.0f},  // straight above: the facing is kept
        {Site{Site::Shaft{}}, 1.0f, -1.0f},      // the shaft's left tile, half a tile to the left
    };
    for (const auto& c : cases) {
        OneMiner t;
        // Puts coal into the gallery wall at column -4, because the ore site has no tile to offer
        // without it.
        world::set_tile(t.terrain, -4, 2, ore);
        world::set_tile(t.terrain, -4, 3, ore);
        const auto target = mine::next_site_tile(t.mine, t.terrain, c.site);
        ASSERT_TRUE(target) << mine::site_text(c.site);
        // Column, row and lift are set to the stand point together, as arrival needs all three.
        // The step therefore starts mining instead of moving.
        t.body.x = target->stand_x;
        t.body.y = target->stand_y;
        t.body.lift = target->lift;
        t.body.facing = c.before;
        // A swing left over from earlier work, so the check for 0 proves that the step resets it.
        // Otherwise the first hit on the new tile would come too early.
        t.body.swing = 0.5f;
        t.body.phase = Phase{Phase::ToSite{c.site}};
        t.step();
        EXPECT_EQ(t.body.phase, (Phase{Phase::Mining{c.site, {target->tile_x, target->tile_y}, 0.0f}}))
            << mine::site_text(c.site);
        EXPECT_EQ(t.body.swing, 0.0f) << mine::site_text(c.site);
        EXPECT_EQ(t.body.facing, c.after) << mine::site_text(c.site);
    }
}

// Each row starts with 3 wood in the bag and takes one step. Timed phases have 0 left, so they act
// at once. Where the building can no longer take part, the wood stays in the bag; a drop into a
// ready building moves it into the input.
TEST(MinerStateMachine, ABuildingThatVanishesOrChangesMidJobEndsTheJobWithoutLosingTheBag) {
    using factory::Stage;
    const ItemCounts carried = counts_from({{Item::Wood, 3}});
    const ItemCounts made = counts_from({{Item::Plank, 2}});
    enum class Has { Nothing, Ready, ReadyWithOutput, Salvage, SalvageWithOutput };
    const struct {
        const char* what;
        Has building;
        Phase from;
        Phase to;
        ItemCounts bag;     // after the step
        ItemCounts input;   // of building 1 after the step
        ItemCounts output;  // of building 1 after the step
    } cases[] = {
        {"fetching for a building that is gone", Has::Nothing, Phase{Phase::Fetch{1, carried}}, Phase{Phase::Idle{}},
         carried, {}, {}},
        {"loading from an empty store", Has::Ready, Phase{Phase::Loading{1, made, 0.0f}}, Phase{Phase::Idle{}},
         carried, {}, {}},
        {"delivering to a building that is gone", Has::Nothing, Phase{Phase::Deliver{1}}, Phase{Phase::ToStore{}},
         carried, {}, {}},
        {"dropping into a building demolished meanwhile", Has::Salvage, Phase{Phase::Dropping{1, 0.0f}},
         Phase{Phase::ToStore{}}, carried, {}, {}},
        {"dropping into a building that is gone", Has::Nothing, Phase{Phase::Dropping{1, 0.0f}},
         Phase{Phase::ToStore{}}, carried, {}, {}},
        {"dropping into a building with nothing made", Has::Ready, Phase{Phase::Dropping{1, 0.0f}},
         Phase{Phase::Idle{}}, {}, carried, {}},
        {"dropping into a building with products", Has::ReadyWithOutput, Phase{Phase::Dropping{1, 0.0f}},
         Phase{Phase::Taking{1, 0.5f}}, {}, carried, made},
        {"building a site that was finished", Has::Ready, Phase{Phase::Build{1}}, Phase{Phase::Idle{}}, carried, {},
         {}},
        {"going to take from a building that is gone", Has::Nothing, Phase{Phase::Pickup{1}}, Phase{Phase::Idle{}},
         carried, {}, {}},
        {"taking from a building that is gone", Has::Nothing, Phase{Phase::Taking{1, 0.0f}}, Phase{Phase::Idle{}},
         carried, {}, {}},
        {"taking from a building with nothing left", Has::Ready, Phase{Phase::Taking{1, 0.0f}}, Phase{Phase::Idle{}},
         carried, {}, {}},
        {"taking what a demolished building gives back", Has::SalvageWithOutput, Phase{Phase::Taking{1, 0.0f}},
         Phase{Phase::ToStore{}}, plus(carried, made), {}, {}},
    };
    for (const auto& c : cases) {
        OneMiner t;
        // An empty store makes the loading row find nothing, and lets the last check show that no
        // job quietly put items into the stock.
        t.store.stock = {};
        if (c.building != Has::Nothing) {
            const bool salvage = c.building == Has::Salvage || c.building == Has::SalvageWithOutput;
            factory::Building b = fixtures::building(1, data::Kind::Sawmill, fixtures::ground(15),
                                                     salvage ? Stage{Stage::Salvage{}} : Stage{Stage::Ready{}});
            if (c.building == Has::ReadyWithOutput || c.building == Has::SalvageWithOutput) b.output = made;
            t.factory.buildings.push_back(b);
        }
        t.bag.items = carried;
        t.body.phase = c.from;
        t.step();
        EXPECT_EQ(t.body.phase, c.to) << c.what;
        EXPECT_EQ(t.bag.items, c.bag) << c.what;
        // The rows without a building have no input or output to compare, and indexing the empty
        // list would be invalid.
        if (!t.factory.buildings.empty()) {
            EXPECT_EQ(t.factory.buildings[0].input, c.input) << c.what;
            EXPECT_EQ(t.factory.buildings[0].output, c.output) << c.what;
        }
        EXPECT_TRUE(counts_empty(t.store.stock)) << c.what;
    }
}

TEST(MinerStateMachine, AYieldFromASiteWithNothingLeftSendsTheMinerBackToIdle) {
    OneMiner t;
    const Site spot{Site::Ore{0, -4}};  // no ore left in that wall
    // Confirms the precondition: the site really offers no tile, so the idle phase below comes
    // from that and not from a full bag.
    ASSERT_FALSE(mine::next_site_tile(t.mine, t.terrain, spot));
    t.body.phase = Phase{Phase::Collecting{spot, Item::Coal, 3, 0.0f}};
    t.step();
    EXPECT_EQ(t.body.phase, Phase{Phase::Idle{}});
    // The yield is bagged before the next phase is chosen, so the 3 coal are kept although the
    // site is exhausted.
    EXPECT_EQ(t.bag.items, counts_from({{Item::Coal, 3}}));
}

TEST(MinerStateMachine, ExperienceStopsAtItsLargestValue) {
    OneMiner t;
    // One below the maximum, so a gain of 2 or more would wrap around and throw the miner back to
    // level 0. The progress of 0.99 lets a single step finish the tile.
    t.miner.xp = UINT32_MAX - 1;
    world::set_tile(t.terrain, 12, 3, world::Tile{false, false, false, 0, world::Marker::None, world::ORE_IRON});
    t.body.phase = Phase{Phase::Mining{Site{Site::Face{0, 1}}, {12, 3}, 0.99f}};
    t.step();
    ASSERT_TRUE(std::holds_alternative<Phase::Collecting>(t.body.phase.value));
    EXPECT_EQ(t.miner.xp, UINT32_MAX);
}

TEST(MinerStateMachine, AFaceTakenByADrillSendsTheMinerBackToIdle) {
    OneMiner t;
    // The drill is still a building site, yet it already claims the face: miners have to leave as
    // soon as it is placed, not when it is finished.
    t.factory.buildings.push_back(fixtures::building(1, data::Kind::Drill, fixtures::gallery(0, 1, 5.0f),
                                                     factory::Stage{factory::Stage::Site{0.0f}}));
    t.body.phase = Phase{Phase::ToSite{Site{Site::Face{0, 1}}}};
    t.step();
    EXPECT_EQ(t.body.phase, Phase{Phase::Idle{}});
}

// The same site and stock are used twice. With an empty bag the miner fetches the 4 wood the site
// needs; with a single earth in the bag it goes to the store first.
TEST(MinerStateMachine, AnIdleMinerWithItemsUnloadsBeforeTakingAPlannedJob) {
    for (const bool carrying : {false, true}) {
        OneMiner t;
        // Columns 2..9 hold no tree, so the planner goes straight for the materials.
        factory::Building site = fixtures::building(1, data::Kind::Sawmill, fixtures::ground(3),
                                                    factory::Stage{factory::Stage::Site{0.0f}});
        site.cost = counts_from({{Item::Wood, 4}});
        t.factory.buildings.push_back(site);
        if (carrying) t.bag.items[Item::Earth] = 1;
        t.step();
        const Phase fetch{Phase::Fetch{1, counts_from({{Item::Wood, 4}})}};
        EXPECT_EQ(t.body.phase, carrying ? Phase{Phase::ToStore{}} : fetch);
    }
}

TEST(MinerStateMachine, AnIdleMinerWithoutAJobGoesToTheSiteTheMineChooses) {
    OneMiner t;
    // Turns off the demand for wood. With no buildings either, no planned job is left, and the
    // choice falls to the mine.
    t.factory.wood_target = 0;
    t.body.x = 1.0f;
    t.step();
    EXPECT_EQ(t.body.phase, (Phase{Phase::ToSite{Site{Site::Face{0, 0}}}}));
}

// A swing lasts 0.8 seconds, or 24 steps, so 72 steps cover three swings with a hit in each: 15,
// 39 and 63.
TEST(MinerStateMachine, SwingHitsInTheFifteenthStepAndWrapsAtPointEight) {
    miner::Body b;
    std::vector<int> hits;
    for (int i = 1; i <= 72; ++i) {
        if (miner::swing_step(b)) hits.push_back(i);
        EXPECT_GE(b.swing, 0.0f);
        // The upper bound is strict: on reaching 0.8 the swing wraps around, which keeps the hits
        // evenly spaced over a long job.
        EXPECT_LT(b.swing, 0.8f);
    }
    EXPECT_EQ(hits, (std::vector<int>{15, 39, 63}));
}

TEST(MinerStateMachine, WorkTargetsStandAtTheWorkPointOrBehindTheDrill) {
    const world::Terrain terrain = world::new_terrain(0);
    mine::Mine mine;
    // A hand-made level on row 6 with galleries 7 long on the left and 10 on the right, so the
    // expected points do not depend on the generator.
    mine.levels.push_back(mine::Level{6, {7, 10}});
    const auto saw = fixtures::building(1, data::Kind::Sawmill, fixtures::ground(15));
    EXPECT_EQ(miner::work_target(saw, terrain, mine), (miner::WorkPoint{18.0f, world::surface_height(terrain, 18.0f)}));
    const auto right = fixtures::building(2, data::Kind::Drill, fixtures::gallery(0, 1, 6.5f));
    // The stand point is one tile nearer the shaft than the drill: 6.5 gives 5.5. On the left, 6.0
    // gives 5.0, mirrored about the shaft's middle at x 1 to -3.0.
    EXPECT_EQ(miner::work_target(right, terrain, mine), (miner::WorkPoint{5.5f, 6.0f}));
    const auto left = fixtures::building(3, data::Kind::Drill, fixtures::gallery(0, 0, 6.0f));
    EXPECT_EQ(miner::work_target(left, terrain, mine), (miner::WorkPoint{-3.0f, 6.0f}));
}

}  // namespace
