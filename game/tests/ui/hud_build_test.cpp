// The HUD's three trees as they stand after start-up.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/button.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/image_node.hpp"
#include "engine/ui/pointer.hpp"
#include "game/korvalde/ui/colors.hpp"
#include "game/korvalde/ui/fonts.hpp"
#include "game/korvalde/ui/hud.hpp"
#include "game/korvalde/ui/tools/build_tool.hpp"
#include "game/korvalde/ui/tools/notice.hpp"
#include "game/tests/ui/ui_fixture.hpp"

namespace {

using namespace korvalde::ui;
using engine::Entity;
using engine::ui::Display;
using ui_test::UiGame;

TEST(HudBuild, PanelsShowAsTheLaunchFlagsSay) {
    const struct {
        std::vector<std::string_view> args;
        Display settings, debug;
    } cases[] = {{{"--seed", "1"}, Display::None, Display::None},
                 {{"--seed", "1", "--settings"}, Display::Flex, Display::None},
                 {{"--seed", "1", "--debug"}, Display::None, Display::Flex}};
    for (const auto& c : cases) {
        // The flags go in when the game is built, so each case needs a game of its own.
        UiGame game(c.args);
        game.frame();
        EXPECT_EQ(game.display(game.only<SettingsPanel>()), c.settings);
        EXPECT_EQ(game.display(game.only<DebugPanel>()), c.debug);
        EXPECT_EQ(game.display(game.only<StockPanel>()), Display::Flex);
        // The message is evaluated only when the check fails, and then the list has a front
        // element.
        EXPECT_TRUE(game.errors().empty()) << game.errors().front();
    }
}

TEST(HudBuild, StockRowsStartHiddenWithZero) {
    UiGame game;
    // Startup only: the refresh has not run.
    game.world().add_systems(engine::PostStartup, engine::system("look", [](engine::World& w) {
        std::size_t rows = 0;
        for (auto [e, row, node] : w.query<const StockRow, const engine::ui::Node>()) {
            EXPECT_EQ(node.display, Display::None);
            ++rows;
        }
        // Counting the rows keeps the loop from passing on an empty query.
        EXPECT_EQ(rows, 17u);
        for (auto [e, t, text] : w.query<const StockText, const engine::ui::Text>()) EXPECT_EQ(text.value, "0");
    }));
    game.frame();
}

TEST(HudBuild, FontsAndTextStyles) {
    UiGame game;
    game.frame();
    const auto& fonts = game.world().resource<UiFonts>();
    EXPECT_NE(fonts.regular, fonts.bold);
    const struct {
        Fact fact;
        bool bold;
        float size;
        Color color;
    } styles[] = {{Fact::Miners, true, 16, TEXT_COLOR},     {Fact::TimeOfDay, true, 13, TEXT_COLOR},
                  {Fact::SaveNote, false, 12, WARN_COLOR},  {Fact::DebugText, false, 12, TEXT_COLOR},
                  {Fact::Restart, true, 13, TEXT_COLOR},    {Fact::Seed, true, 13, TEXT_COLOR}};
    for (const auto& s : styles) {
        std::size_t found = 0;
        for (auto [e, fact, font, color] :
             game.world().query<const Fact, const engine::ui::TextFont, const engine::ui::TextColor>()) {
            if (fact != s.fact) continue;
            ++found;
            EXPECT_EQ(font.font, s.bold ? fonts.bold : fonts.regular);
            EXPECT_EQ(font.size, s.size);
            EXPECT_EQ(color.color, s.color);
        }
        // Exactly one text carries the fact. With none, the loop would skip its checks and the
        // style would pass unseen.
        EXPECT_EQ(found, 1u) << static_cast<int>(s.fact);
    }
    std::size_t facts = 0;
    for (auto item : game.world().query<const Fact>()) {
        static_cast<void>(item);
        ++facts;
    }
    // The six facts above are a sample; this count covers the rest, so adding or removing a fact
    // text in the HUD means changing it here.
    EXPECT_EQ(facts, 11u);
}

TEST(HudBuild, OnlyTheVisibleBoxesTakeThePointer) {
    UiGame game;
    game.frame();
    game.frame();
    const auto hovered_at = [&](engine::Vec2 at) {
        game.move_to(at);
        game.frame();
        return game.world().resource<engine::ui::HoverMap>().hovered.at(engine::ui::PointerId::mouse());
    };
    const auto& stock = game.computed(game.only<StockPanel>());
    const Entity root = game.world().get<engine::Parent>(game.only<StockPanel>())->entity;
    const auto& tree = game.computed(root);
    // The facts box is wider than the stock panel: the root's box right of the stock panel,
    // and the save line below it, are not there for the pointer.
    ASSERT_GT(tree.width, stock.x + stock.width + 10.0f - tree.x);
    // The assertion above puts the root's right edge more than 10 past the stock panel, so a point
    // 5 past it lies within the root's width. An empty result therefore shows that the root itself
    // is passed over.
    EXPECT_TRUE(hovered_at({stock.x + stock.width + 5.0f, stock.center_y()}).empty());
    EXPECT_TRUE(hovered_at({stock.center_x(), stock.y + stock.height + 8.0f}).empty());
    // The panel's own centre must hover something; otherwise the empty results above would prove
    // nothing.
    EXPECT_FALSE(hovered_at({stock.center_x(), stock.center_y()}).empty());
    // Right of the speed bar and left of the settings panel (hidden) is the world.
    const auto& bar = game.computed(game.world().get<engine::Parent>(game.only<GearButton>())->entity);
    EXPECT_TRUE(hovered_at({bar.x - 20.0f, bar.center_y() + 40.0f}).empty());
    EXPECT_FALSE(hovered_at({bar.center_x(), bar.center_y()}).empty());
}

TEST(HudBuild, HelpTextAndStartUpOrder) {
    UiGame game;
    game.frame();
    std::size_t found = 0;
    for (auto [e, text] : game.world().query<const engine::ui::Text>()) {
        // rfind with position 0 can match at the very start alone, so this tests for a prefix
        // without searching the whole text.
        if (text.value.rfind("Posun:", 0) != 0) continue;
        ++found;
        // size() counts bytes, and accented letters take more than one in UTF-8, so this is not
        // the number of letters shown.
        EXPECT_EQ(text.value.size(), 189u);
        EXPECT_EQ(std::count(text.value.begin(), text.value.end(), '\n'), 4);
        EXPECT_EQ(text.value.substr(text.value.rfind('\n') + 1), "Pauza: medzerník, rýchlosť: 1 až 3");
    }
    EXPECT_EQ(found, 1u);
    // The HUD, then the panels, then the tools' nodes: later roots stack above earlier ones.
    const auto order = game.world().schedule(engine::Startup).order();
    // Gives a name's index in the start-up order, or order.size() for a name that is not there.
    const auto at = [&](std::string_view name) { return std::find(order.begin(), order.end(), name) - order.begin(); };
    EXPECT_LT(at("korvalde::ui::build"), at("korvalde::ui::panels::spawn"));
    EXPECT_LT(at("korvalde::ui::panels::spawn"), at("korvalde::ui::tools::spawn_tools_ui"));
    // An absent name would sit at order.size(). Since the chain above is strictly rising, bounding
    // its last index proves all three names present.
    EXPECT_LT(at("korvalde::ui::tools::spawn_tools_ui"), static_cast<std::ptrdiff_t>(order.size()));
    EXPECT_TRUE(game.app->has_plugin("korvalde::ui::panels::PanelsPlugin"));
    EXPECT_TRUE(game.app->has_plugin("korvalde::ui::tools::ToolsPlugin"));
    // The spawn order must reach the layout: the notice line, which belongs to the tools' nodes,
    // stacks above the HUD's debug panel.
    const auto& notice = game.computed(game.only<korvalde::ui::tools::NoticeLine>());
    EXPECT_GT(notice.stack_index, game.computed(game.only<DebugPanel>()).stack_index);
}

}  // namespace
