// The HUD's three trees, spawned once at start and kept for the whole run.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/fail.hpp"
#include "engine/core/skip.hpp"
#include "engine/platform/image.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/image_node.hpp"
#include "game/korvalde/art/images.hpp"
#include "game/korvalde/cli/launch_options.hpp"
#include "game/korvalde/ui/colors.hpp"
#include "game/korvalde/ui/fonts.hpp"
#include "game/korvalde/ui/hud.hpp"
#include "game/korvalde/ui/hud_buttons.hpp"
#include "game/korvalde/ui/icons.hpp"
#include "game/korvalde/ui/names.hpp"
#include "game/korvalde/ui/nodes.hpp"
#include "game/korvalde/ui/ordering.hpp"
#include "game/korvalde/view/works/works_art.hpp"

namespace korvalde::ui {
namespace {

using namespace engine::ui;
using engine::Entity;
using engine::World;
using engine::platform::ImageHandle;

constexpr std::string_view HELP =
    "Posun: WASD alebo ťahaním myšou\n"
    "Priblíženie: koliesko alebo Q a E\n"
    "Sledovať baníka: F, domov: H\n"
    "Stavať: B, výroba: P, výskum: T, logistika: L\n"
    "Pauza: medzerník, rýchlosť: 1 až 3";

// The position also picks the icon: paint_speed_icon(i) draws i triangles, so 4.0 at index 3 shows
// three. Reordering the list would put the wrong symbols on the buttons.
constexpr std::array<float, 4> SPEEDS{0.0f, 1.0f, 2.0f, 4.0f};

// Bundles the world and the fonts so that the spawn functions below need not pass them to each
// call. It holds the world by reference and lives just as long as build runs. Its helpers return
// the new entity, except image, so that callers can attach marker components or children.
struct Hud {
    World& world;
    UiFonts fonts;

