/*
 * Spawns the dock, the side panel and the goal box, and keeps the dock in step with the keyboard
 * and the open tab. The tab buttons and the tab keys both go through press_dock_tab, so they act
 * alike. DockButton stores the tab on its button, where highlight_dock reads it back to choose the
 * label's colour from the state in Tools.
 */
#include "game/korvalde/ui/panels/dock.hpp"

#include "engine/core/fail.hpp"
#include "engine/core/skip.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/text.hpp"
#include "game/korvalde/ui/colors.hpp"
#include "game/korvalde/ui/fonts.hpp"
#include "game/korvalde/ui/hud.hpp"
#include "game/korvalde/ui/nodes.hpp"
#include "game/korvalde/ui/ordering.hpp"
#include "game/korvalde/ui/panels/panel_buttons.hpp"
#include "game/korvalde/ui/panels/panel_nodes.hpp"
#include "game/korvalde/ui/panels/widgets.hpp"

namespace korvalde::ui::panels {

using namespace engine::ui;
using engine::Entity;
using engine::World;

namespace {

// A full-width root row that centres its one child and never takes the pointer.
Entity spawn_centring_row(World& world, bool top) {
    Node row;
    row.position_type = PositionType::Absolute;
    (top ? row.top : row.bottom) = px(12);
    row.width = percent(100);
    row.justify_content = JustifyContent::Center;
    // The row covers the full width while its child fills only the middle, so without this the
    // empty sides would catch the pointer over whatever lies behind.
    return world.spawn_with(row, Pickable::ignore());
}

void spawn_dock(World& world, const UiFonts& fonts) {
    const Entity row = spawn_centring_row(world, false);
    Node bar;
    bar.column_gap = 2;
    bar.padding = Sides::all(4);
    const Entity dock = spawn_panel(world, bar);
    engine::add_child(world, row, dock);
    const Node button = button_node(28, 84, JustifyContent::Center);
    // This button gets no DockButton, so highlight_dock leaves its label alone.
    const Entity stock = spawn_button(world, dock, button, toggle_stock_panel);
    spawn_label(world, stock, text_bundle(fonts.bold, "Suroviny  R", 13, TEXT_COLOR));
    for (const DockTab& entry : DOCK_TABS) {
        const tools::PanelTab tab = entry.tab;
        const Entity b = spawn_button(world, dock, button, [tab](World& w) { press_dock_tab(w, tab); });
        world.insert(b, DockButton{tab});
        // The label has to be the button's first child, because highlight_dock recolours the front
        // of the child list.
        spawn_label(world, b, text_bundle(fonts.bold, std::string(entry.label), 13, TEXT_COLOR));
    }
}

void spawn_side_panel(World& world) {
    Node panel;
    panel.position_type = PositionType::Absolute;
    panel.display = Display::None;
    // The panel is a hidden root without content or size, found later by its PanelRoot component.
    world.insert(spawn_panel(world, panel), PanelRoot{});
}

void spawn_goal(World& world, const UiFonts& fonts) {
    const Entity row = spawn_centring_row(world, true);
    Node box;
    box.display = Display::None;
    box.flex_direction = FlexDirection::Column;
    box.align_items = AlignItems::Center;
    box.padding = Sides::axes(12, 6);
    const Entity goal = spawn_panel(world, box);
    world.insert(goal, Goal{});
    world.insert(goal, Pickable::ignore());
    engine::add_child(world, row, goal);
    spawn_label(world, goal, text_bundle(fonts.regular, "Prvý cieľ: mechanická vŕtačka", 11, LABEL_COLOR));
    // This must stay the second child: update_goal writes the step into the child at index 1 and
    // leaves the heading at index 0 as it is. It starts empty, which is not seen because the box
    // is hidden.
    spawn_label(world, goal, text_bundle(fonts.bold, "", 14, TEXT_COLOR));
}

}  // namespace

void spawn(World& world) {
    const UiFonts* loaded = engine::resource_or_skip<UiFonts>(world, SPAWN_PANELS);
    if (loaded == nullptr) return;
    // The fonts are copied out so that the spawning below, which changes the world, does not
    // depend on a pointer into it.
    const UiFonts fonts = *loaded;
    spawn_dock(world, fonts);
    spawn_side_panel(world);
    spawn_goal(world, fonts);
}

void panel_hotkeys(World& world) {
    // The stock panel is needed only for R, but without it the function returns early and the tab
    // keys do nothing either.
    const auto stock = engine::single_or_skip<StockPanel>(world, "korvalde::ui::panels::panel_hotkeys");
    if (!stock) return;
    const auto& keys = world.resource<engine::platform::ButtonInput<engine::platform::KeyCode>>();
    for (const DockTab& entry : DOCK_TABS) {
        if (keys.just_pressed(entry.key)) press_dock_tab(world, entry.tab);
    }
    if (keys.just_pressed(engine::platform::KeyCode::R)) toggle_display(world, *stock);
}

void highlight_dock(World& world) {
    const auto& tools = world.resource<tools::Tools>();
    // The labels are gathered first and coloured after the loop, so that no component is written
    // while the query is still being walked.
    std::vector<std::pair<Entity, bool>> labels;
    for (auto [e, button, children] : world.query<const DockButton, const engine::Children>()) {
        if (children.entities.empty()) engine::fail("a dock button has no label");
        // Two labels can be lit at once: with Production open and a building held, both Výroba and
        // Stavať are in ACCENT_COLOR.
        const bool lit = tools.tab == button.tab || (button.tab.view == tools::PanelTab::View::Build && tools.holding());
        labels.emplace_back(children.entities.front(), lit);
    }
    for (const auto& [label, lit] : labels) set_text_color(world, label, lit ? ACCENT_COLOR : TEXT_COLOR);
}

}  // namespace korvalde::ui::panels
