/*
 * Decides on each update whether the side panel shows a view, and rebuilds it when its data has
 * changed. refresh_panel asks wanted_view for the tab, then hides the panel or lets
 * compare_and_rebuild match a new signature against the one in PanelRefreshState. A change of tab
 * acts at once, whereas changes of data wait for the timer and for no button to be held. The
 * signature must describe what is on screen, so hide clears it together with the content.
 */
#include "game/korvalde/ui/panels/refresh.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/skip.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/scroll.hpp"
#include "game/korvalde/ui/fonts.hpp"
#include "game/korvalde/ui/panels/context.hpp"
#include "game/korvalde/ui/panels/panel_nodes.hpp"
#include "game/korvalde/ui/panels/signature.hpp"
#include "game/korvalde/ui/panels/tabs.hpp"

namespace korvalde::ui::panels {

using namespace engine::ui;
using engine::Entity;
using engine::World;
using tools::PanelTab;

namespace {

constexpr std::string_view SYSTEM = "korvalde::ui::panels::refresh_panel";

bool is_research(const PanelTab& tab) { return tab.view == PanelTab::View::Research; }
float panel_top(const PanelTab& tab) { return is_research(tab) ? 372.0f : 70.0f; }

// What is left of the window's height below the panel's top and above the dock, in UI px.
std::optional<float> fitting_height(const World& world, const PanelTab& tab) {
    // Without a viewport there is no limit. Otherwise the height is divided by the combined scale
    // to get UI px: 1080 high at scale 2 with the top at 70 leaves 540 - 70 - 58 = 412. A very low
    // window gives 0, not a negative height.
    const UiViewport* viewport = world.try_resource<UiViewport>();
    if (viewport == nullptr) return std::nullopt;
    const UiScale* ui_scale = world.try_resource<UiScale>();
    const float scale = (ui_scale != nullptr ? ui_scale->effective() : 1.0f) * viewport->scale_factor;
    return std::max(viewport->height / scale - panel_top(tab) - DOCK_CLEARANCE, 0.0f);
}

// Holding a building hides the view but leaves the tab stored, so it comes back once the hand is
// empty.
std::optional<PanelTab> wanted_view(World& world) {
    const auto& tools = world.resource<tools::Tools>();
    if (!tools.tab || tools.holding()) return std::nullopt;
    const PanelTab tab = *tools.tab;
    if (tab.view == PanelTab::View::Inspect &&
        mine_sim::factory::find_building(world.resource<mine_sim::factory::Factory>(), tab.building) == nullptr) {
        // The view of a building that is gone closes itself.
        world.resource_mut<tools::Tools>().tab.reset();
        return std::nullopt;
    }
    return tab;
}

void despawn_content(World& world, Entity panel) {
    const auto* children = world.get<engine::Children>(panel);
    if (children == nullptr) return;
    // Iterates over a copy, since despawning the children may change the panel's own list during
    // the loop.
    const std::vector<Entity> old = children->entities;
    for (const Entity child : old) world.despawn_recursive(child);
}

// Does nothing on a panel already hidden. The signature has to go with the content: if it stayed,
// reopening the same tab with unchanged data would compare equal and the panel would remain hidden
// and empty.
void hide(World& world, Entity panel, PanelRefreshState& state) {
    if (world.get<Node>(panel)->display == Display::None) return;
    world.get_mut<Node>(panel)->display = Display::None;
    despawn_content(world, panel);
    state.signature.clear();
}

void scroll_to_start(World& world, Entity panel) {
    if (const ScrollPosition* scroll = world.get<ScrollPosition>(panel); scroll != nullptr && !(*scroll == ScrollPosition{}))
        *world.get_mut<ScrollPosition>(panel) = ScrollPosition{};
}

// Keeps the panel above the dock when the window or the UI scale changes between rebuilds.
void fit_height(World& world, Entity panel, const PanelTab& tab) {
    const std::optional<float> height = fitting_height(world, tab);
    const Val limit = height ? px(*height) : Val::automatic();
    if (!(world.get<Node>(panel)->max_height == limit)) world.get_mut<Node>(panel)->max_height = limit;
}

void compare_and_rebuild(World& world, Entity panel, const PanelTab& tab, PanelRefreshState& state) {
    const UiFonts* fonts = engine::resource_or_skip<UiFonts>(world, SYSTEM);
    const auto* art = engine::resource_or_skip<view::works::WorksArt>(world, SYSTEM);
    // Leaves the signature untouched, so a later comparison tries again once fonts and art exist.
    if (fonts == nullptr || art == nullptr) return;
    std::vector<PanelMiner> miners = collect_miners(world);
    const auto& factory = world.resource<mine_sim::factory::Factory>();
    const auto& store = world.resource<mine_sim::Store>();
    // Must come before the context is made, which moves `miners` away.
    const mine_sim::ItemCounts totals = stock_totals(factory, store, miners);
    const PanelContext context{std::move(miners), factory, store, world.resource<mine_sim::Clock>(), *art, *fonts,
                               totals};
    std::string signature = panel_signature(tab, context);
    if (signature == state.signature) return;
    state.signature = std::move(signature);
    *world.get_mut<Node>(panel) = panel_layout(tab, fitting_height(world, tab));
    despawn_content(world, panel);
    build_panel_content(world, panel, tab, context);
}

}  // namespace

// Sets no display value, so assigning the result over the panel's Node also replaces the
// Display::None left by hide.
Node panel_layout(const PanelTab& tab, std::optional<float> max_height) {
    Node n;
    n.position_type = PositionType::Absolute;
    n.right = px(12);
    n.top = px(panel_top(tab));
    n.width = px(is_research(tab) ? 1174.0f : 372.0f);
    n.max_width = percent(98);
    if (max_height) n.max_height = px(*max_height);
    n.padding = Sides::axes(12, 10);
    n.border = Sides::all(1);
    n.border_radius = Corners::all(5);
    n.row_gap = 6;
    n.flex_direction = FlexDirection::Column;
    n.overflow_x = is_research(tab) ? Overflow::Scroll : Overflow::Visible;
    // Too tall for the window, the panel ends above the dock and scrolls.
    n.overflow_y = Overflow::Scroll;
    return n;
}

void refresh_panel(World& world, PanelRefreshState& state) {
    const auto panel = engine::single_or_skip<PanelRoot>(world, SYSTEM);
    if (!panel) return;
    const std::optional<PanelTab> wanted = wanted_view(world);
    // The timer keeps falling below zero while a button is held, so the delayed comparison happens
    // in the first update after the release.
    state.timer -= world.resource<engine::RealTime>().delta;
    const bool held = world.count<Pressed>() > 0;

    if (!wanted) {
        if (state.shown_tab) {
            state.timer = REFRESH_SECONDS;
            state.shown_tab.reset();
            hide(world, *panel, state);
        } else if (state.timer <= 0.0f && !held) {
            state.timer = REFRESH_SECONDS;
            hide(world, *panel, state);
        }
        return;
    }
    if (state.shown_tab != wanted) {
        state.timer = REFRESH_SECONDS;
        state.shown_tab = wanted;
        scroll_to_start(world, *panel);
        compare_and_rebuild(world, *panel, *wanted, state);
    } else if (state.timer <= 0.0f && !held) {
        state.timer = REFRESH_SECONDS;
        compare_and_rebuild(world, *panel, *wanted, state);
    }
    // Runs on every update with a view open, because a resized window does not by itself lead to a
    // rebuild.
    fit_height(world, *panel, *wanted);
}

}  // namespace korvalde::ui::panels
