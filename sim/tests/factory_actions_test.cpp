/*
 * Checks the player's actions on the factory: constructing, demolishing, setting targets and
 * priorities, and queueing research. The Actions fixture holds the factory, terrain, mine and
 * ledger that execute_action works on, and each test compares the returned refusal, or none, with
 * the state left behind. Demolition gets the closest look, since its refund must match in both the
 * building's output and the ledger. The final tests go through apply_action, which finds the same
 * parts among the resources of a World.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/core/world.hpp"
#include "sim/mine_sim/data/building_cost.hpp"
#include "sim/mine_sim/factory/action.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/store.hpp"
#include "sim/tests/factory_fixtures.hpp"

using namespace mine_sim;
using namespace mine_sim::factory;
using data::Kind;
using data::Priority;
using data::Process;
using data::Tech;
using fixtures::ground;

namespace {

// gtest makes a new fixture for each test, so ids, orders and the ledger never carry over from one
// test to the next.
struct Actions : ::testing::Test {
    Factory factory;
    world::Terrain terrain = fixtures::flat_terrain();
    mine::Mine mine{6, {mine::Level{6, {7, 10}}}, {}};
    Ledger ledger;

    // Wraps any of the action structs in an Action, so that tests can pass the bare struct.
    template <class A>
    Refusal run(A a) {
        return execute_action(factory, terrain, mine, ledger, Action{a});
    }
};

TEST_F(Actions, RefusedConstructAddsNothing) {
    // A value other than the default, so that an id used up or reset by the refused action would
    // show.
    factory.next_id = 7;
    EXPECT_EQ(run(Action::Construct{ground(14), Kind::Sawmill}), Refusal{"Tu stojí banská osada"});
    EXPECT_TRUE(factory.buildings.empty());
    EXPECT_EQ(factory.next_id, 7u);
}

TEST_F(Actions, AcceptedConstructsAppendSitesWithConsecutiveIds) {
    factory.next_id = 7;
    EXPECT_EQ(run(Action::Construct{ground(20, 9), Kind::Sawmill}), std::nullopt);
    EXPECT_EQ(run(Action::Construct{ground(-30), Kind::Lab}), std::nullopt);
    ASSERT_EQ(factory.buildings.size(), 2u);
    // Taken only after both constructs, because appending to the vector may move its elements.
    const Building& first = factory.buildings[0];
    EXPECT_EQ(first.id, 7u);
    EXPECT_EQ(first.place, ground(20, 0));  // the check's pad row, not the requested one
    EXPECT_EQ(first.stage, Stage{Stage::Site{0.0f}});
    // The cost is fixed at construction and computed for the completed place with pad row 0, not
    // for the requested row 9.
    EXPECT_EQ(first.cost, data::building_cost(terrain, Kind::Sawmill, ground(20, 0)));
    EXPECT_TRUE(counts_empty(first.input));
    EXPECT_FALSE(first.job.has_value());
    EXPECT_EQ(factory.buildings[1].id, 8u);
    EXPECT_EQ(factory.buildings[1].kind, Kind::Lab);
    EXPECT_EQ(factory.next_id, 9u);
}

// next_id never wraps to 0: the last id is never given, so it can never collide.
TEST_F(Actions, ConstructionStopsWhenTheIdsRunOut) {
    factory.next_id = 0xFFFFFFFEu;
    EXPECT_EQ(run(Action::Construct{ground(20, 9), Kind::Sawmill}), std::nullopt);
    ASSERT_EQ(factory.buildings.size(), 1u);
    EXPECT_EQ(factory.buildings[0].id, 0xFFFFFFFEu);
    EXPECT_EQ(factory.next_id, 0xFFFFFFFFu);
    // A Lab at -30 is accepted in the test above, so only the used up ids can be the reason here.
    EXPECT_EQ(run(Action::Construct{ground(-30), Kind::Lab}), Refusal{"Čísla budov sú vyčerpané"});
    EXPECT_EQ(factory.buildings.size(), 1u);
    EXPECT_EQ(factory.next_id, 0xFFFFFFFFu);
}

// The output gathers the cost without its earth, the unused input and the items of the running
// batch. Coal is 4 from the input plus 1 from the batch, which gives 5. The ledger counts only the
// cost and the batch as made, because the input was never used up: hence Coal 1 and no Copper.
TEST_F(Actions, DemolishingAReadySmelterMidBatchGivesBackAllButTheEarth) {
    Building smelter = fixtures::building(3, Kind::Smelter, ground(20));
    smelter.cost = counts_from({{Item::Earth, 17}, {Item::Stone, 20}});
    smelter.input = counts_from({{Item::Coal, 4}, {Item::Copper, 1}});
    smelter.job = JobProgress{Job{Job::Make{Process::SmeltIron}}, 0.5f};
    factory.buildings = {smelter};

    EXPECT_EQ(run(Action::Demolish{3}), std::nullopt);
    const Building& b = factory.buildings[0];
    EXPECT_EQ(b.stage, Stage{Stage::Salvage{}});
    EXPECT_FALSE(b.job.has_value());
    EXPECT_TRUE(counts_empty(b.input));
    EXPECT_EQ(b.output, counts_from({{Item::Stone, 20}, {Item::Iron, 2}, {Item::Coal, 5}, {Item::Copper, 1}}));
    EXPECT_EQ(ledger.made, counts_from({{Item::Stone, 20}, {Item::Iron, 2}, {Item::Coal, 1}}));
}

TEST_F(Actions, DemolishingRefundsByStageAndJob) {
    struct Case {
        const char* name;
        Stage stage;
        std::optional<JobProgress> job;
        ItemCounts output;
        ItemCounts made;
    };
    // The cost holds no earth, so the expected sums are plain additions. As the delivered input,
    // `half` has all 8 stone but only 6 of the 12 planks.
    const ItemCounts cost = counts_from({{Item::Stone, 8}, {Item::Plank, 12}});
    const ItemCounts half = counts_from({{Item::Stone, 8}, {Item::Plank, 6}});
    // A ready building returns its cost and its input: 8 + 8 = 16 stone and 12 + 6 = 18 planks.
    // Studying Smelting adds the plank, copper and coal of the current batch whole, even at
    // progress 0.9. Boring has taken no items, so it adds none. The building is a Lab in each row,
    // which shows that the job decides and not the kind.
    const Case cases[] = {
        // A site returns only what was delivered, and nothing counts as made.
        {"site_half_delivered", Stage{Stage::Site{0.3f}}, std::nullopt, half, {}},
        {"ready_studying", Stage{Stage::Ready{}}, JobProgress{Job{Job::Study{Tech::Smelting}}, 0.9f},
         counts_from({{Item::Stone, 16}, {Item::Plank, 19}, {Item::Copper, 1}, {Item::Coal, 1}}),
         counts_from({{Item::Stone, 8}, {Item::Plank, 13}, {Item::Copper, 1}, {Item::Coal, 1}})},
        {"ready_boring", Stage{Stage::Ready{}}, JobProgress{Job{Job::Bore{}}, 0.4f},
         counts_from({{Item::Stone, 16}, {Item::Plank, 18}}), cost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Building lab = fixtures::building(5, Kind::Lab, ground(30), c.stage);
        lab.cost = cost;
        lab.input = half;
        lab.job = c.job;
        factory.buildings = {lab};
        // Refunds add up in the ledger, so each case starts from an empty one.
        ledger = Ledger{};
        EXPECT_EQ(run(Action::Demolish{5}), std::nullopt);
        EXPECT_EQ(factory.buildings[0].output, c.output);
        EXPECT_EQ(ledger.made, c.made);
    }
}

TEST_F(Actions, DemolishingTwiceOrAMissingBuilding) {
    Building saw = fixtures::building(2, Kind::Sawmill, ground(20));
    saw.cost = counts_from({{Item::Stone, 6}, {Item::Wood, 10}});
    factory.buildings = {saw};
    EXPECT_EQ(run(Action::Demolish{2}), std::nullopt);
    // Copies of the state after the first demolition. The second is accepted but must not pay the
    // refund again.
    const Factory after_first = factory;
    const Ledger ledger_first = ledger;
    EXPECT_EQ(run(Action::Demolish{2}), std::nullopt);
    EXPECT_EQ(factory, after_first);
    EXPECT_EQ(ledger, ledger_first);
    // An id that is not in the list is refused, unlike a building already being salvaged.
    EXPECT_EQ(run(Action::Demolish{99}), Refusal{"Budova už nestojí"});
    EXPECT_EQ(factory, after_first);
}

TEST_F(Actions, TargetsAreClampedTo999) {
    EXPECT_EQ(run(Action::SetTarget{Process::SawPlanks, 5000}), std::nullopt);
    // The first target set on a process creates its order, with Normal priority.
    EXPECT_EQ(factory.orders.at(Process::SawPlanks), (Order{999, Priority::Normal}));
    EXPECT_EQ(run(Action::SetPriority{Process::SawPlanks, Priority::High}), std::nullopt);
    EXPECT_EQ(run(Action::SetTarget{Process::SawPlanks, 999}), std::nullopt);
    // Setting one half of an order keeps the other: the target survived the priority change, and
    // High survives the new target.
    EXPECT_EQ(factory.orders.at(Process::SawPlanks), (Order{999, Priority::High}));
    // A priority set on a process without an order keeps its default target.
    EXPECT_EQ(run(Action::SetPriority{Process::SmeltCopper, Priority::Low}), std::nullopt);
    EXPECT_EQ(factory.orders.at(Process::SmeltCopper), (Order{8, Priority::Low}));
    EXPECT_EQ(run(Action::SetWoodTarget{5000}), std::nullopt);
    EXPECT_EQ(factory.wood_target, 999u);
    // Zero is a valid target and is stored as it is; only the upper end is clamped.
    EXPECT_EQ(run(Action::SetWoodTarget{0}), std::nullopt);
    EXPECT_EQ(factory.wood_target, 0u);
}

TEST_F(Actions, ResearchQueuesPrerequisitesAndCancelsDependents) {
    using Q = std::deque<Tech>;
    EXPECT_EQ(run(Action::StartResearch{Tech::Drilling}), std::nullopt);
    // Prerequisites go in before the techs that need them, so the requested Drilling comes last
    // and the front can always be studied.
    EXPECT_EQ(factory.queue, (Q{Tech::Carpentry, Tech::Smelting, Tech::Forging, Tech::Mechanics, Tech::Engineering,
                                Tech::Steelmaking, Tech::Drilling}));
    // Already queued: nothing changes.
    EXPECT_EQ(run(Action::StartResearch{Tech::Mechanics}), std::nullopt);
    EXPECT_EQ(factory.queue.size(), 7u);
    EXPECT_EQ(run(Action::CancelResearch{Tech::Forging}), std::nullopt);
    // Cancelling Forging also takes out the four techs queued behind it, which could not be
    // studied without it.
    EXPECT_EQ(factory.queue, (Q{Tech::Carpentry, Tech::Smelting}));
    // Cancelling what is not queued is accepted.
    EXPECT_EQ(run(Action::CancelResearch{Tech::Drilling}), std::nullopt);
    EXPECT_EQ(factory.queue, (Q{Tech::Carpentry, Tech::Smelting}));
}

TEST_F(Actions, ResearchSkipsKnownTechsAndRefusesLaterOnes) {
    using Q = std::deque<Tech>;
    // With these three known, Steelmaking has no prerequisite left to queue and goes in alone.
    factory.known = {Tech::Carpentry, Tech::Smelting, Tech::Forging};
    EXPECT_EQ(run(Action::StartResearch{Tech::Steelmaking}), std::nullopt);
    EXPECT_EQ(factory.queue, (Q{Tech::Steelmaking}));
    // Starting a known tech is accepted and changes nothing, just like starting a queued one.
    EXPECT_EQ(run(Action::StartResearch{Tech::Forging}), std::nullopt);
    EXPECT_EQ(factory.queue, (Q{Tech::Steelmaking}));
    for (const Tech later : {Tech::SteamPower, Tech::Hoist, Tech::Carts, Tech::Railway}) {
        EXPECT_EQ(run(Action::StartResearch{later}), Refusal{"Príde v ďalšej fáze"});
    }
    // The refused techs must not leave any of their prerequisites in the queue either.
    EXPECT_EQ(factory.queue, (Q{Tech::Steelmaking}));
}

TEST_F(Actions, CancellingTheStudiedFrontLeavesTheLabWorking) {
    factory.queue = {Tech::Carpentry, Tech::Smelting};
    Building lab = fixtures::building(1, Kind::Lab, ground(30));
    // The Lab is a quarter through Carpentry, the tech about to be cancelled.
    lab.job = JobProgress{Job{Job::Study{Tech::Carpentry}}, 0.25f};
    factory.buildings = {lab};
    EXPECT_EQ(run(Action::CancelResearch{Tech::Carpentry}), std::nullopt);
    // Smelting depends on Carpentry and leaves the queue with it.
    EXPECT_TRUE(factory.queue.empty());
    // The job is not tied to the queue: it keeps both its tech and its progress.
    EXPECT_EQ(factory.buildings[0].job, lab.job);
}

TEST(ApplyAction, WorksOnTheWorldResources) {
    engine::World world;
    world.insert_resource(fixtures::flat_terrain());
    world.insert_resource(mine::Mine{6, {mine::Level{6, {7, 10}}}, {}});
    world.insert_resource(Store{});
    world.insert_resource(Factory{});
    Building saw = fixtures::building(1, Kind::Sawmill, ground(20));
    saw.cost = counts_from({{Item::Earth, 3}, {Item::Stone, 6}, {Item::Wood, 10}});
    world.resource_mut<Factory>().buildings = {saw};

    EXPECT_EQ(apply_action(world, Action{Action::Demolish{1}}), std::nullopt);
    // The ledger sits inside the Store resource here, and the 3 earth are left out of it.
    EXPECT_EQ(world.resource<Store>().ledger.made, counts_from({{Item::Stone, 6}, {Item::Wood, 10}}));
    // The refund lies in the building's output, so the stock does not change yet.
    EXPECT_EQ(world.resource<Store>().stock, Store{}.stock);
    EXPECT_EQ(apply_action(world, Action{Action::Construct{ground(14), Kind::Lab}}),
              Refusal{"Tu stojí banská osada"});
    EXPECT_EQ(world.resource<Factory>().buildings.size(), 1u);
}

TEST(ApplyActionDeathTest, StopsWithoutItsResources) {
    engine::World world;
    // The Factory alone would be enough to set a wood target, but apply_action needs its other
    // resources for every action and stops the process without them. EXPECT_DEATH runs the call in
    // a child process and looks for the text in its error output.
    world.insert_resource(Factory{});
    EXPECT_DEATH(apply_action(world, Action{Action::SetWoodTarget{5}}), "missing resource");
}

}  // namespace