    Entity text(Entity parent, engine::ui::FontHandle font, std::string value, float size,
                const engine::platform::Color& color, Node node = {}) {
        return spawn_text(world, parent, text_bundle(font, std::move(value), size, color), std::move(node));
    }
    // The text starts empty and carries its Fact as a component, by which refresh_facts finds it
    // and fills it in.
    Entity fact(Entity parent, Fact fact, engine::ui::FontHandle font, float size, const engine::platform::Color& color,
                Node node = {}) {
        const Entity e = text(parent, font, "", size, color, std::move(node));
        world.insert(e, fact);
        return e;
    }
    Entity child(Entity parent, Node node) {
        const Entity e = world.spawn_with(std::move(node));
        engine::add_child(world, parent, e);
        return e;
    }
    // A null parent leaves the panel as the root of its own tree, as spawn_debug needs.
    Entity panel(Entity parent, Node node) {
        const Entity e = spawn_panel(world, std::move(node));
        if (!parent.is_null()) engine::add_child(world, parent, e);
        return e;
    }
    // The size is fixed in pixels, and the icon is left out of picking so that a press on it goes
    // to the button it covers.
    void image(Entity parent, ImageHandle image, float width, float height) {
        Node node;
        node.width = px(width);
        node.height = px(height);
        engine::add_child(world, parent, world.spawn_with(node, ImageNode{std::move(image)}, Pickable::ignore()));
    }
};

// The column sits 12 px from the top and from its own side of the window. Its children are aligned
// to that same side, so boxes of different widths line up along the outer edge.
Node root_column(bool left_side) {
    Node n;
    n.position_type = PositionType::Absolute;
    (left_side ? n.left : n.right) = px(12);
    n.top = px(12);
    n.flex_direction = FlexDirection::Column;
    n.row_gap = 6;
    n.align_items = left_side ? AlignItems::FlexStart : AlignItems::FlexEnd;
    return n;
}

// The small buttons of the speed bar.
Node bar_button() { return button_node(24, 30, JustifyContent::Center); }

// A hidden node is still spawned with all its children; Display::None just keeps it out of the
// layout, so showing it later is a change of one field.
Node shown_if(bool shown, Node n) {
    n.display = shown ? Display::Flex : Display::None;
    return n;
}

void spawn_facts_and_stock(Hud& hud, const view::works::WorksArt& art) {
    World& world = hud.world;
    Node tree = root_column(true);
    // The root is a bare container, so picking ignores it and the gaps between its boxes do not
    // catch the mouse.
    const Entity root = world.spawn_with(tree, Pickable::ignore());

    Node facts;
    facts.column_gap = 18;
    facts.padding = Sides::axes(12, 7);
    const Entity box = hud.panel(root, facts);
    // Each pair becomes a small column, with the label above the value that refresh_facts writes.
    for (const auto& [label, fact] : std::array<std::pair<std::string_view, Fact>, 3>{
             {{"Hĺbka", Fact::Depth}, {"Baníci", Fact::Miners}, {"Produkcia", Fact::Rate}}}) {
        Node group;
        group.flex_direction = FlexDirection::Column;
        const Entity g = hud.child(box, group);
        hud.text(g, hud.fonts.regular, std::string(label), 11, LABEL_COLOR);
        hud.fact(g, fact, hud.fonts.bold, 16, TEXT_COLOR);
    }

    Node stock;
    stock.flex_direction = FlexDirection::Column;
    stock.min_width = px(128);
    stock.row_gap = 3;
    stock.padding = Sides::axes(10, 7);
    const Entity panel = hud.panel(root, stock);
    world.insert(panel, StockPanel{});
    // Every item gets its row now, hidden, in the order of ALL_ITEMS. Code that updates the stock
    // can then find a row by StockRow and its amount by StockText, both holding the same item
    // index, without spawning anything.
    for (const mine_sim::Item item : mine_sim::ALL_ITEMS) {
        const auto index = static_cast<std::uint8_t>(item);
        Node line;
        line.column_gap = 7;
        line.align_items = AlignItems::Center;
        line.display = Display::None;
        const Entity row = hud.child(panel, line);
        world.insert(row, StockRow{index});
        const ImageHandle& icon = art.items[index];
        // Items and icons are matched by index, so an item added without its art stops the program
        // at start, with the item's name in the message.
        if (icon.is_null()) engine::fail("no item icon for " + std::string(mine_sim::item_name(item)));
        hud.image(row, icon, 16, 16);
        Node grow;
        // The name takes all the spare width, which pushes the amount to the right edge of the
        // row.
        grow.flex_grow = 1;
        hud.text(row, hud.fonts.regular, std::string(item_label(item)), 13, LABEL_COLOR, grow);
        world.insert(hud.text(row, hud.fonts.bold, "0", 13, TEXT_COLOR), StockText{index});
    }

    // The save note hangs on the root, below the stock panel and outside its frame.
    world.insert(hud.fact(root, Fact::SaveNote, hud.fonts.regular, 12, WARN_COLOR), Pickable::ignore());
}

// Spawns a label on the left and a button on the right whose caption is the fact's text, so the
// button shows the current value. The caption ignores picking; otherwise it could take the press
// meant for the button under it.
void spawn_settings_row(Hud& hud, Entity panel, std::string_view label, Fact fact, void (*on_press)(World&)) {
    Node row;
    row.align_items = AlignItems::Center;
    row.justify_content = JustifyContent::SpaceBetween;
    const Entity r = hud.child(panel, row);
    hud.text(r, hud.fonts.regular, std::string(label), 13, LABEL_COLOR);
    const Entity b = spawn_button(hud.world, r, button_node(26, 60, JustifyContent::FlexEnd), on_press);
    hud.world.insert(hud.fact(b, fact, hud.fonts.bold, 13, TEXT_COLOR), Pickable::ignore());
}

void spawn_speed_and_settings(Hud& hud, engine::platform::Images& images, bool settings_shown) {
    World& world = hud.world;
    const Entity root = world.spawn_with(root_column(false), Pickable::ignore());

    Node bar;
    bar.column_gap = 2;
    bar.padding = Sides::all(4);
    bar.align_items = AlignItems::Center;
    const Entity speed_bar = hud.panel(root, bar);
    Node clock;
    // A fixed width keeps the buttons to its right from shifting as the digits change.
    clock.width = px(44);
    clock.margin.left = 8;
    hud.fact(speed_bar, Fact::TimeOfDay, hud.fonts.bold, 13, TEXT_COLOR, clock);
    for (std::size_t i = 0; i < SPEEDS.size(); ++i) {
        const float speed = SPEEDS[i];
        // The speed is captured by value because the handler runs long after this loop has ended.
        const Entity b = spawn_button(world, speed_bar, bar_button(), [speed](World& w) { press_speed(w, speed); });
        world.insert(b, Speed{speed});
        hud.image(b, art::canvas_image(paint_speed_icon(static_cast<std::int32_t>(i)), images),
                  static_cast<float>(SPEED_ICON_WIDTH), static_cast<float>(SPEED_ICON_HEIGHT));
    }
    // The gear shares the speed bar and its button size, but carries GearButton in place of Speed,
    // so code looking for speed buttons passes it by.
    const Entity gear = spawn_button(world, speed_bar, bar_button(), toggle_settings_panel);
    world.insert(gear, GearButton{});
    hud.image(gear, art::canvas_image(paint_gear_icon(), images), static_cast<float>(GEAR_ICON_SIZE),
              static_cast<float>(GEAR_ICON_SIZE));

    Node settings;
    settings.flex_direction = FlexDirection::Column;
    settings.width = px(262);
    settings.row_gap = 4;
    settings.padding = Sides::axes(12, 10);
    // The launch option decides just whether the panel starts open; the gear finds it by
    // SettingsPanel and toggles its display.
    const Entity panel = hud.panel(root, shown_if(settings_shown, settings));
    world.insert(panel, SettingsPanel{});
    Node title;
    title.margin.bottom = 4;
    hud.text(panel, hud.fonts.bold, "Nastavenia", 14, TEXT_COLOR, title);
    spawn_settings_row(hud, panel, "Zobrazenie", Fact::ScreenMode, toggle_fullscreen);
    spawn_settings_row(hud, panel, "Snímky za sekundu", Fact::Fps, toggle_fps);
    spawn_settings_row(hud, panel, "Veľkosť rozhrania", Fact::Scale, cycle_ui_scale);
    // The seed cannot be changed here, so its row is built by hand without a button. The height
    // repeats the 26 that spawn_settings_row gives its buttons, and the right margin below holds
    // the value off the edge, to keep it in line with the other rows.
    Node seed_row;
    seed_row.height = px(26);
    seed_row.align_items = AlignItems::Center;
    seed_row.justify_content = JustifyContent::SpaceBetween;
    const Entity seed = hud.child(panel, seed_row);
    hud.text(seed, hud.fonts.regular, "Seed sveta", 13, LABEL_COLOR);
    Node seed_value;
    seed_value.margin.right = 8;
    hud.fact(seed, Fact::Seed, hud.fonts.bold, 13, TEXT_COLOR, seed_value);
    spawn_settings_row(hud, panel, "Svet", Fact::Restart, press_new_world);
    Node help;
    help.margin.top = 6;
    hud.text(panel, hud.fonts.regular, std::string(HELP), 11, LABEL_COLOR, help);
}

// Unlike the other two trees this one has no column: the panel is itself the root, pinned to the
// bottom left corner. One text node holds all the lines that debug_text joins with line breaks.
void spawn_debug(Hud& hud, bool shown) {
    Node n;
    n.position_type = PositionType::Absolute;
    n.left = px(12);
    n.bottom = px(12);
    n.padding = Sides::axes(10, 7);
    const Entity panel = hud.panel(engine::NULL_ENTITY, shown_if(shown, n));
    hud.world.insert(panel, DebugPanel{});
    hud.fact(panel, Fact::DebugText, hud.fonts.regular, 12, TEXT_COLOR);
}

}  // namespace

void build(World& world) {
    const auto* art = engine::resource_or_skip<view::works::WorksArt>(world, BUILD_HUD);
    // Leaves before anything is spawned, so without the art there is no HUD at all and UiFonts is
    // not inserted here either.
    if (art == nullptr) return;
    const UiFonts fonts = load_ui_fonts(world.resource_mut<engine::ui::Fonts>());
    // Shared as a resource for other interface code; the Hud below works with its own copy of the
    // handles.
    world.insert_resource(fonts);
    const LaunchOptions& options = world.resource<LaunchOptions>();
    Hud hud{world, fonts};
    spawn_facts_and_stock(hud, *art);
    spawn_speed_and_settings(hud, world.resource_mut<engine::platform::Images>(), options.settings);
    spawn_debug(hud, options.debug);
}

}  // namespace korvalde::ui
