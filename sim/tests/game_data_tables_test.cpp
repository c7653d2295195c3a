/*
 * Checks the game's data tables against values written out a second time, so a change to a table
 * has to be made here as well. The table tests walk their rows and ask one lookup function for
 * each column, with SCOPED_TRACE naming the row that failed. The remaining cases check answers
 * worked out from the tables: processes by kind, inputs at hand, known techs, orders, and the
 * price of a building on a given piece of ground.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sim/mine_sim/data/building_cost.hpp"
#include "sim/mine_sim/data/factory_queries.hpp"
#include "sim/mine_sim/data/kind_table.hpp"
#include "sim/mine_sim/data/process_table.hpp"
#include "sim/mine_sim/data/tech_table.hpp"
#include "sim/mine_sim/world/surface.hpp"
#include "sim/tests/factory_fixtures.hpp"

using namespace mine_sim;
using namespace mine_sim::data;
using fixtures::gallery;
using fixtures::ground;

namespace {

// The casts pin positions in the enumerations, so a member inserted ahead of one of these fails
// here. High has to compare lower than Normal, as sorting upward then puts it first.
TEST(GameData, EnumerationNamesInIndexOrder) {
    EXPECT_EQ(kind_name(Kind::Drill), "Drill");
    EXPECT_EQ(static_cast<int>(Kind::Drill), 6);
    EXPECT_EQ(process_name(Process::AssembleDrill), "AssembleDrill");
    EXPECT_EQ(static_cast<int>(Process::AssembleDrill), 7);
    EXPECT_EQ(tech_name(Tech::Railway), "Railway");
    EXPECT_EQ(static_cast<int>(Tech::SteamPower), 7);
    EXPECT_EQ(priority_name(Priority::Low), "Low");
    EXPECT_LT(Priority::High, Priority::Normal);
}

// The work point is half the width in each row, such as 2.5 for a width of 5. A kind with nullopt
// needs no tech.
TEST(GameData, KindTable) {
    struct Row { Kind kind; std::int32_t width; float point; float work; std::optional<Tech> tech; ItemCounts cost; };
    // The Drill building costs one Drill item, the product of AssembleDrill, so its materials are
    // paid for in that recipe.
    const Row rows[] = {
        {Kind::Sawmill, 6, 3.0f, 14.0f, std::nullopt, counts_from({{Item::Stone, 6}, {Item::Wood, 10}})},
        {Kind::Smelter, 5, 2.5f, 20.0f, Tech::Smelting, counts_from({{Item::Earth, 14}, {Item::Stone, 20}})},
        {Kind::Forge, 5, 2.5f, 20.0f, Tech::Forging,
         counts_from({{Item::Stone, 12}, {Item::Plank, 10}, {Item::IronBar, 4}})},
        {Kind::Workshop, 6, 3.0f, 24.0f, Tech::Mechanics,
         counts_from({{Item::Plank, 14}, {Item::IronBar, 6}, {Item::Fitting, 6}})},
        {Kind::Assembly, 7, 3.5f, 30.0f, Tech::Engineering,
         counts_from({{Item::Plank, 20}, {Item::Fitting, 8}, {Item::Gear, 4}})},
        {Kind::Lab, 5, 2.5f, 18.0f, std::nullopt, counts_from({{Item::Stone, 8}, {Item::Plank, 12}})},
        {Kind::Drill, 3, 1.5f, 12.0f, Tech::Drilling, counts_from({{Item::Drill, 1}})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(kind_name(r.kind));
        EXPECT_EQ(kind_width(r.kind), r.width);
        EXPECT_EQ(work_point(r.kind), r.point);
        EXPECT_EQ(build_work(r.kind), r.work);
        EXPECT_EQ(kind_tech(r.kind), r.tech);
        EXPECT_EQ(base_cost(r.kind), r.cost);
    }
}

// The target counts items, not batches: 30 planks at 2 a batch are 15 batches. The step tests rest
// on these numbers, for example on the 5 seconds of SawPlanks and the targets 10, 8 and 3 of the
// smelter.
TEST(GameData, ProcessTable) {
    struct Row {
        Process p; Kind kind; std::optional<Tech> tech; ItemCounts in; ItemAmount out; float seconds; std::uint32_t target;
    };
    const Row rows[] = {
        {Process::SawPlanks, Kind::Sawmill, std::nullopt, counts_from({{Item::Wood, 1}}), {Item::Plank, 2}, 5.0f, 30},
        {Process::SmeltIron, Kind::Smelter, Tech::Smelting, counts_from({{Item::Iron, 2}, {Item::Coal, 1}}),
         {Item::IronBar, 2}, 8.0f, 10},
        {Process::SmeltCopper, Kind::Smelter, Tech::Smelting, counts_from({{Item::Copper, 2}, {Item::Coal, 1}}),
         {Item::CopperBar, 2}, 8.0f, 8},
        {Process::MakeSteel, Kind::Smelter, Tech::Steelmaking, counts_from({{Item::IronBar, 2}, {Item::Coal, 2}}),
         {Item::Steel, 1}, 14.0f, 3},
        {Process::ForgeFittings, Kind::Forge, Tech::Forging, counts_from({{Item::IronBar, 1}}), {Item::Fitting, 2},
         6.0f, 10},
        {Process::ForgeBushings, Kind::Forge, Tech::Forging, counts_from({{Item::CopperBar, 1}}), {Item::Bushing, 1},
         6.0f, 4},
        {Process::CutGears, Kind::Workshop, Tech::Mechanics, counts_from({{Item::IronBar, 1}}), {Item::Gear, 1}, 7.0f,
         6},
        {Process::AssembleDrill, Kind::Assembly, Tech::Drilling,
         counts_from({{Item::Plank, 6}, {Item::Gear, 4}, {Item::Bushing, 2}, {Item::Steel, 2}, {Item::Fitting, 2}}),
         {Item::Drill, 1}, 40.0f, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(process_name(r.p));
        EXPECT_EQ(process_kind(r.p), r.kind);
        EXPECT_EQ(process_tech(r.p), r.tech);
        EXPECT_EQ(recipe_inputs(r.p), r.in);
        EXPECT_EQ(recipe_output(r.p), r.out);
        EXPECT_EQ(batch_seconds(r.p), r.seconds);
        EXPECT_EQ(default_target(r.p), r.target);
    }
}

// The quick lookups the factory makes every tick agree with the table they are drawn from.
TEST(GameData, ProcessesOfAKindAndTheirInputsAtHand) {
    // Order matters as well as content, because recipe order settles ties between wanted
    // processes. The expected list is therefore built by walking ALL_PROCESSES from the front.
    for (const Kind kind : ALL_KINDS) {
        std::vector<Process> expected;
        for (const Process p : ALL_PROCESSES)
            if (process_kind(p) == kind) expected.push_back(p);
        const auto got = processes_of(kind);
        EXPECT_EQ(std::vector<Process>(got.begin(), got.end()), expected) << kind_name(kind);
    }
    for (const Process p : ALL_PROCESSES) {
        SCOPED_TRACE(process_name(p));
        // Exactly one batch's worth is the boundary and must pass, as must three times that.
        // Nothing at hand may pass only for a recipe without inputs.
        const ItemCounts exact = recipe_inputs(p);
        EXPECT_TRUE(has_inputs(exact, p));
        EXPECT_TRUE(has_inputs(scale_counts(exact, 3), p));
        EXPECT_EQ(has_inputs(ItemCounts{}, p), counts_empty(exact));
        for (const Item item : ALL_ITEMS) {
            // An item the recipe does not use has nothing to take away. For the others, one
            // missing piece must fail even with the rest in full: SmeltIron is tried with 1 Iron
            // and 1 Coal, then with 2 Iron and no Coal.
            if (exact[item] == 0) continue;
            ItemCounts short_one = exact;
            short_one[item] -= 1;
            EXPECT_FALSE(has_inputs(short_one, p)) << item_name(item);
        }
    }
}

// Seconds and cost are for one round, not for the whole tech: Smelting takes 4 rounds of 10 s, so
// 40 s of lab time and 4 of each item. Prerequisites are compared in order too.
TEST(GameData, TechTable) {
    struct Row { Tech t; std::uint32_t rounds; float seconds; ItemCounts cost; std::vector<Tech> pre; };
    const Row rows[] = {
        {Tech::Carpentry, 3, 8.0f, counts_from({{Item::Plank, 2}}), {}},
        {Tech::Smelting, 4, 10.0f, counts_from({{Item::Plank, 1}, {Item::Copper, 1}, {Item::Coal, 1}}),
         {Tech::Carpentry}},
        {Tech::Forging, 4, 12.0f, counts_from({{Item::IronBar, 1}, {Item::CopperBar, 1}}), {Tech::Smelting}},
        {Tech::Mechanics, 6, 12.0f, counts_from({{Item::Fitting, 1}, {Item::Plank, 1}}), {Tech::Forging}},
        {Tech::Steelmaking, 4, 14.0f, counts_from({{Item::IronBar, 1}, {Item::Coal, 1}}), {Tech::Forging}},
        {Tech::Engineering, 4, 16.0f, counts_from({{Item::Gear, 1}, {Item::Plank, 1}}), {Tech::Mechanics}},
        {Tech::Drilling, 4, 20.0f, counts_from({{Item::Gear, 1}, {Item::Bushing, 1}}),
         {Tech::Engineering, Tech::Steelmaking}},
        {Tech::SteamPower, 1, 1.0f, {}, {Tech::Drilling}},
        {Tech::Hoist, 1, 1.0f, {}, {Tech::SteamPower, Tech::Carts}},
        {Tech::Carts, 1, 1.0f, {}, {Tech::Drilling}},
        {Tech::Railway, 1, 1.0f, {}, {Tech::Hoist}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(tech_name(r.t));
        EXPECT_EQ(rounds_needed(r.t), r.rounds);
        EXPECT_EQ(round_seconds(r.t), r.seconds);
        EXPECT_EQ(study_cost(r.t), r.cost);
        const auto pre = prerequisites(r.t);
        EXPECT_EQ(std::vector<Tech>(pre.begin(), pre.end()), r.pre);
        // A tech is startable exactly when its study costs something. The last four rows have an
        // empty cost, so they must be refused although they have a round and a time.
        EXPECT_EQ(tech_startable(r.t), r.cost != ItemCounts{});
    }
}

// No tech at all counts as known, which opens processes such as SawPlanks from the start. Without
// a stored order the default target applies with Normal priority; a stored one replaces both, and
// its target of 0 is kept, not read as unset.
TEST(GameData, KnownTechsAndOrders) {
    factory::Factory f;
    EXPECT_TRUE(is_known(f, std::nullopt));
    EXPECT_FALSE(is_known(f, Tech::Carpentry));
    f.known.insert(Tech::Carpentry);
    EXPECT_TRUE(is_known(f, Tech::Carpentry));
    EXPECT_EQ(order_for(f, Process::MakeSteel), (factory::Order{3, Priority::Normal}));
    f.orders[Process::MakeSteel] = factory::Order{0, Priority::Low};
    EXPECT_EQ(order_for(f, Process::MakeSteel), (factory::Order{0, Priority::Low}));
}

// A gallery place needs no filling, so level, side and position leave the price alone. On the
// ground rows count downward: a pad at row 2 lies below the surface at row 0 and is cut, not
// filled.
TEST(BuildingCost, GalleryAndFlatGroundCostTheBase) {
    const world::Terrain flat = fixtures::flat_terrain(0);
    EXPECT_EQ(building_cost(flat, Kind::Drill, gallery(0, 1, 5.0f)), counts_from({{Item::Drill, 1}}));
    EXPECT_EQ(building_cost(flat, Kind::Drill, gallery(3, 0, 12.5f)), counts_from({{Item::Drill, 1}}));
    EXPECT_EQ(building_cost(flat, Kind::Sawmill, ground(20, 0)), base_cost(Kind::Sawmill));
    // Cut ground (the surface above the pad) adds nothing.
    EXPECT_EQ(building_cost(flat, Kind::Lab, ground(20, 2)), base_cost(Kind::Lab));
}

// The pad takes 5 x 2 = 10 and each side 5.375, which makes 20.75. Rounding comes once, after the
// sum: rounding each column first would give 20 instead of 21. The base Earth of 14 then brings it
// to 35.
TEST(BuildingCost, FillingLowGroundAddsEarthToTheBase) {
    // Natural ground is flat at row 0 near the shaft. A smelter pad {0, 5} at row -2 fills
    // 2 rows over its 5 columns and 1.96875, 1.71875, 1.21875, 0.46875 rows in the four
    // blended columns on each side: 20.75, rounded to 21, on top of the base Earth 14.
    const world::Terrain t = world::new_terrain(42);
    EXPECT_EQ(building_cost(t, Kind::Smelter, ground(0, -2)), counts_from({{Item::Earth, 35}, {Item::Stone, 20}}));
    // One row deeper fills half as much again: 31.125, rounded to 31.
    EXPECT_EQ(building_cost(t, Kind::Smelter, ground(0, -3)), counts_from({{Item::Earth, 45}, {Item::Stone, 20}}));
    // Cut ground adds nothing.
    EXPECT_EQ(building_cost(t, Kind::Smelter, ground(0, 1)), base_cost(Kind::Smelter));
}

}  // namespace
