// The job planner: what an idle miner is sent to do, judged against the others' claims.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "sim/mine_sim/data/kind_table.hpp"
#include "sim/mine_sim/data/tech_table.hpp"
#include "sim/mine_sim/miner/plan.hpp"
#include "sim/mine_sim/world/trees.hpp"
#include "sim/tests/factory_fixtures.hpp"
#include "sim/tests/phase_print.hpp"

namespace {

using namespace mine_sim;
using data::Kind;
using miner::OtherMiner;
using miner::Phase;

// Built on the first call and shared by the tests, which is fine because it is const. The helpers
// that ask natural_tree about seed 0 rely on this being the same seed.
const world::Terrain& terrain() {
    static const world::Terrain t = world::new_terrain(0);
    return t;
}

// The tick at which every plan is made, and also the tick stamped on stumps in only_trees, so
// those stumps have had no time to regrow.
constexpr std::uint64_t TICK = 1000;

// An unfinished building whose cost is set by the test, which keeps the expected loads independent
// of the building's real price.
factory::Building site(std::uint32_t id, Kind kind, std::int32_t x, ItemCounts cost) {
    factory::Building b =
        fixtures::building(id, kind, fixtures::ground(x), factory::Stage{factory::Stage::Site{0.0f}});
    b.cost = cost;
    return b;
}

Store store_with(ItemCounts stock) {
    Store s;
    s.stock = stock;
    return s;
}

// Runs the planner with defaults for what a test does not care about: no other miners, standing at
// x = 0, and a bag of 7 items. An empty result means there is no job for the miner.
std::optional<Phase> plan(const factory::Factory& f, const Store& s, const std::vector<OtherMiner>& others = {},
                          float x = 0.0f, std::uint32_t limit = 7) {
    return miner::plan_job(f, s, terrain(), TICK, others, x, limit);
}

std::optional<Phase> fetch(std::uint32_t to, ItemCounts load) { return Phase{Phase::Fetch{to, load}}; }

// The phase and the bag are separate claims: a miner in Fetch counts through the load it is going
// for, even with an empty bag, while one in Deliver counts through what the bag holds.
OtherMiner other(Phase phase, ItemCounts bag = {}) { return OtherMiner{phase, bag}; }

ItemCounts wood(std::uint32_t n) { return counts_from({{Item::Wood, n}}); }

TEST(JobPlanner, SiteMaterialsAreFetchedAgainstWhatOthersAlreadyCarry) {
    factory::Factory f;
    f.buildings.push_back(site(1, Kind::Sawmill, 3, wood(10)));
    const Store s = store_with(wood(10));
    EXPECT_EQ(plan(f, s), fetch(1, wood(7)));  // the bag's limit
    // Another miner is fetching 7: 3 are still missing and 3 are free in the store.
    EXPECT_EQ(plan(f, s, {other(Phase{Phase::Fetch{1, wood(7)}})}), fetch(1, wood(3)));
    // What is being delivered counts as on its way.
    EXPECT_EQ(plan(f, s, {other(Phase{Phase::Deliver{1}}, wood(9))}), fetch(1, wood(1)));
}

TEST(JobPlanner, ATripMustCarryFourOrEverythingStillMissing) {
    factory::Factory f;
    // With a target of 0 no wood is felled for stock, so an empty plan really means that the rule
    // under test found nothing. Many tests below do the same.
    f.wood_target = 0;
    f.buildings.push_back(site(1, Kind::Sawmill, 3, counts_from({{Item::Stone, 10}})));
    // Ten Stone are missing and the store has 2: the load is below four and would not complete the
    // site, so nobody goes.
    EXPECT_EQ(plan(f, store_with(counts_from({{Item::Stone, 2}}))), std::nullopt);
    f.buildings[0].input[Item::Stone] = 8;  // only 2 still missing: they are worth a trip
    EXPECT_EQ(plan(f, store_with(counts_from({{Item::Stone, 2}}))), fetch(1, counts_from({{Item::Stone, 2}})));
}

TEST(JobPlanner, OneBuilderPerSite) {
    factory::Factory f;
    f.wood_target = 0;
    f.buildings.push_back(site(1, Kind::Sawmill, 3, wood(10)));
    f.buildings[0].input = wood(10);
    // The store is empty, but input already equals cost, so nothing is missing and building can
    // start.
    EXPECT_EQ(plan(f, Store{}), (Phase{Phase::Build{1}}));
    EXPECT_EQ(plan(f, Store{}, {other(Phase{Phase::Build{1}})}), std::nullopt);
}

// A grown tree at `bx + width` with no other tree from bx - 1 on.
std::int32_t tree_just_right_of_footprint(Kind kind) {
    const std::int32_t w = data::kind_width(kind);
    // The scan ends with 0 when no column fits. Since it starts at 15, 0 cannot be a real result,
    // and the caller asserts on it before using the column.
    for (std::int32_t t = 15; t < 300; ++t) {
        if (!world::natural_tree(0, t)) continue;
        bool clear = true;
        // Covers the columns of a footprint that ends just before the tree, plus one more on its
        // left. With w = 6 and t = 40 these are 33 to 39. Another tree there would be a second
        // candidate and make the expected target ambiguous.
        for (std::int32_t c = t - w - 1; c < t; ++c) clear = clear && !world::natural_tree(0, c);
        if (clear) return t;
    }
    return 0;
}

TEST(JobPlanner, ATreeBesideTheFootprintIsFelledBeforeAnythingIsFetchedOrBuilt) {
    const std::int32_t tree = tree_just_right_of_footprint(Kind::Sawmill);
    ASSERT_NE(tree, 0);
    factory::Factory f;
    f.wood_target = 0;
    // The hard-coded 6 belongs with the Sawmill width that the search used; if that width changes,
    // the tree is no longer directly beside the site.
    f.buildings.push_back(site(1, Kind::Sawmill, tree - 6, wood(10)));
    // The store could supply the site at once, so the ToTree result shows that felling comes
    // before fetching.
    const Store s = store_with(wood(10));
    EXPECT_EQ(plan(f, s), (Phase{Phase::ToTree{tree}}));
    // Someone already goes for that tree: this miner fetches instead.
    const std::vector<OtherMiner> feller{other(Phase{Phase::ToTree{tree}})};
    EXPECT_EQ(plan(f, s, feller), fetch(1, wood(7)));
    // Everything delivered, but the tree still stands: nobody builds yet.
    f.buildings[0].input = wood(10);
    EXPECT_EQ(plan(f, s, feller), std::nullopt);
}

TEST(JobPlanner, ProductsAreFetchedWhenThereAreEnoughOrTheBuildingIsIdle) {
    const struct {
        std::uint32_t out;
        bool working;
        bool pickup;
    } cases[] = {{5, false, true}, {5, true, false}, {6, true, true}, {0, false, false}};
    // An idle smelter is emptied even with 5 bars, a working one only from 6 on, and an empty one
    // not at all.
    for (const auto& c : cases) {
        factory::Factory f = fixtures::knowing({data::Tech::Smelting});
        f.wood_target = 0;
        factory::Building smelter = fixtures::building(1, Kind::Smelter, fixtures::ground(20));
        smelter.output[Item::IronBar] = c.out;
        // Having a job is what makes the smelter count as working; without one the same 5 bars are
        // collected.
        if (c.working) smelter.job = factory::JobProgress{factory::Job{factory::Job::Make{data::Process::SmeltIron}}, 0.5f};
        f.buildings.push_back(smelter);
        const auto p = plan(f, Store{});
        EXPECT_EQ(p == std::optional<Phase>(Phase{Phase::Pickup{1}}), c.pickup) << c.out << " " << c.working;
        // Claimed by a miner already on the way: not sent twice, and nothing else to do.
        if (c.pickup) {
            EXPECT_EQ(plan(f, Store{}, {other(Phase{Phase::Pickup{1}})}), std::nullopt);
        }
    }
}

TEST(JobPlanner, SalvageIsEmptiedAndDrillsAreLeftToTheLastRule) {
    factory::Factory f;
    f.wood_target = 0;
    factory::Building salvage =
        fixtures::building(1, Kind::Lab, fixtures::ground(20), factory::Stage{factory::Stage::Salvage{}});
    // A single item is enough here, unlike at a working smelter, which is left alone until more
    // has piled up.
    salvage.output[Item::Stone] = 1;
    f.buildings.push_back(salvage);
    EXPECT_EQ(plan(f, Store{}), (Phase{Phase::Pickup{1}}));
}

TEST(JobPlanner, ASawmillGetsThreeBatchesOfWoodButNotWhenItHasTwoOrTheStoreTooLittle) {
    const struct {
        std::uint32_t input;
        std::uint32_t stock;
        std::optional<Phase> expect;
    } cases[] = {
        {0, 10, fetch(1, wood(3))},
        {2, 10, std::nullopt},
        {1, 10, fetch(1, wood(2))},
        {0, 1, std::nullopt},
    };
    for (const auto& c : cases) {
        factory::Factory f;
        f.wood_target = 0;
        factory::Building saw = fixtures::building(1, Kind::Sawmill, fixtures::ground(20));
        saw.input = wood(c.input);
        f.buildings.push_back(saw);
        EXPECT_EQ(plan(f, store_with(wood(c.stock))), c.expect) << c.input << " " << c.stock;
    }
}

TEST(JobPlanner, ABatchLargerThanTheBagIsPlannedOnceAndFilledInItemOrder) {
    factory::Factory f = fixtures::knowing({data::Tech::Drilling});
    f.wood_target = 0;
    f.buildings.push_back(fixtures::building(1, Kind::Assembly, fixtures::ground(20)));
    // Twenty Plank would do for three batches, yet only 6 are loaded: a batch that overfills the
    // bag is not multiplied. Loading follows the item index, so Steel comes next with the one
    // place left, 6 + 1 = 7, and the Gears are not reached.
    const ItemCounts stock = counts_from(
        {{Item::Plank, 20}, {Item::Gear, 10}, {Item::Bushing, 10}, {Item::Steel, 10}, {Item::Fitting, 10}});
    EXPECT_EQ(plan(f, store_with(stock)), fetch(1, counts_from({{Item::Plank, 6}, {Item::Steel, 1}})));
    // With Carpentry's bigger bag the planner loads up to 11.
    EXPECT_EQ(plan(f, store_with(stock), {}, 0.0f, 11),
              fetch(1, counts_from({{Item::Plank, 6}, {Item::Steel, 2}, {Item::Fitting, 2}, {Item::Bushing, 1}})));
}

TEST(JobPlanner, HigherPriorityFirstThenTheBuildingFurthestFromABatch) {
    factory::Factory f = fixtures::knowing({data::Tech::Smelting});
    f.wood_target = 0;
    f.buildings.push_back(fixtures::building(1, Kind::Sawmill, fixtures::ground(20)));
    f.buildings.push_back(fixtures::building(2, Kind::Smelter, fixtures::ground(30)));
    f.orders[data::Process::SawPlanks] = factory::Order{30, data::Priority::Low};
    f.orders[data::Process::SmeltIron] = factory::Order{10, data::Priority::High};
    f.orders[data::Process::SmeltCopper] = factory::Order{0, data::Priority::Normal};
    const Store s = store_with(counts_from({{Item::Wood, 10}, {Item::Iron, 10}, {Item::Coal, 10}}));
    // The Sawmill is first in the list, but High beats Low. Coal has the lower item index and is
    // loaded first; 3 Coal and 4 Iron fill the bag of 7.
    EXPECT_EQ(plan(f, s), fetch(2, counts_from({{Item::Coal, 3}, {Item::Iron, 4}})));
    f.orders[data::Process::SmeltIron].priority = data::Priority::Low;
    EXPECT_EQ(plan(f, s), fetch(1, wood(3)));  // a tie on priority: both hold nothing, the earlier wins

    factory::Factory saws;
    saws.wood_target = 0;
    saws.buildings.push_back(fixtures::building(1, Kind::Sawmill, fixtures::ground(20)));
    saws.buildings.push_back(fixtures::building(2, Kind::Sawmill, fixtures::ground(30)));
    // Both mills run the same process at the same priority, so only their stock differs. The first
    // holds 1 Wood and the second none, so the second is served although it comes later in the
    // list.
    saws.buildings[0].input = wood(1);
    EXPECT_EQ(plan(saws, store_with(wood(10))), fetch(2, wood(3)));
}

TEST(JobPlanner, LabsAreFedTheCurrentResearchForTheRoundsLeft) {
    factory::Factory f;
    f.wood_target = 0;
    f.queue.push_back(data::Tech::Carpentry);
    // Derived from rounds_needed, so exactly one round stays open even if the number in the tech
    // table changes.
    f.rounds[data::Tech::Carpentry] = data::rounds_needed(data::Tech::Carpentry) - 1;
    f.buildings.push_back(fixtures::building(1, Kind::Lab, fixtures::ground(20)));
    // One round left: one batch of Plank 2, though three would fit the bag.
    EXPECT_EQ(plan(f, store_with(counts_from({{Item::Plank, 10}}))), fetch(1, counts_from({{Item::Plank, 2}})));
}

// Only the trees at the given columns stand grown; every other natural tree is a fresh stump.
factory::Factory only_trees(std::initializer_list<std::int32_t> grown, std::uint64_t seed = 0) {
    factory::Factory f;
    // Natural trees outside these columns get no stump and would still count as grown.
    for (std::int32_t c = -110; c <= 109; ++c) {
        if (!world::natural_tree(seed, c)) continue;
        // A requested column without a natural tree is silently ignored, so callers check their
        // columns first. The seed must also be that of the terrain given to the planner, or the
        // stumps land in the wrong columns.
        if (std::find(grown.begin(), grown.end(), c) == grown.end()) f.stumps[c] = TICK;
    }
    return f;
}

// Returns the leftmost natural tree in the range, or 0 for none. The range must therefore not
// include column 0, and callers assert that the result is not 0.
std::int32_t tree_in(std::int32_t from, std::int32_t to) {
    for (std::int32_t c = from; c <= to; ++c)
        if (world::natural_tree(0, c)) return c;
    return 0;
}

TEST(JobPlanner, TheTreeCostIsTheWalkThereAndTheWayToTheStore) {
    // Seed 6 grows trees at columns 18 and -30; every other tree is a fresh stump.
    const world::Terrain six = world::new_terrain(6);
    ASSERT_TRUE(world::natural_tree(6, 18));
    ASSERT_TRUE(world::natural_tree(6, -30));
    const factory::Factory f = only_trees({18, -30}, 6);
    // Each sum below is the tree's way to the store plus the walk from x to the tree. The first
    // parts, 26.5 and 21.5, are the distances of columns 18 and -30 from -8.5 and do not depend on
    // x. At x = -6 both walks are 24, so the way to the store alone decides.
    const struct {
        float x;
        std::int32_t tree;
    } cases[] = {
        {20.0f, 18},    // 26.5 + 2 = 28.5 against 21.5 + 50 = 71.5
        {-40.0f, -30},  // 26.5 + 58 = 84.5 against 21.5 + 10 = 31.5
        {-6.0f, -30},   // 26.5 + 24 = 50.5 against 21.5 + 24 = 45.5
        {-1.5f, 18},    // 26.5 + 19.5 = 46 against 21.5 + 28.5 = 50
        {-3.5f, -30},   // 48 against 48: the smaller column
    };
    // Calls find_tree directly because the plan helper is tied to the terrain of seed 0.
    for (const auto& c : cases) EXPECT_EQ(miner::find_tree(f, six, TICK, {}, c.x), c.tree) << c.x;
}

TEST(JobPlanner, WoodComesFromTheTreeCheapestToFellAndCarryHome) {
    const std::int32_t right = tree_in(15, 25);
    const std::int32_t left = tree_in(-45, -25);
    ASSERT_NE(right, 0);
    ASSERT_NE(left, 0);
    const factory::Factory f = only_trees({right, left});
    // No wood is stored or carried, so the factory is below its default wood target and wants a
    // tree felled.
    const Store s = store_with({});
    EXPECT_EQ(plan(f, s, {}, 20.0f), (Phase{Phase::ToTree{right}}));
    EXPECT_EQ(miner::find_tree(f, terrain(), TICK, {}, -30.0f), left);
    // A tree another miner goes for is not chosen.
    EXPECT_EQ(miner::find_tree(f, terrain(), TICK, {other(Phase{Phase::ToTree{right}})}, 20.0f), left);
    // Nobody fells a second tree at the same time: without drills the miner goes mining.
    EXPECT_EQ(plan(f, s, {other(Phase{Phase::Chopping{left, 3.0f}})}, 20.0f), std::nullopt);
    // No grown tree at all: nothing to do, and the drills are not tried.
    EXPECT_EQ(miner::find_tree(only_trees({}), terrain(), TICK, {}, 0.0f), std::nullopt);
    // Enough wood counted: no felling.
    factory::Factory stocked = f;
    // The store is empty; the 3 Wood in an idle miner's bag alone meet the target of 3.
    stocked.wood_target = 3;
    EXPECT_EQ(plan(stocked, s, {other(Phase{Phase::Idle{}}, wood(3))}, 20.0f), std::nullopt);
}

// The output is preset because no test here lets the factory run; the planner sees only this one
// state.
factory::Building drill(std::uint32_t id, std::size_t side, ItemCounts out) {
    factory::Building b = fixtures::building(id, Kind::Drill, fixtures::gallery(0, side, 6.0f));
    b.output = out;
    return b;
}

TEST(JobPlanner, DrillsAreEmptiedMostValuableFirstAndNeverByEveryone) {
    factory::Factory f;
    f.wood_target = 0;
    // Coal counts 3 and Stone 1, so this drill is worth 10 * 3 + 4 = 34. Its 14 items are just
    // enough for a trip.
    f.buildings.push_back(drill(1, 0, counts_from({{Item::Coal, 10}, {Item::Stone, 4}})));  // value 34
    f.buildings.push_back(drill(2, 1, counts_from({{Item::Stone, 16}})));                   // value 16
    EXPECT_EQ(plan(f, Store{}), (Phase{Phase::Pickup{1}}));
    // Its value of 9 * 3 + 4 = 31 would still beat 16, so this shows that the number of items is
    // checked before values are compared.
    f.buildings[0].output[Item::Coal] = 9;  // 13 items: not yet worth a trip
    EXPECT_EQ(plan(f, Store{}), (Phase{Phase::Pickup{2}}));

    factory::Factory three;
    three.wood_target = 0;
    // Three equally full drills, so the results below depend on the claims and on the order in the
    // list, not on value.
    for (std::uint32_t id = 1; id <= 3; ++id) three.buildings.push_back(drill(id, id % 2, counts_from({{Item::Coal, 20}})));
    // Pickup and Taking both claim a drill: the miner on the way counts the same as the one
    // already loading.
    const std::vector<OtherMiner> both{other(Phase{Phase::Pickup{1}}), other(Phase{Phase::Taking{2, 0.3f}})};
    EXPECT_EQ(plan(three, Store{}, both), std::nullopt);
    // One of two others on a drill leaves a drill for this miner; the later one on a tie.
    EXPECT_EQ(plan(three, Store{}, {both[0], other(Phase{Phase::ToStore{}})}), (Phase{Phase::Pickup{3}}));
    // What matters is whether another miner is left off the drills. With one of two on a drill
    // this miner may go, but with one of one, as here, or two of two it stays away, although free
    // drills remain. A miner with no others around may go, as in the first checks.
    EXPECT_EQ(plan(three, Store{}, {both[0]}), std::nullopt);
}

TEST(JobPlanner, WoodComesBeforeTheDrillsUnlessSomeoneIsAlreadyFelling) {
    const std::int32_t right = tree_in(15, 25);
    ASSERT_NE(right, 0);
    factory::Factory f = only_trees({right});
    // Twenty items are well over the 14 that justify a trip, so choosing the tree is a matter of
    // priority and not of an unready drill.
    f.buildings.push_back(drill(1, 1, counts_from({{Item::Coal, 20}})));
    const Store s = store_with({});
    EXPECT_EQ(plan(f, s, {}, 20.0f), (Phase{Phase::ToTree{right}}));
    // Another miner fells a tree: this one empties the drill.
    EXPECT_EQ(plan(f, s, {other(Phase{Phase::Chopping{right, 3.0f}})}, 20.0f), (Phase{Phase::Pickup{1}}));
    // Nobody felling and no grown tree anywhere: nothing, even with a full drill.
    factory::Factory bare = only_trees({});
    // Takes over the same full drill, so the only change from the factory above is that its last
    // grown tree is gone.
    bare.buildings = f.buildings;
    EXPECT_EQ(plan(bare, s, {}, 20.0f), std::nullopt);
}

TEST(JobPlanner, ALabWithNothingQueuedWantsNothing) {
    factory::Factory f;
    f.wood_target = 0;
    f.buildings.push_back(fixtures::building(1, Kind::Lab, fixtures::ground(20)));
    // The Plank would suit a lab researching Carpentry, but without a current research there is no
    // batch to supply.
    EXPECT_EQ(plan(f, store_with(counts_from({{Item::Plank, 10}, {Item::Wood, 10}}))), std::nullopt);
}

TEST(JobPlanner, ADrillSiteInAGalleryIsSuppliedAndBuiltWithoutLookingForTrees) {
    factory::Factory f;
    f.wood_target = 0;
    factory::Building b = fixtures::building(1, Kind::Drill, fixtures::gallery(0, 1, 6.0f),
                                             factory::Stage{factory::Stage::Site{0.0f}});
    // One Drill is the whole cost, so a load of 1 is allowed although it is below four: it is
    // everything still missing.
    b.cost = counts_from({{Item::Drill, 1}});
    f.buildings.push_back(b);
    EXPECT_EQ(plan(f, store_with(counts_from({{Item::Drill, 1}}))), fetch(1, counts_from({{Item::Drill, 1}})));
    f.buildings[0].input = b.cost;
    EXPECT_EQ(plan(f, Store{}), (Phase{Phase::Build{1}}));
}

TEST(JobPlanner, TotalsLeaveOutThePlanningMinersOwnBag) {
    factory::Factory f = fixtures::knowing({data::Tech::Smelting});
    f.buildings.push_back(fixtures::building(1, Kind::Smelter, fixtures::ground(20)));
    f.buildings[0].output[Item::IronBar] = 3;
    f.buildings[0].job = factory::JobProgress{factory::Job{factory::Job::Make{data::Process::SmeltIron}}, 0.1f};
    const Store s = store_with(counts_from({{Item::IronBar, 1}}));
    // The planning miner's own bag is not a parameter, so the caller has to pass the other miners
    // only.
    const ItemCounts totals = miner::planner_totals(f, s, {other(Phase{Phase::Idle{}}, counts_from({{Item::IronBar, 4}}))});
    // In order: 1 in the store, 4 in the other miner's bag, 3 waiting in the smelter's output and
    // 2 for the job still running. Bars not yet finished are thus counted as if they were there.
    EXPECT_EQ(totals[Item::IronBar], 1u + 4u + 3u + 2u);
}

}  // namespace
