// The dock's keys and buttons, the highlight of the open tab, and the goal box's steps.
#include <gtest/gtest.h>

#include "game/korvalde/ui/colors.hpp"
#include "game/korvalde/ui/hud.hpp"
#include "game/korvalde/ui/panels/dock.hpp"
#include "game/korvalde/ui/panels/goal.hpp"
#include "game/tests/ui/panels_fixture.hpp"

namespace {

using namespace korvalde::ui::panels;
using engine::ui::Display;
using korvalde::ui::ACCENT_COLOR;
using korvalde::ui::StockPanel;
using korvalde::ui::TEXT_COLOR;
using korvalde::ui::tools::PanelTab;
using mine_sim::Item;
using mine_sim::counts_from;
using mine_sim::data::Tech;
using panels_test::building;
using panels_test::Entity;
using panels_test::Kind;
using panels_test::PanelGame;
using panels_test::Stage;
using ui_test::KeyCode;

TEST(Dock, BeforeTheFirstUpdateOnlyTheDockShows) {
    ui_test::UiGame game;
    // The look is registered before the first frame() and runs inside it, after start-up and
    // before the first update. A check placed after frame() would come too late: by then the goal
    // box is Flex, as the end of this test shows.
    game.world().add_systems(engine::PostStartup, engine::system("look", [](engine::World& w) {
        EXPECT_EQ(w.get<engine::ui::Node>(w.single<PanelRoot>())->display, Display::None);
        EXPECT_EQ(w.get<engine::ui::Node>(w.single<Goal>())->display, Display::None);
        EXPECT_EQ(w.count<DockButton>(), 4u);
        for (auto [e, button, node] : w.query<const DockButton, const engine::ui::Node>())
            EXPECT_EQ(node.display, Display::Flex);
    }));
    game.frame();
    std::vector<std::string> labels;
    // The labels are compared as an ordered list, so this also pins the order in which the query
    // yields the buttons. ButtonsAndHighlight relies on that order: index 0 is Build, index 2 is
    // Research.
    for (auto [e, button] : game.world().query<const DockButton>()) labels.push_back(game.text(game.first_child(e)));
    EXPECT_EQ(labels, (std::vector<std::string>{"Stavať  B", "Výroba  P", "Výskum  T", "Logistika  L"}));
    EXPECT_EQ(game.text(game.children(game.only<Goal>()).at(0)), "Prvý cieľ: mechanická vŕtačka");
    EXPECT_EQ(game.text(game.children(game.only<Goal>()).at(1)), "Postav: Píla (B)");
    EXPECT_EQ(game.display(game.only<Goal>()), Display::Flex);
}

TEST(Dock, TabKeys) {
    PanelGame game;
    // Taps the listed keys before running one frame, so a list of two keys lands in the same
    // frame, and returns the tab that is open afterwards. nullopt means that no tab is open.
    const auto tap = [&](std::initializer_list<KeyCode> keys) {
        for (const KeyCode k : keys) game.tap(k);
        game.frame();
        return game.tools().tab;
    };
    EXPECT_EQ(tap({KeyCode::B}), PanelTab::build());
    EXPECT_EQ(tap({KeyCode::B}), std::nullopt);
    EXPECT_EQ(tap({KeyCode::B}), PanelTab::build());
    EXPECT_EQ(tap({KeyCode::P}), PanelTab::production());
    game.tools().tab = PanelTab::inspect(3);
    EXPECT_EQ(tap({KeyCode::B}), PanelTab::build());
    // Two keys in one frame: in table order (B first), the later one decides.
    EXPECT_EQ(tap({KeyCode::P, KeyCode::B}), PanelTab::production());
    // Production is open here, and B goes first: it switches to Build, then P switches back to
    // Production. Were P handled first, it would close Production and B would then leave Build
    // open.
    EXPECT_EQ(tap({KeyCode::B, KeyCode::P}), PanelTab::production());
    game.tools().tab.reset();
    EXPECT_EQ(tap({KeyCode::P, KeyCode::B}), PanelTab::production());
    // A tab key drops the held building, also when it closes the tab.
    game.tools().tab = PanelTab::logistics();
    game.tools().selected = static_cast<std::uint8_t>(Kind::Forge);
    EXPECT_EQ(tap({KeyCode::L}), std::nullopt);
    EXPECT_FALSE(game.tools().holding());
    // R shows and hides the stock panel and leaves the tools alone.
    const Entity stock = game.only<StockPanel>();
    // auto drops the reference, so this is a copy of the tools' state. Bound as a reference it
    // would be compared with itself at the end, and the check could not fail.
    const auto before = game.world().resource<korvalde::ui::tools::Tools>();
    tap({KeyCode::R});
    EXPECT_EQ(game.display(stock), Display::None);
    tap({KeyCode::R});
    EXPECT_EQ(game.display(stock), Display::Flex);
    EXPECT_EQ(game.world().resource<korvalde::ui::tools::Tools>(), before);
}

TEST(Dock, ButtonsAndHighlight) {
    PanelGame game;
    std::vector<Entity> tabs;
    for (auto [e, button] : game.world().query<const DockButton>()) tabs.push_back(e);
    // Reads the colour of a button's label, its first child, and gives true for the accent colour.
    // The check inside keeps a third colour from passing as "not lit".
    const auto lit = [&] {
        std::vector<bool> out;
        for (const Entity b : tabs) {
            const auto c = game.color(game.first_child(b));
            EXPECT_TRUE(c == ACCENT_COLOR || c == TEXT_COLOR);
            out.push_back(c == ACCENT_COLOR);
        }
        return out;
    };
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, false, false}));
    game.press(tabs[2]);
    game.frame();
    EXPECT_EQ(game.tools().tab, PanelTab::research());
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, true, false}));
    // Holding a building lights Build as well.
    game.tools().selected = static_cast<std::uint8_t>(Kind::Sawmill);
    game.frame();
    EXPECT_EQ(lit(), (std::vector<bool>{true, false, true, false}));
    // The open tab's button closes it and drops the building.
    game.press(tabs[2]);
    game.frame();
    EXPECT_EQ(game.tools().tab, std::nullopt);
    EXPECT_FALSE(game.tools().holding());
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, false, false}));
    game.factory().buildings = {building(1, Kind::Lab)};
    game.tools().tab = PanelTab::inspect(1);
    game.frame();
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, false, false}));

    // "Suroviny  R" toggles the stock panel only.
    const Entity stock_button = game.button_of(game.find_text("Suroviny  R", game.parent(tabs[0])));
    game.press(stock_button);
    game.frame();
    EXPECT_EQ(game.display(game.only<StockPanel>()), Display::None);
    EXPECT_EQ(game.tools().tab, PanelTab::inspect(1));
    game.press(stock_button);
    // No frame runs between the press and this check: the button changes the panel's display at
    // once.
    EXPECT_EQ(game.display(game.only<StockPanel>()), Display::Flex);
}

