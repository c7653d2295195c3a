/*
 * Checks where a building may stand and which place the automatic searches pick. A table of cases
 * runs through check_site, each giving either an exact refusal text or the completed place, where
 * the pad row or gallery length is filled in by the check. Separate tests build stepped or lowered
 * ground for the slope and pad row rules. The last ones block columns or change the mine to see
 * which site find_ground_site and find_gallery_site settle on, and when they give up.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "sim/mine_sim/factory/placement.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/tests/factory_fixtures.hpp"

using namespace mine_sim;
using namespace mine_sim::factory;
using data::Kind;
using data::Tech;
using fixtures::gallery;
using fixtures::ground;

namespace {

// Level 0 is reached by the shaft (galleries 4 left, 5 right); level 1 is not reached yet.
mine::Mine test_mine() {
    mine::Mine m;
    m.shaft = 6;
    // A shaft at row 6 just reaches the floor at 6 but not the one at 12. The lengths 4 and 5 lie
    // on either side of the shortest gallery a drill accepts.
    m.levels = {mine::Level{6, {4, 5}}, mine::Level{12, {9, 9}}};
    return m;
}

// Given to the drill cases so that the research rule passes and the place rules are what decides.
const std::vector<Tech> ALL_STARTABLE{Tech::Carpentry, Tech::Smelting,    Tech::Forging, Tech::Mechanics,
                                      Tech::Steelmaking, Tech::Engineering, Tech::Drilling};

// One row of the table. `accepted` is compared only when `refusal` is empty, so refused rows leave
// it as {}.
struct PlacementCase {
    const char* name;
    std::vector<Tech> known;
    std::vector<Building> buildings;
    Kind kind;
    Place requested;
    std::string_view refusal;  // the exact text; empty: accepted as `accepted`
    Place accepted;
};

const Building SAWMILL_AT_40 = fixtures::building(1, Kind::Sawmill, ground(40));
// A drill still being built already claims its gallery, while one being salvaged gives it up.
// Ground buildings differ: a salvaged Sawmill still keeps its neighbours away.
const Building DRILL_SITE_RIGHT =
    fixtures::building(1, Kind::Drill, gallery(0, 1, 5.0f), Stage{Stage::Site{0.0f}});
const Building DRILL_SALVAGE_RIGHT = fixtures::building(1, Kind::Drill, gallery(0, 1, 5.0f), Stage{Stage::Salvage{}});

// Limits come in pairs, the last column allowed and the first refused. A Sawmill is 6 columns
// wide: at -19 it covers -19 to -14 and passes, at -18 it would reach -13, inside the settlement.
// One at 40 covers 40 to 45, so 46 must stay free and 47 is the next place. A Lab is 5 wide and
// fits on the other side at 34, leaving 39 free.
const PlacementCase CASES[] = {
    {"settlement_right_edge_free", {}, {}, Kind::Sawmill, ground(15, 7), {}, ground(15, 0)},
    {"settlement_right_edge_taken", {}, {}, Kind::Sawmill, ground(14), "Tu stojí banská osada", {}},
    {"settlement_left_edge_free", {}, {}, Kind::Sawmill, ground(-19), {}, ground(-19, 0)},
    {"settlement_left_edge_taken", {}, {}, Kind::Sawmill, ground(-18), "Tu stojí banská osada", {}},
    {"distance_right_edge_free", {}, {}, Kind::Sawmill, ground(134), {}, ground(134, 0)},
    {"distance_right_edge_far", {}, {}, Kind::Sawmill, ground(135), "Príliš ďaleko od bane", {}},
    {"distance_left_edge_free", {}, {}, Kind::Sawmill, ground(-140), {}, ground(-140, 0)},
    {"distance_left_edge_far", {}, {}, Kind::Sawmill, ground(-141), "Príliš ďaleko od bane", {}},
    {"neighbour_right_one_free_column", {}, {SAWMILL_AT_40}, Kind::Sawmill, ground(47), {}, ground(47, 0)},
    {"neighbour_right_touching", {}, {SAWMILL_AT_40}, Kind::Sawmill, ground(46), "Príliš blízko inej budovy", {}},
    {"neighbour_left_one_free_column", {}, {SAWMILL_AT_40}, Kind::Lab, ground(34), {}, ground(34, 0)},
    {"neighbour_left_touching", {}, {SAWMILL_AT_40}, Kind::Lab, ground(35), "Príliš blízko inej budovy", {}},
    {"neighbour_demolished_still_counts", {},
     {fixtures::building(1, Kind::Sawmill, ground(40), Stage{Stage::Salvage{}})}, Kind::Lab, ground(35), "Príliš blízko inej budovy",
     {}},
    {"research_missing_on_ground", {}, {}, Kind::Forge, ground(20), "Najprv treba výskum", {}},
    {"research_missing_before_place_rules", {}, {}, Kind::Forge, gallery(0, 1), "Najprv treba výskum", {}},
    {"ground_kind_in_gallery", {Tech::Forging}, {}, Kind::Forge, gallery(0, 1), "Budova patrí na povrch", {}},
    {"drill_research_missing", {}, {}, Kind::Drill, gallery(0, 1), "Najprv treba výskum", {}},
    {"drill_on_ground", ALL_STARTABLE, {}, Kind::Drill, ground(20), "Vŕtačka patrí na koniec chodby", {}},
    {"gallery_length_4_short", ALL_STARTABLE, {}, Kind::Drill, gallery(0, 0), "Chodba je ešte krátka", {}},
    {"gallery_length_5_accepted", ALL_STARTABLE, {}, Kind::Drill, gallery(0, 1, 2.0f), {}, gallery(0, 1, 5.0f)},
    {"level_not_reached", ALL_STARTABLE, {}, Kind::Drill, gallery(1, 1), "Tu nie je chodba", {}},
    {"level_missing", ALL_STARTABLE, {}, Kind::Drill, gallery(2, 1), "Tu nie je chodba", {}},
    {"side_outside_the_two", ALL_STARTABLE, {}, Kind::Drill, gallery(0, 2), "Tu nie je chodba", {}},
    {"second_drill_beside_a_site", ALL_STARTABLE, {DRILL_SITE_RIGHT}, Kind::Drill, gallery(0, 1), "Chodbu už razí iná vŕtačka", {}},
    {"second_drill_after_demolition", ALL_STARTABLE, {DRILL_SALVAGE_RIGHT}, Kind::Drill, gallery(0, 1), {},
     gallery(0, 1, 5.0f)},
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

// The whole place is compared, so an accepted row also proves that the requested pad row or length
// is replaced: row 7 becomes 0, and length 2 becomes the gallery's 5.
TEST_P(Placement, RefusesOrCompletesThePlace) {
    const PlacementCase& c = GetParam();
    Factory f = fixtures::knowing({});
    f.known.insert(c.known.begin(), c.known.end());
    f.buildings = c.buildings;
    const world::Terrain terrain = fixtures::flat_terrain();
    const SiteCheck check = check_site(f, terrain, test_mine(), c.kind, c.requested);
    if (c.refusal.empty()) {
        // An ASSERT, because the next line dereferences the place, which a refused check does not
        // have.
        ASSERT_TRUE(check.accepted()) << check.refusal;
        EXPECT_EQ(*check.place, c.accepted);
    } else {
        EXPECT_FALSE(check.accepted());
        EXPECT_EQ(check.refusal, c.refusal);
    }
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Placement, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The ground drops by `drop` rows from column 50 on; a Sawmill at 46 spans it.
SiteCheck sawmill_over_step(std::int32_t drop) {
    // The pads meet between columns 49 and 50, so the Sawmill has 46 to 49 on row 0 and 50 and 51
    // on row -drop.
    world::Terrain t = world::new_terrain(42);
    t.pads.push_back(world::Pad{-1000, 49, 0});
    t.pads.push_back(world::Pad{50, 1000, -drop});
    return check_site(Factory{}, t, test_mine(), Kind::Sawmill, ground(46));
}

TEST(Placement, SlopeOfFourRowsIsTheSteepestAllowed) {
    EXPECT_TRUE(sawmill_over_step(4).accepted());
    // One row more than the steepest slope, with everything else the same, so only the slope can
    // be the cause.
    const SiteCheck steep = sawmill_over_step(5);
    EXPECT_FALSE(steep.accepted());
    EXPECT_EQ(steep.refusal, "Príliš strmý svah");
}

TEST(Placement, PadRowJoinsANearNeighbourOrRoundsTheMean) {
    const world::Terrain low = fixtures::flat_terrain(-3);
    Factory f;
    // A neighbour within four free columns whose pad row is within 2 rows of the mean is joined.
    f.buildings = {fixtures::building(1, Kind::Sawmill, ground(40, -2))};
    // The Sawmill covers 40 to 45, so a Lab at 50 leaves 46 to 49 free. The mean -3 and the
    // neighbour's row -2 differ by 1, so the Lab takes -2.
    EXPECT_EQ(check_site(f, low, test_mine(), Kind::Lab, ground(50)).place, ground(50, -2));
    // The same on the left: the Lab covers 31 to 35 and leaves 36 to 39 free.
    EXPECT_EQ(check_site(f, low, test_mine(), Kind::Lab, ground(31)).place, ground(31, -2));
    // Five free columns away: its own mean.
    EXPECT_EQ(check_site(f, low, test_mine(), Kind::Lab, ground(51)).place, ground(51, -3));
    // Here the Lab covers 30 to 34, which leaves the five columns 35 to 39.
    EXPECT_EQ(check_site(f, low, test_mine(), Kind::Lab, ground(30)).place, ground(30, -3));
    // Within reach, but 2 rows apart: its own mean.
    f.buildings = {fixtures::building(1, Kind::Sawmill, ground(40, -1))};
    // The distance is again four columns, but rows -1 and -3 differ by 2, which is already too
    // much to join.
    EXPECT_EQ(check_site(f, low, test_mine(), Kind::Lab, ground(50)).place, ground(50, -3));
    // Never deeper than row 1.
    EXPECT_EQ(check_site(Factory{}, fixtures::flat_terrain(5), test_mine(), Kind::Lab, ground(60)).place,
              ground(60, 1));
}

TEST(Placement, GroundSiteSearchTriesRightThenLeftMovingOutward) {
    const world::Terrain flat = fixtures::flat_terrain();
    // Step i tries column 15 + i and then -19 - i, so on empty ground the first try wins.
    EXPECT_EQ(find_ground_site(Factory{}, flat, test_mine(), Kind::Sawmill), ground(15, 0));
    Factory f;
    f.buildings = {fixtures::building(1, Kind::Sawmill, ground(15))};
    // Right side blocked up to 21, so the left side's first column wins at i = 0.
    EXPECT_EQ(find_ground_site(f, flat, test_mine(), Kind::Sawmill), ground(-19, 0));
    // Nothing known: a smelter fits nowhere.
    EXPECT_EQ(find_ground_site(f, flat, test_mine(), Kind::Smelter), std::nullopt);
}

TEST(Placement, GroundSiteSearchEndsAfterTheHundredAndTenthColumnOnEachSide) {
    // Assembly blockers (width 7) keep a Sawmill off columns ox - 6 to ox + 7.
    const auto blocked = [](std::vector<std::int32_t> columns) {
        // The blockers go straight into the factory without check_site, so neither research nor
        // the distance between them matters.
        Factory f;
        std::uint32_t id = 1;
        for (const std::int32_t ox : columns) f.buildings.push_back(fixtures::building(id++, Kind::Assembly, ground(ox)));
        return f;
    };
    // Right 15..123 and left -127..-19 taken: the last pair of tries, 124 and then -128.
    std::vector<std::int32_t> columns{116, -121};
    // Each blocker shuts out 14 columns, so a step of 14 leaves no gap: 21 takes 15 to 28, 35
    // takes 29 to 42, and 105 ends at 112. The one at 116 takes 110 to 123 and leaves 124 as the
    // first free column.
    for (std::int32_t ox = 21; ox <= 105; ox += 14) columns.push_back(ox);
    for (std::int32_t ox = -107; ox <= -23; ox += 14) columns.push_back(ox);
    const world::Terrain flat = fixtures::flat_terrain();
    EXPECT_EQ(find_ground_site(blocked(columns), flat, test_mine(), Kind::Sawmill), ground(124, 0));
    columns.push_back(130);  // takes 124 to 137
    EXPECT_EQ(find_ground_site(blocked(columns), flat, test_mine(), Kind::Sawmill), ground(-128, 0));
    columns.push_back(-134);  // takes -140 to -127
    // Both tries of the last step, i = 109, are now refused, so the search ends with nothing.
    EXPECT_EQ(find_ground_site(blocked(columns), flat, test_mine(), Kind::Sawmill), std::nullopt);
}

TEST(Placement, GallerySiteSearchTakesTheLastAcceptedPlace) {
    const world::Terrain flat = fixtures::flat_terrain();
    mine::Mine m = test_mine();
    EXPECT_EQ(find_gallery_site(Factory{}, flat, m), std::nullopt);  // Drilling unknown
    Factory f;
    f.known.insert(ALL_STARTABLE.begin(), ALL_STARTABLE.end());
    // Only level 0 is reached and its left gallery is too short, so the right one is the sole
    // candidate.
    EXPECT_EQ(find_gallery_site(f, flat, m), gallery(0, 1, 5.0f));
    m.shaft = 12;  // the shaft reaches level 1
    // Three galleries now pass: level 0 right and both sides of level 1. The last one in level and
    // side order wins, with its length of 9.
    EXPECT_EQ(find_gallery_site(f, flat, m), gallery(1, 1, 9.0f));
    // Length 4 is one short of what a drill needs, so no gallery is left.
    m.levels[0].len = {4, 4};
    m.levels[1].len = {4, 4};
    EXPECT_EQ(find_gallery_site(f, flat, m), std::nullopt);
}

}  // namespace
