#pragma once
// Every text of the interface is made here: a string in one of the two faces, a size and
// a colour.
#include <string>

#include "engine/core/world.hpp"
#include "engine/platform/color.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/text.hpp"

namespace korvalde::ui {

struct TextBundle {
    engine::ui::Text text;
    engine::ui::TextFont font;
    engine::ui::TextColor color;
};

// Size in logical px. There is no weight setting: the face (regular or bold) decides.
TextBundle text_bundle(engine::ui::FontHandle font, std::string text, float size, engine::platform::Color color);

// Puts the three parts on an entity (usually a UI node).
void insert_text(engine::World& world, engine::Entity entity, TextBundle bundle);

}  // namespace korvalde::ui
