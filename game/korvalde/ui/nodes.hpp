#pragma once
// The few node shapes the whole interface is assembled from, and writes that touch a
// component only when its value changes (so change detection and text layout react to
// real changes only).
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/world.hpp"
#include "engine/platform/color.hpp"
#include "engine/ui/style.hpp"
#include "game/korvalde/ui/text_bundle.hpp"

namespace korvalde::ui {

// A box in the panels' look: 1 px border, corners rounded by 5 px, PANEL_FILL and PANEL_EDGE.
engine::Entity spawn_panel(engine::World& world, engine::ui::Node node);

// A text node under `parent` (no parent when it is null).
engine::Entity spawn_text(engine::World& world, engine::Entity parent, TextBundle text,
                          engine::ui::Node node = {});

// The node of a text or icon button: `height` px high, at least `min_width` px wide,
// 7 px padding left and right, corners rounded by 3 px, its content centred vertically.
engine::ui::Node button_node(float height, float min_width, engine::ui::JustifyContent justify);

// A button under `parent`: not hovered, transparent until style_buttons tints it, with
// one observer run on activation.
engine::Entity spawn_button(engine::World& world, engine::Entity parent, engine::ui::Node node,
                            std::function<void(engine::World&)> on_press);

void set_display(engine::World& world, engine::Entity node, engine::ui::Display display);
// Flex when none, else none.
void toggle_display(engine::World& world, engine::Entity node);
void set_text(engine::World& world, engine::Entity text, std::string_view value);
void set_text_color(engine::World& world, engine::Entity text, const engine::platform::Color& color);

}  // namespace korvalde::ui