// Walks one factory and one store forward without a game. The state adds up from step to step, so
// the order of the blocks matters: a check holds only with the changes made above it.
TEST(GoalBox, TheStepsToTheFirstDrill) {
    mine_sim::factory::Factory f;
    mine_sim::Store store;
    const auto goal = [&] { return goal_text(f, store); };
    EXPECT_EQ(goal(), "Postav: Píla (B)");
    auto saw = building(1, Kind::Sawmill, Stage{Stage::Site{0.0f}});
    // The text lists cost minus input per item: Stone 6 - 4 = 2 and Wood 10 - 6 = 4.
    saw.cost = counts_from({{Item::Stone, 6}, {Item::Wood, 10}});
    saw.input = counts_from({{Item::Stone, 4}, {Item::Wood, 6}});
    f.buildings = {saw};
    EXPECT_EQ(goal(), "Píla: nosí sa materiál, chýba 2× Kameň, 4× Drevo");
    f.buildings[0].input = f.buildings[0].cost;
    EXPECT_EQ(goal(), "Píla: stavia sa");
    f.buildings[0].stage = Stage{Stage::Ready{}};
    EXPECT_EQ(goal(), "Postav: Výskumná dielňa (B)");
    // A sawmill being dismantled counts as none; a live one later in the list is used.
    f.buildings[0].stage = Stage{Stage::Salvage{}};
    EXPECT_EQ(goal(), "Postav: Píla (B)");
    // building() is called without a stage here, and the result counts as a finished sawmill: the
    // goal moves past it, although the first entry is still Salvage.
    f.buildings.push_back(building(2, Kind::Sawmill));
    f.buildings.push_back(building(3, Kind::Lab));
    EXPECT_EQ(goal(), "Vyber výskum: Mechanické vŕtanie (T)");
    f.queue = {Tech::Carpentry};
    EXPECT_EQ(goal(), "Skúma sa: Tesárstvo");
    // Each production building's step appears once its research is known.
    f.known = {Tech::Carpentry, Tech::Smelting};
    // Carpentry is still in the queue, yet the text names the smelter: a production building whose
    // research is known but which does not stand yet comes before the research step.
    EXPECT_EQ(goal(), "Postav: Taviaca pec (B)");
    f.buildings.push_back(building(4, Kind::Smelter));
    f.known.insert(Tech::Forging);
    EXPECT_EQ(goal(), "Postav: Kováčska dielňa (B)");
    f.buildings.push_back(building(5, Kind::Forge));
    f.known.insert(Tech::Mechanics);
    EXPECT_EQ(goal(), "Postav: Mechanická dielňa (B)");
    f.buildings.push_back(building(6, Kind::Workshop));
    f.known.insert(Tech::Engineering);
    EXPECT_EQ(goal(), "Postav: Montážna dielňa (B)");
    f.buildings.push_back(building(7, Kind::Assembly));
    f.known.insert(Tech::Drilling);
    EXPECT_EQ(goal(), "Montážna dielňa skladá vŕtačku");
    store.stock[Item::Drill] = 1;
    EXPECT_EQ(goal(), "Umiestni vŕtačku na koniec chodby (B)");
    f.buildings.push_back(building(8, Kind::Drill, Stage{Stage::Site{0.3f}}));
    // The stock still holds a drill here, so a drill already placed takes precedence over one
    // waiting in the store.
    EXPECT_EQ(goal(), "Vŕtačka sa montuje v chodbe");
    f.buildings.back().stage = Stage{Stage::Ready{}};
    EXPECT_EQ(goal(), "Vŕtačka sa montuje v chodbe");
    // A Ready drill leaves the goal standing. It ends once the store's drilled count is no longer
    // zero, and nullopt then means that there is no step to show.
    store.drilled = 1;
    EXPECT_EQ(goal(), std::nullopt);
}

TEST(GoalBox, HiddenOnceADrillHasDug) {
    PanelGame game;
    const Entity box = game.only<Goal>();
    EXPECT_EQ(game.display(box), Display::Flex);
    game.store().drilled = 1;
    game.frame();
    EXPECT_EQ(game.display(box), Display::None);
    EXPECT_EQ(game.text(game.children(box).at(1)), "Postav: Píla (B)");  // left as it was
    // Hiding is not final: with drilled back at 0 the box returns, and its text is computed afresh
    // from the factory, where the sawmill now stands and the lab is next.
    game.store().drilled = 0;
    game.factory().buildings = {building(1, Kind::Sawmill)};
    game.frame();
    EXPECT_EQ(game.display(box), Display::Flex);
    EXPECT_EQ(game.text(game.children(box).at(1)), "Postav: Výskumná dielňa (B)");
}

}  // namespace
