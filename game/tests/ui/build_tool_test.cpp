// The build tool: the ghost and its label, clicks, and the command-line choices.
#include <gtest/gtest.h>

#include "game/korvalde/ui/colors.hpp"
#include "game/korvalde/ui/format.hpp"
#include "game/korvalde/view/draw_order.hpp"
#include "game/tests/ui/tool_world.hpp"
#include "sim/mine_sim/data/building_cost.hpp"
#include "sim/mine_sim/factory/placement.hpp"
#include "sim/mine_sim/factory/refusals.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/store.hpp"

namespace {

using namespace ui_test;
using engine::Vec2;
using korvalde::ui::tools::PanelTab;
using mine_sim::data::Kind;
using mine_sim::data::Tech;
using mine_sim::factory::Place;

// The numbers that the tools keep in selected for these two kinds; place_option returns the same
// ones for their names.
constexpr std::uint8_t SAWMILL = 0;
constexpr std::uint8_t DRILL = 6;

// Panel words must match in case. Anything else has to be a building id: digits with at most one
// plus before them, no spaces, and no more than 4294967295, the top of 32 bits.
TEST(BuildToolOptions, PanelAndPlaceWords) {
    const struct {
        const char* text;
        std::optional<PanelTab> tab;
    } panels[] = {{"build", PanelTab::build()},
                  {"production", PanelTab::production()},
                  {"research", PanelTab::research()},
                  {"logistics", PanelTab::logistics()},
                  {"Build", std::nullopt},
                  {"12", PanelTab::inspect(12)},
                  {"+7", PanelTab::inspect(7)},
                  {"4294967295", PanelTab::inspect(4294967295u)},
                  {"4294967296", std::nullopt},
                  {"", std::nullopt},
                  {"+", std::nullopt},
                  {"-1", std::nullopt},
                  {"++1", std::nullopt},
                  {"1x", std::nullopt},
                  {" 1", std::nullopt}};
    for (const auto& p : panels) EXPECT_EQ(tools::panel_option(p.text), p.tab) << p.text;
    EXPECT_EQ(tools::place_option("Sawmill"), SAWMILL);
    EXPECT_EQ(tools::place_option("Drill"), DRILL);
    // An unknown name gives the same result as no name, so a misspelt option starts with nothing
    // in hand.
    EXPECT_EQ(tools::place_option("sawmill"), tools::NO_KIND);
    EXPECT_EQ(tools::place_option(""), tools::NO_KIND);
}

TEST(BuildToolOptions, StartUpSetsTheToolsFromTheCommandLine) {
    korvalde::LaunchOptions options;
    // A place option fixes the pointer even when its name is unknown. The spot is the middle of
    // the 1440 by 860 window: 720 and 430.
    options.place = "Nonsense";
    options.panel = "logistics";
    ToolWorld w(options);
    EXPECT_EQ(w.tools().selected, tools::NO_KIND);  // holds nothing, but the pointer is fixed
    EXPECT_EQ(w.tools().cursor, (Vec2{720.0f, 430.0f}));
    EXPECT_EQ(w.tools().tab, PanelTab::logistics());
    // No frame has run yet, so the ghost and its label must start out hidden.
    EXPECT_FALSE(w.ghost_shown());
    EXPECT_EQ(w.label_node().display, engine::ui::Display::None);
    ToolWorld plain;
    EXPECT_EQ(plain.tools().cursor, std::nullopt);
    EXPECT_EQ(plain.tools().tab, std::nullopt);
}

TEST(BuildTool, SawmillAtTheWindowCentreStandsOnTheSettlement) {
    korvalde::LaunchOptions options;
    options.place = "Sawmill";
    ToolWorld w(options);
    w.frame();
    EXPECT_EQ(w.tools().selected, SAWMILL);
    EXPECT_TRUE(w.ghost_shown());
    // The ghost's position is its left edge: the picture is 200 wide and starts at -100, so it is
    // centred on x 0.
    EXPECT_EQ(w.ghost_at(), (engine::Vec3{-100.0f, -4.0f, korvalde::view::z::BUILD_GHOST}));
    // A refused place still shows the ghost, in another colour, and the label gives the reason.
    EXPECT_EQ(w.sprite().color, tools::GHOST_REFUSED);
    EXPECT_EQ(w.sprite().rect, (engine::Rect{{0, 0}, {200, 128}}));
    EXPECT_FALSE(w.sprite().flip_x);
    EXPECT_EQ(w.label_string(), "Tu stojí banská osada");
    EXPECT_EQ(w.world.get<engine::ui::TextColor>(w.label_text())->color, korvalde::ui::WARN_COLOR);
    EXPECT_EQ(w.label_node().display, engine::ui::Display::Flex);
    // The label's corner is 18 pixels right of and below the pointer: 720 + 18 = 738 and 430 + 18
    // = 448.
    EXPECT_EQ(w.label_node().left, engine::ui::px(738));
    EXPECT_EQ(w.label_node().top, engine::ui::px(448));
}

// A sawmill held over a place the simulation accepts.
struct SawmillAtASite : ToolWorld {
    Place site;
    SawmillAtASite() {
        // The result is used without a check, so this fixture needs a world that has room for a
        // sawmill.
        site = *mine_sim::factory::find_ground_site(world.resource<mine_sim::factory::Factory>(),
                                                    world.resource<mine_sim::world::Terrain>(),
                                                    world.resource<mine_sim::mine::Mine>(), Kind::Sawmill);
        tools().selected = SAWMILL;
        // Three tiles of 32 pixels right of the site's first tile, the pointer position that leads
        // the tool back to this very site.
        point_at({(static_cast<float>(std::get<Place::Ground>(site.value).x) + 3.0f) * 32.0f, 0.0f});
    }
    // Press and release each run a frame of their own, so the tool sees them one after the other.
    void press() {
        mouse().press(MouseButton::Left);
        frame();
    }
    void release(Vec2 shift = {}) {
        // The pointer moves before the button goes up, so the release is judged at the shifted
        // place. The cursor must already be set, which the constructor does.
        tools().cursor = *tools().cursor + shift;
        mouse().release(MouseButton::Left);
        frame();
    }
};

TEST(BuildTool, AnAcceptedPlaceShowsWhatTheBuildingWaitsFor) {
    SawmillAtASite w;
    // A new world has enough in store for a sawmill, so the stock is emptied to make the building
    // wait.
    w.world.resource_mut<mine_sim::Store>().stock = {};
    w.frame();
    // Missing material does not refuse a place; it only changes what the label says.
    EXPECT_EQ(w.sprite().color, tools::GHOST_OK);
    const auto& ground = std::get<Place::Ground>(w.site.value);
    // Rows count downwards while the view's y grows upwards, hence the minus sign. The extra 4 is
    // the same drop as on row 0, where the ghost stands at -4.
    EXPECT_EQ(w.ghost_at().y, -32.0f * static_cast<float>(ground.y) - 4.0f);
    const auto cost = mine_sim::data::building_cost(w.world.resource<mine_sim::world::Terrain>(), Kind::Sawmill, w.site);
    EXPECT_EQ(w.label_string(), "Píla: stavba počká na " + korvalde::ui::join(korvalde::ui::format_amounts(cost), ", "));
    EXPECT_EQ(w.world.get<engine::ui::TextColor>(w.label_text())->color, korvalde::ui::TEXT_COLOR);
    auto& stock = w.world.resource_mut<mine_sim::Store>().stock;
    // More than a sawmill costs of everything, so nothing is left to wait for.
    for (auto& n : stock.counts) n = 1000;
    w.frame();
    EXPECT_EQ(w.label_string(), "Píla: materiál je na sklade");
}

TEST(BuildTool, AClickIsAPressAndReleaseCloserThanFivePixels) {
    const struct {
        Vec2 shift;
        bool builds;
    } cases[] = {{{4.9f, 0.0f}, true}, {{5.0f, 0.0f}, false}, {{3.0f, 4.0f}, false}, {{0.0f, -4.9f}, true}};
    // The distance is measured in a straight line and must be below 5: a shift of 3 and 4 gives
    // exactly 5 and counts as a drag, while 4.9 along one axis is still a click.
    for (const auto& c : cases) {
        SawmillAtASite w;
        w.press();
        w.release(c.shift);
        EXPECT_EQ(w.sites(), c.builds ? 1u : 0u) << c.shift.x << "," << c.shift.y;
        // Building empties the hand, but a drag leaves the sawmill in it for another try.
        EXPECT_EQ(w.tools().selected, c.builds ? tools::NO_KIND : SAWMILL);
        if (c.builds) {
            const auto& b = w.factory().buildings.front();
            EXPECT_EQ(b.kind, Kind::Sawmill);
            // The building goes to the site found at first; a shift of a few pixels does not move
            // it.
            EXPECT_EQ(b.place, w.site);
        }
    }
}

TEST(BuildTool, OnlyAPressOverTheWorldCanClick) {
    {
        SawmillAtASite w;
        // The press starts over the interface, so the release over the world builds nothing.
        w.hover_ui(true);
        w.press();
        EXPECT_FALSE(w.ghost_shown());  // over the interface: hidden, but checked
        EXPECT_EQ(w.label_node().display, engine::ui::Display::None);
        // The place is still judged and the text kept up to date while the label is hidden.
        EXPECT_EQ(w.label_string(), "Píla: materiál je na sklade");
        w.hover_ui(false);
        w.release();
        EXPECT_EQ(w.sites(), 0u);
        EXPECT_TRUE(w.ghost_shown());
    }
    {
        SawmillAtASite w;
        w.press();
        // The other way round it does build: where the press began decides, not where the button
        // goes up.
        w.hover_ui(true);
        w.release({1.0f, 1.0f});
        EXPECT_EQ(w.sites(), 1u);
    }
}

TEST(BuildTool, RightClickDropsTheKindAndEndsTheFrame) {
    SawmillAtASite w;
    w.frame();
    w.press();
    // The right press and the left release fall in the same frame, and the right button wins:
    // nothing is built although the pointer did not move.
    w.mouse().press(MouseButton::Right);
    w.release();
    EXPECT_EQ(w.sites(), 0u);
    EXPECT_EQ(w.tools().selected, tools::NO_KIND);
    EXPECT_TRUE(w.ghost_shown());  // hidden from the next frame on
    w.frame();
    EXPECT_FALSE(w.ghost_shown());
    EXPECT_EQ(w.label_node().display, engine::ui::Display::None);
}

TEST(BuildTool, LeftShiftKeepsTheKindInHand) {
    const struct {
        KeyCode key;
        std::uint8_t held_after;
    } cases[] = {{KeyCode::ShiftLeft, SAWMILL}, {KeyCode::ShiftRight, tools::NO_KIND}};
    for (const auto& c : cases) {
        SawmillAtASite w;
        w.keys().press(c.key);
        w.press();
        // Pressed again for the second frame, because the building is placed on release and that
        // is when the tool decides whether to keep the kind.
        w.keys().press(c.key);
        w.release();
        EXPECT_EQ(w.sites(), 1u);
        EXPECT_EQ(w.tools().selected, c.held_after) << static_cast<int>(c.key);
    }
}

TEST(BuildTool, DrillTakesTheGalleryOnThePointersSide) {
    ToolWorld w;
    w.factory().known.insert(Tech::Drilling);
    w.tools().selected = DRILL;
    // A new world's first level: floor 6, galleries 7 left and 10 right.
    const auto& level = w.world.resource<mine_sim::mine::Mine>().levels.at(0);
    ASSERT_EQ(level.floor, 6);
    const struct {
        float x;
        bool flip;
        float ghost_x;
    } cases[] = {{32.0f, true, -7.0f * 32.0f}, {32.5f, false, 12.0f * 32.0f - 112.0f}, {-400.0f, true, -224.0f}};
    // x 32 still belongs to the left gallery and 32.5 to the right one. The left gallery ends at
    // -7 * 32 = -224. The right one starts two tiles in, so it ends at (2 + 10) * 32 = 384, and
    // the drill, 112 wide, starts at 272. A pointer at -400, beyond the end, still gives -224.
    for (const auto& c : cases) {
        w.point_at({c.x, -200.0f});
        w.frame();
        EXPECT_EQ(w.sprite().flip_x, c.flip) << c.x;
        // The height follows the level and not the pointer: floor 6 gives -6 * 32 = -192, though
        // the pointer is at -200.
        EXPECT_EQ(w.ghost_at(), (engine::Vec3{c.ghost_x, -192.0f, korvalde::view::z::BUILD_GHOST})) << c.x;
        EXPECT_EQ(w.sprite().color, tools::GHOST_OK);
        EXPECT_EQ(w.label_string(), "Mechanická vŕtačka: stavba počká na 1× Vŕtačka");
    }
    // A gallery still short: the ghost at its end, refused.
    w.world.resource_mut<mine_sim::mine::Mine>().levels[0].len = {3, 4};
    w.point_at({200.0f, -200.0f});
    w.frame();
    // With a right gallery of 4 tiles the end is at (2 + 4) * 32 = 192, so the ghost starts at 192
    // - 112 = 80.
    EXPECT_EQ(w.ghost_at().x, 6.0f * 32.0f - 112.0f);
    EXPECT_EQ(w.sprite().color, tools::GHOST_REFUSED);
    EXPECT_EQ(w.label_string(), "Chodba je ešte krátka");
}

TEST(BuildTool, ADrillInAMineWithoutLevelsHasNoGhost) {
    ToolWorld w;
    w.factory().known.insert(Tech::Drilling);
    // Without levels there is no gallery to put the ghost in, so it is hidden, unlike at a refused
    // place; the label still says why.
    w.world.resource_mut<mine_sim::mine::Mine>().levels.clear();
    w.tools().selected = DRILL;
    w.point_at({100.0f, -100.0f});
    w.frame();
    EXPECT_FALSE(w.ghost_shown());
    EXPECT_EQ(w.label_string(), "Tu nie je chodba");
    EXPECT_EQ(w.label_node().display, engine::ui::Display::Flex);
    w.mouse().press(MouseButton::Left);
    w.frame();
    w.mouse().release(MouseButton::Left);
    w.frame();
    EXPECT_EQ(w.sites(), 0u);
    // The click places nothing, so the drill stays in hand.
    EXPECT_EQ(w.tools().selected, DRILL);
}

TEST(BuildTool, NearestLevelTakesTheUpperOnATie) {
    using mine_sim::mine::Level;
    // Distances are taken to the row above each floor, 5 and 9 here. Depth 7.0 is 2 from both and
    // goes to the upper level; 7.1 is 2.1 from one and 1.9 from the other and goes to the lower.
    const std::vector<Level> levels{{6, {7, 10}}, {10, {5, 5}}};
    EXPECT_EQ(tools::nearest_level(levels, 7.0f), 0u);  // 2 rows from either floor's gallery
    EXPECT_EQ(tools::nearest_level(levels, 7.1f), 1u);
    EXPECT_EQ(tools::nearest_level(levels, -50.0f), 0u);
    EXPECT_EQ(tools::nearest_level(levels, 400.0f), 1u);
    // An empty list also gives 0, so a caller must check that there is a level before using the
    // index.
    EXPECT_EQ(tools::nearest_level({}, 3.0f), 0u);
}

TEST(BuildTool, TheLabelStaysInsideTheWindow) {
    const struct {
        Vec2 pointer, window;
        float scale;
        Vec2 corner;
    } cases[] = {
        {{100, 100}, {1440, 860}, 1.0f, {118, 118}},
        {{1430, 850}, {1440, 860}, 1.0f, {1110, 820}},
        {{1430, 850}, {1440, 860}, 1.5f, {630, 860.0f / 1.5f - 40.0f}},
        {{200, 10}, {300, 200}, 1.0f, {0, 28}},
    };
    // The corner is the pointer plus 18, held back so that 330 by 40 still fits: 1440 - 330 = 1110
    // and 860 - 40 = 820. At scale 1.5 the window is 960 wide in interface units, which gives 630.
    // A window 300 wide would give -30, so the left edge stops at 0.
    for (const auto& c : cases) {
        const Vec2 at = tools::label_position(c.pointer, c.window, c.scale);
        EXPECT_FLOAT_EQ(at.x, c.corner.x) << c.pointer.x;
        EXPECT_FLOAT_EQ(at.y, c.corner.y) << c.pointer.y;
    }
    SawmillAtASite w;
    // The same second case through a whole frame, to show that the label node gets the computed
    // corner.
    w.tools().cursor = Vec2{1430.0f, 850.0f};
    w.frame();
    EXPECT_EQ(w.label_node().left, engine::ui::px(1110));
    EXPECT_EQ(w.label_node().top, engine::ui::px(820));
}

TEST(BuildTool, WithNothingHeldAClickInspects) {
    ToolWorld w;
    auto& factory = w.factory();
    const auto add = [&](std::uint32_t id, std::int32_t x, mine_sim::factory::Stage stage) {
        mine_sim::factory::Building b;
        b.id = id;
        b.kind = Kind::Sawmill;
        b.place = Place{Place::Ground{x, 0}};
        b.stage = stage;
        factory.buildings.push_back(b);
    };
    add(4, 30, mine_sim::factory::Stage{mine_sim::factory::Stage::Salvage{}});
    add(5, 32, mine_sim::factory::Stage{mine_sim::factory::Stage::Site{0.2f}});  // overlaps the first
    // Both frames use the same spot, so the pointer has not moved and this counts as a click.
    const auto click_at = [&](Vec2 at) {
        w.point_at(at);
        w.mouse().press(MouseButton::Left);
        w.frame();
        w.mouse().release(MouseButton::Left);
        w.frame();
    };
    const auto rect = [&](std::size_t i) {
        return korvalde::view::works::building_rect(factory.buildings[i], w.world.resource<mine_sim::world::Terrain>(),
                                                    w.world.resource<mine_sim::mine::Mine>());
    };
    const engine::Rect first = rect(0), second = rect(1);
    // Guards the setup: the two buildings must really overlap, or the next click would not test
    // which one is chosen.
    ASSERT_LT(second.min.x, first.max.x);
    // One pixel below the larger of the two upper bounds, so the height lies within both
    // rectangles.
    const float y = std::max(first.min.y, second.min.y) + 1.0f;
    click_at({second.min.x + 1.0f, y});  // inside both: the first in factory order
    EXPECT_EQ(w.tools().tab, PanelTab::inspect(4));
    // The far corner itself counts as inside, so the edges belong to the building.
    click_at({second.max.x, second.max.y});  // only the second, on its corner
    EXPECT_EQ(w.tools().tab, PanelTab::inspect(5));
    click_at({-2000.0f, 20.0f});  // empty ground closes an Inspect view
    EXPECT_EQ(w.tools().tab, std::nullopt);
    w.tools().tab = PanelTab::build();
    click_at({-2000.0f, 20.0f});  // and leaves the others open
    EXPECT_EQ(w.tools().tab, PanelTab::build());
    EXPECT_FALSE(w.ghost_shown());
}

TEST(BuildTool, WithoutAPointerNothingShows) {
    SawmillAtASite w;
    w.frame();
    EXPECT_TRUE(w.ghost_shown());
    // The tools' own cursor goes before the window's; once it is reset, the window's position is
    // used.
    w.tools().cursor.reset();  // and the real cursor is outside the window
    w.frame();
    EXPECT_FALSE(w.ghost_shown());
    EXPECT_EQ(w.label_node().display, engine::ui::Display::None);
    // The window is 1440 wide, so x 1440 is just outside and 1439 is the last column that counts.
    w.world.resource_mut<engine::platform::Window>().cursor_position = Vec2{1440.0f, 10.0f};
    w.frame();
    EXPECT_FALSE(w.ghost_shown());
    w.world.resource_mut<engine::platform::Window>().cursor_position = Vec2{1439.0f, 10.0f};
    w.frame();
    EXPECT_TRUE(w.ghost_shown());
}

}  // namespace
