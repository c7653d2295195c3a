/*
 * Spawns the panels, texts and buttons of the interface and changes their display, text and colour
 * later on. The spawn functions take a Node by value, finish it and move it into the world, then
 * return the entity so that the caller can nest content under it. The setters compare through read
 * access first and ask for mutable access only when the value differs.
 */
#include "game/korvalde/ui/nodes.hpp"

#include <utility>

#include "engine/ui/button.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/text.hpp"
#include "game/korvalde/ui/colors.hpp"

namespace korvalde::ui {

using namespace engine::ui;

// Border width and corner radius are overwritten, so values the caller set there are lost; the
// rest of the node is kept. The panel is spawned without a parent, and the caller attaches it or
// leaves it as a root.
engine::Entity spawn_panel(engine::World& world, Node node) {
    node.border = Sides::all(1);
    node.border_radius = Corners::all(5);
    return world.spawn_with(std::move(node), BackgroundColor{PANEL_FILL}, BorderColor{PANEL_EDGE});
}

engine::Entity spawn_text(engine::World& world, engine::Entity parent, TextBundle text, Node node) {
    const engine::Entity e = world.spawn_with(std::move(node));
    insert_text(world, e, std::move(text));
    if (!parent.is_null()) engine::add_child(world, parent, e);
    return e;
}

Node button_node(float height, float min_width, JustifyContent justify) {
    Node n;
    n.height = px(height);
    n.min_width = px(min_width);
    n.padding = Sides::axes(7, 0);
    n.border_radius = Corners::all(3);
    n.align_items = AlignItems::Center;
    n.justify_content = justify;
    return n;
}

engine::Entity spawn_button(engine::World& world, engine::Entity parent, Node node,
                            std::function<void(engine::World&)> on_press) {
    const engine::Entity e =
        world.spawn_with(std::move(node), Button{}, Hovered{}, BackgroundColor{engine::platform::TRANSPARENT});
    // The observer drops the entity it was triggered on, so an action that depends on its button
    // must capture what it needs, as the dock does with its tab.
    world.observe(e, [on_press = std::move(on_press)](engine::World& w, engine::Entity) { on_press(w); });
    if (!parent.is_null()) engine::add_child(world, parent, e);
    return e;
}

void set_display(engine::World& world, engine::Entity node, Display display) {
    if (world.get<Node>(node)->display != display) world.get_mut<Node>(node)->display = display;
}

void toggle_display(engine::World& world, engine::Entity node) {
    // No comparison first, unlike in the setters: a toggle changes the value on each call.
    auto& n = *world.get_mut<Node>(node);
    n.display = n.display == Display::None ? Display::Flex : Display::None;
}

void set_text(engine::World& world, engine::Entity text, std::string_view value) {
    if (world.get<Text>(text)->value != value) world.get_mut<Text>(text)->value = value;
}

void set_text_color(engine::World& world, engine::Entity text, const engine::platform::Color& color) {
    if (!(world.get<TextColor>(text)->color == color)) world.get_mut<TextColor>(text)->color = color;
}

}  // namespace korvalde::ui
