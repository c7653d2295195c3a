/*
 * Creates the ghost sprite, its label and the notice line, and sets the starting Tools state from
 * the launch options. The three start hidden, and the text nodes start empty; the Update systems
 * find them by their Ghost, GhostLabel and NoticeLine tags and fill them in. Those systems expect
 * a single entity per tag and a text as the first child of the label and of the notice, so keep
 * both when changing the layout. panel_option and place_option only parse and leave the world
 * alone.
 */
#include <array>
#include <charconv>
#include <string>

#include "engine/core/skip.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/platform/transform.hpp"
#include "engine/platform/window.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/style.hpp"
#include "game/korvalde/cli/launch_options.hpp"
#include "game/korvalde/ui/colors.hpp"
#include "game/korvalde/ui/fonts.hpp"
#include "game/korvalde/ui/nodes.hpp"
#include "game/korvalde/ui/ordering.hpp"
#include "game/korvalde/ui/tools/build_tool.hpp"
#include "game/korvalde/ui/tools/notice.hpp"
#include "sim/mine_sim/data/kind.hpp"

namespace korvalde::ui::tools {
namespace {

using namespace engine::ui;

// The tool's nodes never take the pointer: they neither hover nor block the world below.
engine::Entity spawn_overlay_box(engine::World& world, Node node) {
    const engine::Entity e = spawn_panel(world, std::move(node));
    world.insert(e, Pickable::ignore());
    return e;
}

// The text is an entity of its own, so it needs its own Pickable beside the one on its box.
void spawn_overlay_text(engine::World& world, engine::Entity parent, TextBundle text) {
    world.insert(spawn_text(world, parent, std::move(text)), Pickable::ignore());
}

void spawn_ghost(engine::World& world) {
    engine::platform::Sprite sprite;
    // With this anchor the ghost's translation is the lower left corner of the picture.
    sprite.anchor = engine::platform::ANCHOR_BOTTOM_LEFT;
    world.spawn_with(Ghost{}, std::move(sprite), engine::platform::Transform{},
                     engine::platform::Visibility::Hidden);
}

void spawn_label(engine::World& world, const UiFonts& fonts) {
    Node node;
    node.position_type = PositionType::Absolute;
    node.display = Display::None;
    node.padding = Sides::axes(9, 5);
    const engine::Entity label = spawn_overlay_box(world, node);
    world.insert(label, GhostLabel{});
    spawn_overlay_text(world, label, text_bundle(fonts.regular, "", 13, TEXT_COLOR));
}

void spawn_notice_row(engine::World& world, const UiFonts& fonts) {
    // The outer row spans the window only to centre its child. The inner line has the tag and the
    // padding, and is the one shown and hidden.
    Node outer;
    outer.position_type = PositionType::Absolute;
    outer.bottom = px(60);
    outer.width = percent(100);
    outer.justify_content = JustifyContent::Center;
    const engine::Entity row = world.spawn_with(outer, Pickable::ignore());
    Node line;
    line.display = Display::None;
    line.padding = Sides::axes(12, 6);
    const engine::Entity notice = spawn_overlay_box(world, line);
    world.insert(notice, NoticeLine{});
    engine::add_child(world, row, notice);
    spawn_overlay_text(world, notice, text_bundle(fonts.bold, "", 14, ACCENT_COLOR));
}

}  // namespace

std::optional<PanelTab> panel_option(std::string_view text) {
    if (text == "build") return PanelTab::build();
    if (text == "production") return PanelTab::production();
    if (text == "research") return PanelTab::research();
    if (text == "logistics") return PanelTab::logistics();
    // from_chars accepts no plus sign, so one is removed here. "+7" gives 7, a lone "+" gives
    // nothing, and "++7" fails below.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint32_t id = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text must be the number: "12a" stops early and 4294967296 does not fit, so both
    // give no tab.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return PanelTab::inspect(id);
}

std::uint8_t place_option(std::string_view text) {
    for (const mine_sim::data::Kind kind : mine_sim::data::ALL_KINDS) {
        // The match is exact, case included.
        if (mine_sim::data::kind_name(kind) == text) return static_cast<std::uint8_t>(kind);
    }
    return NO_KIND;
}

void spawn_tools_ui(engine::World& world) {
    const UiFonts* loaded = engine::resource_or_skip<UiFonts>(world, SPAWN_TOOLS_UI);
    if (loaded == nullptr) return;
    // A copy, so the handles do not depend on the resource's storage while entities are spawned.
    const UiFonts fonts = *loaded;
    spawn_ghost(world);
    spawn_label(world, fonts);
    spawn_notice_row(world, fonts);

    const LaunchOptions& options = world.resource<LaunchOptions>();
    auto& tools = world.resource_mut<Tools>();
    // A text that cannot be parsed leaves the side panel closed, just as if the option were
    // absent.
    tools.tab = options.panel ? panel_option(*options.panel) : std::nullopt;
    tools.selected = options.place ? place_option(*options.place) : NO_KIND;
    tools.cursor.reset();
    // Fixes the pointer at the window's centre, for example (640, 360) in a 1280 by 720 window.
    // This happens even when the name matched no kind.
    if (options.place) {
        const auto& window = world.resource<engine::platform::Window>();
        tools.cursor = engine::Vec2{window.width() / 2.0f, window.height() / 2.0f};
    }
}

}  // namespace korvalde::ui::tools
