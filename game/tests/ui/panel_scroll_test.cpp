// A panel that does not fit the window ends above the dock and scrolls; the Research view
// also scrolls sideways. At scale 1 on 1440 x 860 nothing scrolls.
#include <gtest/gtest.h>

#include "engine/platform/input.hpp"
#include "engine/ui/scroll.hpp"
#include "game/korvalde/ui/panels/refresh.hpp"
#include "game/korvalde/ui/tools/notice.hpp"
#include "game/tests/ui/panels_fixture.hpp"

namespace {

using namespace korvalde::ui::panels;
using korvalde::ui::tools::PanelTab;
using mine_sim::data::Tech;
using panels_test::building;
using panels_test::Entity;
using panels_test::Kind;
using panels_test::PanelGame;

void know_everything(PanelGame& game) {
    for (const Tech t : mine_sim::data::ALL_TECHS) game.factory().known.insert(t);
}

void set_scale(PanelGame& game, float scale) {
    game.world().resource_mut<engine::ui::UiScale>().value = scale;
    game.frame();
}

// Turns the wheel by whole lines over the panel until nothing moves any more.
void scroll_to_end(PanelGame& game, bool sideways) {
    const auto& c = game.computed(game.panel());
    game.move_to({c.x + 20, c.y + 20});
    game.frame();
    if (sideways) game.key(ui_test::KeyCode::ShiftLeft, true);
    for (int i = 0; i < 60; ++i) {
        game.world().write_message(engine::platform::MouseWheel{engine::platform::MouseScrollUnit::Line, 0, -1});
        game.frame(0.01);
    }
    if (sideways) game.key(ui_test::KeyCode::ShiftLeft, false);
    game.frame();
}

// Whether the node lies wholly inside what the panel shows.
bool in_view(PanelGame& game, Entity e) {
    const auto& c = game.computed(e);
    return c.x >= c.clip_left && c.x + c.width <= c.clip_right && c.y >= c.clip_top && c.y + c.height <= c.clip_bottom;
}

// Whether the pointer can reach the node's middle.
bool middle_in_view(PanelGame& game, Entity e) {
    const auto& c = game.computed(e);
    return c.contains(c.center_x(), c.center_y());
}

// Presses the button at its middle with the mouse.
void click(PanelGame& game, Entity button) {
    game.point_at(button);
    game.mouse(ui_test::MouseButton::Left, true);
    game.frame();
    game.mouse(ui_test::MouseButton::Left, false);
    game.frame();
}

TEST(PanelScroll, AtScaleOneOn1440x860NothingScrolls) {
    PanelGame game;
    know_everything(game);
    game.factory().buildings = {building(1, Kind::Assembly)};
    for (const PanelTab tab : {PanelTab::build(), PanelTab::production(), PanelTab::research(), PanelTab::logistics(),
                               PanelTab::inspect(1)}) {
        game.open(tab);
        game.frame();
        const auto& c = game.computed(game.panel());
        SCOPED_TRACE(korvalde::ui::tools::panel_tab_text(tab));
        EXPECT_EQ(c.scroll_max_x, 0);
        EXPECT_EQ(c.scroll_max_y, 0);
        EXPECT_LE(c.y + c.height, 860 - DOCK_CLEARANCE);
        for (const Entity e : game.descendants(game.panel())) EXPECT_TRUE(in_view(game, e));
    }
}

TEST(PanelScroll, TheResearchTreeAtScaleOneAndAHalf) {
    PanelGame game;
    set_scale(game, 1.5f);
    game.open(PanelTab::research());
    game.frame();
    const auto& panel = game.computed(game.panel());
    EXPECT_EQ(panel.width, 1411);  // 98 % of the window
    EXPECT_LE(panel.y + panel.height, 860 - DOCK_CLEARANCE * 1.5f);
    EXPECT_GT(panel.scroll_max_x, 0);
    EXPECT_GT(panel.scroll_max_y, 0);
    const Entity area = game.children(game.panel()).at(2);
    std::vector<Entity> cards;
    for (const Entity e : game.children(area))
        if (game.world().has<engine::ui::Button>(e)) cards.push_back(e);
    const Entity hoist = cards.at(8), railway = cards.at(10);
    EXPECT_FALSE(middle_in_view(game, hoist));
    EXPECT_FALSE(middle_in_view(game, railway));

    // The last column comes into view sideways; the panel shows less than a card's height
    // at this scale, so the lower row comes into view further down.
    scroll_to_end(game, true);
    EXPECT_TRUE(middle_in_view(game, hoist));
    EXPECT_FALSE(middle_in_view(game, railway));
    click(game, hoist);
    auto& notice = game.world().resource_mut<korvalde::ui::tools::Notice>();
    EXPECT_EQ(notice.text, "Príde v ďalšej fáze");
    notice.text.clear();
    scroll_to_end(game, false);
    const auto& scroll = *game.world().get<engine::ui::ScrollPosition>(game.panel());
    EXPECT_FLOAT_EQ(scroll.x * 1.5f, game.computed(game.panel()).scroll_max_x);
    EXPECT_FLOAT_EQ(scroll.y * 1.5f, game.computed(game.panel()).scroll_max_y);
    EXPECT_TRUE(middle_in_view(game, railway));
    click(game, railway);
    EXPECT_EQ(game.world().resource<korvalde::ui::tools::Notice>().text, "Príde v ďalšej fáze");
}

TEST(PanelScroll, EveryRecipeOnA720PixelWindow) {
    PanelGame game({"--seed", "42", "--size", "1440x720"});
    know_everything(game);
    game.open(PanelTab::production());
    game.frame();
    const auto& panel = game.computed(game.panel());
    EXPECT_EQ(panel.y + panel.height, 720 - DOCK_CLEARANCE);
    EXPECT_GT(panel.scroll_max_y, 0);
    EXPECT_EQ(panel.scroll_max_x, 0);
    std::vector<Entity> priorities;
    for (const Entity e : game.descendants(game.panel())) {
        const auto* t = game.world().get<engine::ui::Text>(e);
        if (t != nullptr && t->value.starts_with("prednosť: ")) priorities.push_back(game.button_of(e));
    }
    ASSERT_EQ(priorities.size(), 8u);
    EXPECT_FALSE(in_view(game, priorities.back()));
    scroll_to_end(game, false);
    EXPECT_TRUE(in_view(game, priorities.back()));
    EXPECT_FALSE(in_view(game, game.find_text("Výroba")));

    // A rebuild keeps the place; another tab starts at the top.
    const engine::ui::ScrollPosition scrolled = *game.world().get<engine::ui::ScrollPosition>(game.panel());
    EXPECT_GT(scrolled.y, 0);
    const Entity before = game.content();
    game.factory().wood_target = 40;
    game.wait_refresh();
    EXPECT_NE(game.content(), before);
    EXPECT_EQ(*game.world().get<engine::ui::ScrollPosition>(game.panel()), scrolled);
    game.open(PanelTab::build());
    EXPECT_EQ(*game.world().get<engine::ui::ScrollPosition>(game.panel()), engine::ui::ScrollPosition{});
}

}  // namespace
