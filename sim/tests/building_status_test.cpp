/*
 * Checks the status derived for a building from its job, its input and output, the research queue
 * and the item counts passed in. Each case builds one building in a fresh Factory and compares the
 * text of its status. The rows also fix the order of the rules: a running job comes before a full
 * output, and a full output before targets and missing items.
 */
#include <gtest/gtest.h>

#include "sim/mine_sim/factory/status.hpp"
#include "sim/tests/factory_fixtures.hpp"

using namespace mine_sim;
using namespace mine_sim::factory;
using data::Kind;
using data::Process;
using data::Tech;
using fixtures::gallery;
using fixtures::ground;

namespace {

Status waiting(Item item) { return Status{Status::Waiting{item}}; }
const Status WORKING{Status::Working{}};
const Status FULL{Status::Full{}};
const Status SATISFIED{Status::Satisfied{}};
const Status NO_RESEARCH{Status::NoResearch{}};

// Most limits are tested from both sides: 29 planks leave the Sawmill wanting wood, 30 satisfy it,
// and a Lab studying Carpentry needs 2 planks, not 1. With Smelting queued and nothing delivered,
// the Lab names Coal, the first missing item in item order.
TEST(BuildingStatus, Cases) {
    struct Case {
        const char* name;
        Kind kind;
        ItemCounts input;
        ItemCounts output;
        bool has_job;
        std::deque<Tech> queue;
        ItemCounts counts;
        Status want;
    };
    const Case cases[] = {
        {"drill_travelling", Kind::Drill, {}, counts_from({{Item::Stone, 2}}), false, {}, {}, WORKING},
        {"drill_full", Kind::Drill, {}, counts_from({{Item::Stone, 28}}), false, {}, {}, FULL},
        {"drill_full_but_boring", Kind::Drill, {}, counts_from({{Item::Stone, 30}}), true, {}, {}, WORKING},
        {"lab_no_queue", Kind::Lab, counts_from({{Item::Plank, 9}}), {}, false, {}, {}, NO_RESEARCH},
        {"lab_one_plank", Kind::Lab, counts_from({{Item::Plank, 1}}), {}, false, {Tech::Carpentry}, {},
         waiting(Item::Plank)},
        {"lab_two_planks", Kind::Lab, counts_from({{Item::Plank, 2}}), {}, false, {Tech::Carpentry}, {}, WORKING},
        {"lab_first_missing_in_item_order", Kind::Lab, {}, {}, false, {Tech::Smelting}, {}, waiting(Item::Coal)},
        {"sawmill_at_target", Kind::Sawmill, {}, {}, false, {}, counts_from({{Item::Plank, 30}}), SATISFIED},
        {"sawmill_without_wood", Kind::Sawmill, {}, {}, false, {}, counts_from({{Item::Plank, 29}}),
         waiting(Item::Wood)},
        {"sawmill_with_wood", Kind::Sawmill, counts_from({{Item::Wood, 1}}), {}, false, {}, {}, WORKING},
        {"full_before_anything_else", Kind::Sawmill, {}, counts_from({{Item::Plank, 12}}), false, {},
         counts_from({{Item::Plank, 30}}), FULL},
        {"smelter_nothing_known", Kind::Smelter, {}, {}, false, {}, {}, SATISFIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Factory f;
        f.queue = c.queue;
        // A drill needs a gallery place, while the other kinds in the table stand on the ground.
        Building b = fixtures::building(1, c.kind, c.kind == Kind::Drill ? gallery(0, 1, 5.0f) : ground(20));
        b.input = c.input;
        b.output = c.output;
        if (c.has_job) b.job = JobProgress{Job{Job::Bore{}}, 0.5f};
        // Comparing the texts makes a failure readable, and the text includes the awaited item, so
        // Waiting(Coal) and Waiting(Iron) still differ.
        EXPECT_EQ(status_text(building_status(f, b, c.counts)), status_text(c.want));
    }
}

TEST(BuildingStatus, OnlyTheFirstWantedProcessIsExamined) {
    Factory f = fixtures::knowing({Tech::Smelting});
    Building smelter = fixtures::building(1, Kind::Smelter, ground(20));
    // Iron comes first among the wanted processes and lacks its ore, so the smelter waits for Iron
    // although a copper batch could start.
    smelter.input = counts_from({{Item::Copper, 2}, {Item::Coal, 1}});  // enough for copper, not iron
    EXPECT_EQ(building_status(f, smelter, ItemCounts{}), waiting(Item::Iron));
    // A site is judged like an idle building of its kind.
    smelter.stage = Stage{Stage::Site{0.2f}};
    EXPECT_EQ(building_status(f, smelter, ItemCounts{}), waiting(Item::Iron));
}

TEST(BuildingStatus, TextForms) {
    EXPECT_EQ(status_text(waiting(Item::Coal)), "Waiting(Coal)");
    // The item must show in the text, or the table above could not tell one wait from another.
    EXPECT_NE(status_text(waiting(Item::Coal)), status_text(waiting(Item::Iron)));
    EXPECT_EQ(status_text(NO_RESEARCH), "NoResearch");
    EXPECT_EQ(status_text(WORKING), "Working");
    EXPECT_EQ(status_text(FULL), "Full");
    EXPECT_EQ(status_text(SATISFIED), "Satisfied");
}

}  // namespace
