/*
 * Runs the factory tick by tick and checks what each step leaves in the buildings, store, stumps
 * and event list. The FactoryStep cases put buildings, stock or a half-done job in place, call
 * tick(), and read back the same members, which step_factory changes directly. The WantedProcesses
 * cases call the choice of process with plain counts and no tick. The RunFactory cases run the
 * SimTick schedule of a whole app, to check that clock, bags and events reach the same step.
 * Several jobs are set to 0.999 so that a single tick completes them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

#include "engine/core/app.hpp"
#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/data/process_table.hpp"
#include "sim/mine_sim/events.hpp"
#include "sim/mine_sim/factory/research.hpp"
#include "sim/mine_sim/factory/step.hpp"
#include "sim/mine_sim/factory/wanted.hpp"
#include "sim/mine_sim/mine/generate.hpp"
#include "sim/mine_sim/miner/miner.hpp"
#include "sim/mine_sim/plugin.hpp"
#include "sim/mine_sim/store.hpp"
#include "sim/tests/factory_fixtures.hpp"

using namespace mine_sim;
using namespace mine_sim::factory;
using data::Kind;
using data::Priority;
using data::Process;
using data::Tech;
using fixtures::gallery;
using fixtures::ground;

namespace {

// Holds the whole state of a step, so each test begins with its own factory, store and new mine.
// Terrain must stay declared before mine: members are initialized in declaration order, and the
// mine is generated from the terrain.
struct FactoryStep : ::testing::Test {
    Factory factory;
    Store store;
    world::Terrain terrain = world::new_terrain(42);
    mine::Mine mine = mine::generate_mine(terrain);
    ItemCounts bags;
    std::uint64_t clock = 0;
    std::vector<SimEvent> events;  // of the last tick

    // The clock moves before the step, so a test that wants tick N sets clock to N - 1 first.
    // Counts over several ticks have to be summed by the caller, as the list is cleared each time.
    void tick() {
        clock += 1;
        events.clear();
        step_factory(FactoryState{factory, store, terrain, mine}, clock, bags, events);
    }
    template <class E>
    std::size_t count_events() const {
        std::size_t n = 0;
        for (const SimEvent& e : events) n += std::holds_alternative<E>(e.value) ? 1 : 0;
        return n;
    }
    // Meant for tests with one building. at(0) throws on an empty list, and the reference dies
    // when buildings is reassigned or reallocated, so tests call it afresh instead of keeping it.
    Building& only() { return factory.buildings.at(0); }

    // The right face (column 12, rows 4 and 5 for seed 42) as chosen solid tiles.
    void set_face(std::uint8_t upper_ore, bool lower_solid) {
        world::set_tile(terrain, 12, 4, world::Tile{false, false, false, 0, world::Marker::None, upper_ore});
        world::set_tile(terrain, 12, 5, world::Tile{!lower_solid, false, false, 0, world::Marker::None, 0});
    }
    // Level 0, side 1 is the gallery that ends at the face of set_face. A job with progress close
    // to 1 skips the wait for a full bore.
    void add_drill(float at, std::optional<JobProgress> job = std::nullopt) {
        Building d = fixtures::building(1, Kind::Drill, gallery(0, 1, at));
        d.job = job;
        factory.buildings.push_back(d);
    }
};

// The sixth hit falls on the tick that opens the tile: 5 hits in ticks 1 to 24, then hit and mined
// events together on tick 25.
TEST_F(FactoryStep, DrillBoresAnEarthTileIn25TicksWithSixHits) {
    set_face(world::ORE_NONE, true);
    add_drill(10.0f);
    std::size_t hits = 0;
    for (int t = 1; t <= 24; ++t) {
        tick();
        hits += count_events<SimEvent::TileHit>();
        EXPECT_EQ(count_events<SimEvent::TileMined>(), 0u) << t;
    }
    EXPECT_EQ(hits, 5u);
    tick();
    ASSERT_EQ(events.size(), 2u);
    // The order of the two events is fixed, hit before mined. The hit lies 0.62 short of column 12
    // and at 6.0, the lower edge of row 5, although the tile dug is in row 4.
    EXPECT_EQ(events[0], (SimEvent{SimEvent::TileHit{0, 12, 4, 12.0f - 0.62f, 6.0f}}));
    EXPECT_EQ(events[1], (SimEvent{SimEvent::TileMined{Item::Earth, 0, 12, 4, std::nullopt}}));
    EXPECT_TRUE(world::tile_at(terrain, 12, 4).open);
    EXPECT_EQ(only().output, counts_from({{Item::Earth, 1}}));
    // Row 5 is still solid, so the drill keeps a bore job, set back to exactly 0 within the same
    // tick.
    EXPECT_EQ(only().job, (JobProgress{Job{Job::Bore{}}, 0.0f}));
    EXPECT_EQ(store.dug, 1u);
    EXPECT_EQ(store.drilled, 1u);
    EXPECT_EQ(store.ledger.mined[Item::Earth], 1u);
}

// Digging row 4 lengthens the gallery to 11 while the drill is still at 10, so it has to close a
// gap of 1.0 before it can bore again.
TEST_F(FactoryStep, DrillTravelsToTheNewEndWithoutAJob) {
    set_face(world::ORE_NONE, false);
    add_drill(10.0f, JobProgress{Job{Job::Bore{}}, 0.99f});
    tick();  // digs the face's last tile, so the gallery grows
    EXPECT_EQ(count_events<SimEvent::TileMined>(), 1u);
    EXPECT_EQ(mine.levels[0].len[1], 11);
    tick();
    EXPECT_EQ(std::get<Place::Gallery>(only().place.value).at, 10.0f + 0.02f);
    EXPECT_FALSE(only().job.has_value());
    // Starts at 1 because the first travel step was taken above. The bound of 100 ends the loop if
    // the drill stops short.
    int ticks = 1;
    while (std::get<Place::Gallery>(only().place.value).at < 11.0f && ticks < 100) {
        tick();
        ++ticks;
        EXPECT_FALSE(only().job.has_value());
        EXPECT_TRUE(events.empty());
    }
    EXPECT_EQ(std::get<Place::Gallery>(only().place.value).at, 11.0f);
    EXPECT_EQ(ticks, 50);  // 50 steps of 0.02 land on the end exactly (the last one clamped)
}

// Fullness is judged before boring, not against the yield: at 27 the tile is finished and the
// output ends at 31, and at 31 the job is dropped. The lower tile stays solid, so the missing job
// can't come from a lack of things to dig.
TEST_F(FactoryStep, DrillWithAFullOutputStopsBoring) {
    set_face(world::ORE_IRON, true);
    add_drill(10.0f, JobProgress{Job{Job::Bore{}}, 0.999f});
    only().output[Item::Stone] = 27;
    tick();  // 27 + 4 Iron: the whole yield goes in
    EXPECT_EQ(total_count(only().output), 31u);
    tick();
    EXPECT_FALSE(only().job.has_value());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(std::get<Place::Gallery>(only().place.value).at, 10.0f);
    // Back at 27 there is room again, and the next tick gives the drill a job with no other
    // prompt.
    only().output = counts_from({{Item::Stone, 27}});
    tick();
    EXPECT_TRUE(only().job.has_value());
}

// Wood is taken and entered in ledger.used when the batch starts; the planks and ledger.made come
// at its end. The starting tick leaves progress at 0, and each later one adds a thirtieth of a
// second over 5 seconds, which is 1/150.
TEST_F(FactoryStep, SawmillBatchTakesFiveSeconds) {
    Building saw = fixtures::building(4, Kind::Sawmill, ground(20));
    saw.input = counts_from({{Item::Wood, 2}});
    factory.buildings = {saw};
    tick();
    EXPECT_EQ(only().job, (JobProgress{Job{Job::Make{Process::SawPlanks}}, 0.0f}));
    EXPECT_EQ(only().input, counts_from({{Item::Wood, 1}}));
    EXPECT_EQ(store.ledger.used, counts_from({{Item::Wood, 1}}));
    tick();
    EXPECT_EQ(only().job->progress, (1.0f / 30.0f) / 5.0f);
    int ticks = 1;
    // Here ticks counts progress steps, so the starting tick is left out. The second Wood is there
    // for the batch that follows; the finishing tick itself ends with no job.
    while (only().job && ticks < 200) {
        tick();
        ++ticks;
    }
    // The float sum of 150 steps of 1/150 stays just below 1, so the batch ends on the 151st.
    EXPECT_EQ(ticks, 151);
    EXPECT_EQ(events, (std::vector<SimEvent>{SimEvent{SimEvent::BatchMade{4}}}));
    EXPECT_EQ(only().output, counts_from({{Item::Plank, 2}}));
    EXPECT_EQ(store.ledger.made, counts_from({{Item::Plank, 2}}));
    tick();  // the next batch starts on the following tick
    EXPECT_TRUE(only().job.has_value());
}

// The limit decides whether a batch may start and does not cap its yield: from 11, a batch of 2
// ends at 13. Wood and the target of 30 leave room throughout, so the output alone holds the saw
// back.
TEST_F(FactoryStep, OutputLimitOfTwelve) {
    Building saw = fixtures::building(4, Kind::Sawmill, ground(20));
    saw.input = counts_from({{Item::Wood, 5}});
    saw.output = counts_from({{Item::Plank, 11}});
    saw.job = JobProgress{Job{Job::Make{Process::SawPlanks}}, 0.999f};
    factory.buildings = {saw};
    tick();
    EXPECT_EQ(only().output[Item::Plank], 13u);
    tick();
    EXPECT_FALSE(only().job.has_value());
    only().output[Item::Plank] = 11;
    tick();
    EXPECT_TRUE(only().job.has_value());
}

// A batch under way counts with its coming 2 planks, and the count moves on within the tick.
// Without that the second saw would still see 28, both would start, and the total would end at 32.
TEST_F(FactoryStep, CountedTotalsStopBatchesAtTheTarget) {
    store.stock = counts_from({{Item::Plank, 10}});
    bags = counts_from({{Item::Plank, 8}});
    Building a = fixtures::building(1, Kind::Sawmill, ground(20));
    a.input = counts_from({{Item::Wood, 3}});
    a.output = counts_from({{Item::Plank, 6}});
    Building b = fixtures::building(2, Kind::Sawmill, ground(40));
    b.input = counts_from({{Item::Wood, 3}});
    b.output = counts_from({{Item::Plank, 4}});
    factory.buildings = {a, b};
    // 10 + 8 + 6 + 4 = 28 < 30: the first starts a batch, which brings the count to 30.
    tick();
    EXPECT_TRUE(factory.buildings[0].job.has_value());
    EXPECT_FALSE(factory.buildings[1].job.has_value());
    EXPECT_EQ(counted_totals(factory, store.stock, bags)[Item::Plank], 30u);
}

TEST(WantedProcesses, PriorityThenShareOfTargetThenRecipeOrder) {
    Factory f = fixtures::knowing({Tech::Smelting, Tech::Steelmaking});
    ItemCounts counts;
    using V = std::vector<Process>;
    // Nothing made yet: equal shares, recipe order.
    EXPECT_EQ(wanted_processes(f, Kind::Smelter, counts), (V{Process::SmeltIron, Process::SmeltCopper, Process::MakeSteel}));
    // Iron bars at 50% of 10, copper bars at 25% of 8, steel at 0% of 3.
    counts[Item::IronBar] = 5;
    counts[Item::CopperBar] = 2;
    EXPECT_EQ(wanted_processes(f, Kind::Smelter, counts), (V{Process::MakeSteel, Process::SmeltCopper, Process::SmeltIron}));
    // High goes first whatever its share; a process at its target is not wanted.
    f.orders[Process::SmeltIron] = Order{10, Priority::High};
    // Steel reaches its default target of 3 and drops out, though it headed the list before.
    counts[Item::Steel] = 3;
    EXPECT_EQ(wanted_processes(f, Kind::Smelter, counts), (V{Process::SmeltIron, Process::SmeltCopper}));
    // Unknown techs are not run.
    EXPECT_EQ(wanted_processes(Factory{}, Kind::Smelter, ItemCounts{}), V{});
    // SawPlanks needs no tech, so even an empty factory wants it.
    EXPECT_EQ(wanted_processes(Factory{}, Kind::Sawmill, ItemCounts{}), V{Process::SawPlanks});
}

// What a building starts is the first wanted process its inputs cover: the shortcut that
// builds no list must pick the same over random orders, counts and inputs.
TEST(WantedProcesses, FirstCoveredIsTheFirstOfTheListThatTheInputsCover) {
    // The fixed seed draws the same 3000 rounds on each run, so a round printed on failure can be
    // reached again.
    std::mt19937 rng(17);
    for (int round = 0; round < 3000; ++round) {
        Factory f;
        for (const Tech t : data::ALL_TECHS)
            if (rng() % 4 != 0) f.known.insert(t);
        for (const Process p : data::ALL_PROCESSES)
            if (rng() % 2 == 0)
                f.orders[p] = Order{static_cast<std::uint32_t>(rng() % 12), data::ALL_PRIORITIES[rng() % data::PRIORITY_COUNT]};
        ItemCounts counts, at_hand;
        for (const Item item : ALL_ITEMS) {
            // Counts go up to 13 and ordered targets to 11, so some processes are at or over their
            // target. The extra zeros in at_hand make uncovered recipes common.
            counts[item] = rng() % 14;
            at_hand[item] = rng() % 3 == 0 ? 0 : rng() % 9;
        }
        for (const Kind kind : data::ALL_KINDS) {
            // Stays empty when the inputs cover no wanted process, and the shortcut must then
            // return nothing too.
            std::optional<Process> want;
            for (const Process p : wanted_processes(f, kind, counts)) {
                if (counts_cover(at_hand, data::recipe_inputs(p))) {
                    want = p;
                    break;
                }
            }
            ASSERT_EQ(first_wanted_with(f, kind, counts, at_hand), want) << round;
        }
    }
}

// Smelting needs 4 rounds and 2 are done, so just two labs may start. A round is claimed, and its
// items used, when a lab starts it, not when it ends. The third lab keeps its items, and
// current_research reports 0 rounds left to hand out.
TEST_F(FactoryStep, LabsShareTheRemainingRounds) {
    factory.queue = {Tech::Smelting};
    factory.rounds[Tech::Smelting] = 2;
    const ItemCounts cost = counts_from({{Item::Plank, 1}, {Item::Copper, 1}, {Item::Coal, 1}});
    for (std::uint32_t id = 1; id <= 3; ++id) {
        Building lab = fixtures::building(id, Kind::Lab, ground(static_cast<std::int32_t>(20 * id)));
        lab.input = cost;
        factory.buildings.push_back(lab);
    }
    tick();
    EXPECT_EQ(factory.buildings[0].job, (JobProgress{Job{Job::Study{Tech::Smelting}}, 0.0f}));
    EXPECT_TRUE(factory.buildings[1].job.has_value());
    EXPECT_FALSE(factory.buildings[2].job.has_value());
    EXPECT_EQ(factory.buildings[2].input, cost);
    EXPECT_EQ(store.ledger.used, scale_counts(cost, 2));
    EXPECT_EQ(current_research(factory), (CurrentResearch{Tech::Smelting, 0}));
}

// Both labs add their round, 1 + 2 = 3, which is what Carpentry needs. The tech must be announced
// once and leave the queue once; a second removal would take Smelting with it.
TEST_F(FactoryStep, TwoLabsFinishingTheLastRoundInOneTick) {
    factory.queue = {Tech::Carpentry, Tech::Smelting};
    factory.rounds[Tech::Carpentry] = 1;
    for (std::uint32_t id = 1; id <= 2; ++id) {
        Building lab = fixtures::building(id, Kind::Lab, ground(static_cast<std::int32_t>(20 * id)));
        lab.job = JobProgress{Job{Job::Study{Tech::Carpentry}}, 0.999f};
        factory.buildings.push_back(lab);
    }
    tick();
    EXPECT_EQ(events, (std::vector<SimEvent>{SimEvent{SimEvent::Researched{Tech::Carpentry}}}));
    EXPECT_EQ(factory.rounds[Tech::Carpentry], 3u);
    EXPECT_TRUE(factory.known.contains(Tech::Carpentry));
    EXPECT_EQ(factory.queue, (std::deque<Tech>{Tech::Smelting}));
}

// This is one round of the three, so rounds goes up but the tech is not yet known and no event is
// sent. The 2 planks pay for exactly this round. The starting tick is not counted: 8 s at 30 ticks
// a second is 240 steps.
TEST_F(FactoryStep, StudyRoundTakesItsSeconds) {
    factory.queue = {Tech::Carpentry};
    Building lab = fixtures::building(1, Kind::Lab, ground(20));
    lab.input = counts_from({{Item::Plank, 2}});
    factory.buildings = {lab};
    tick();
    ASSERT_TRUE(only().job.has_value());
    int ticks = 0;
    while (only().job && ticks < 400) {
        tick();
        ++ticks;
    }
    EXPECT_EQ(ticks, 241);  // 8 s, plus one step for the float sum's rounding
    EXPECT_EQ(factory.rounds[Tech::Carpentry], 1u);
    EXPECT_FALSE(factory.known.contains(Tech::Carpentry));
    EXPECT_TRUE(events.empty());
}

// The known tech leaves the queue and the lab starts on the next one within the same tick, so no
// tick is lost. The lab holds what a round of Smelting costs, not one of Carpentry.
TEST_F(FactoryStep, KnownTechAtTheQueueFrontDoesNotStallTheLabs) {
    factory.known = {Tech::Carpentry};
    factory.rounds[Tech::Carpentry] = 3;
    factory.queue = {Tech::Carpentry, Tech::Smelting};
    Building lab = fixtures::building(1, Kind::Lab, ground(20));
    lab.input = counts_from({{Item::Plank, 1}, {Item::Copper, 1}, {Item::Coal, 1}});
    factory.buildings = {lab};
    tick();
    EXPECT_EQ(factory.queue, (std::deque<Tech>{Tech::Smelting}));
    EXPECT_EQ(only().job, (JobProgress{Job{Job::Study{Tech::Smelting}}, 0.0f}));
}

// The map goes from a column to the tick its tree was felled, so column 29 is ready at 300 + 45000
// = 45300. Column 5 has no tree to grow back, and its entry stays for good.
TEST_F(FactoryStep, StumpsAreRemovedOnTheCheckTickAfterRegrowing) {
    // Column 29 holds a natural tree for seed 42; it grows back 45,000 ticks after felling.
    factory.stumps = {{29, 300}, {33, 0}, {5, 0}};
    clock = 44999 - 1;
    tick();  // 44999: not a check tick
    EXPECT_EQ(factory.stumps.size(), 3u);
    tick();  // 45000: 33 is grown again, 29 not yet; 5 never had a tree
    EXPECT_EQ(factory.stumps, (std::map<std::int32_t, std::uint64_t>{{5, 0}, {29, 300}}));
    // Asks about tick 45300 directly, without a step: column 29 has just become ready, and column
    // 5 is still not named.
    EXPECT_EQ(regrow_stumps(factory, terrain.seed, 45300), (std::vector<std::int32_t>{29}));
    clock = 45300 - 1;
    tick();
    EXPECT_EQ(factory.stumps, (std::map<std::int32_t, std::uint64_t>{{5, 0}}));
}

// Being ready is not enough: the entry outlives its regrowth by 299 ticks here, because 45299 is
// not a check tick and 45300 is.
TEST_F(FactoryStep, AGrownStumpWaitsForTheNextCheckTick) {
    factory.stumps = {{33, 0}};  // grown again from tick 45,000 on
    clock = 45298;
    tick();  // 45299
    EXPECT_EQ(factory.stumps.size(), 1u);
    tick();  // 45300
    EXPECT_TRUE(factory.stumps.empty());
}

// Only the Salvage stage ties a building's life to its output: the site is just as empty and
// stays. The survivors keep their order, so index 0 passes to building 2 and later to building 3.
TEST_F(FactoryStep, EmptiedSalvageDisappearsAtTheNextTick) {
    Building empty = fixtures::building(1, Kind::Lab, ground(20), Stage{Stage::Salvage{}});
    Building full = fixtures::building(2, Kind::Lab, ground(40), Stage{Stage::Salvage{}});
    full.output = counts_from({{Item::Stone, 1}});
    Building site = fixtures::building(3, Kind::Lab, ground(60), Stage{Stage::Site{0.5f}});
    factory.buildings = {empty, full, site};
    tick();
    ASSERT_EQ(factory.buildings.size(), 2u);
    EXPECT_EQ(factory.buildings[0].id, 2u);
    EXPECT_EQ(factory.buildings[1].id, 3u);
    factory.buildings[0].output = ItemCounts{};
    tick();
    ASSERT_EQ(factory.buildings.size(), 1u);
    EXPECT_EQ(factory.buildings[0].id, 3u);
}

// Five Wood would start a batch in a Ready sawmill; at a site they must stay untouched.
TEST_F(FactoryStep, SitesDoNoWork) {
    Building site = fixtures::building(1, Kind::Sawmill, ground(20), Stage{Stage::Site{0.5f}});
    site.input = counts_from({{Item::Wood, 5}});
    factory.buildings = {site};
    tick();
    EXPECT_FALSE(only().job.has_value());
    EXPECT_EQ(only().input, site.input);
}

// Clock, store, terrain of seed 42 and its new mine, inserted as persistence would.
void insert_world(engine::World& w, std::uint64_t tick) {
    w.insert_resource(Clock{tick});
    w.insert_resource(Store{});
    world::Terrain terrain = world::new_terrain(42);
    w.insert_resource(mine::generate_mine(terrain));
    w.insert_resource(std::move(terrain));
}

// A factory step that ran before the clock would see 44999 and leave the stump. The batch
// completes on the same tick, as 0.999 + 1/150 passes 1, so one run of the schedule covers both.
TEST(RunFactory, RunsInSimTickAfterTheClockAndWritesItsEvents) {
    engine::App app;
    app.add_plugin<SimPlugin>();
    engine::World& w = app.world();
    insert_world(w, 44999);
    Factory& f = w.resource_mut<Factory>();
    f.stumps = {{33, 0}};
    Building saw = fixtures::building(4, Kind::Sawmill, ground(20));
    saw.input = counts_from({{Item::Wood, 1}});
    saw.job = JobProgress{Job{Job::Make{Process::SawPlanks}}, 0.999f};
    f.buildings = {saw};

    engine::MessageCursor<SimEvent> cursor;
    w.run_schedule(SimTick);
    // The clock ticked to 45000 first, so the regrown stump went on this tick.
    EXPECT_TRUE(w.resource<Factory>().stumps.empty());
    const auto seen = cursor.read(w);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(*seen[0], (SimEvent{SimEvent::BatchMade{4}}));
    EXPECT_EQ(w.resource<Store>().ledger.made, counts_from({{Item::Plank, 2}}));
}

// Neither bag reaches the default target of 30 alone, so the saw stays idle only if the bags of
// both entities are added up. A target of 31 leaves the count one plank short, and the batch
// starts.
TEST(RunFactory, MinersBagsCountTowardTheTargets) {
    engine::App app;
    app.add_plugin<SimPlugin>();
    engine::World& w = app.world();
    insert_world(w, 0);
    Building saw = fixtures::building(4, Kind::Sawmill, ground(20));
    saw.input = counts_from({{Item::Wood, 2}});
    w.resource_mut<Factory>().buildings = {saw};
    w.spawn_with(miner::Bag{counts_from({{Item::Plank, 20}})});
    w.spawn_with(miner::Bag{counts_from({{Item::Plank, 10}})});
    w.run_schedule(SimTick);
    EXPECT_FALSE(w.resource<Factory>().buildings[0].job.has_value());
    w.resource_mut<Factory>().orders[Process::SawPlanks] = Order{31, Priority::Normal};
    w.run_schedule(SimTick);
    EXPECT_TRUE(w.resource<Factory>().buildings[0].job.has_value());
}

}  // namespace
