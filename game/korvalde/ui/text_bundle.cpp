/*
 * Builds the components of one text as a single value and inserts them separately on an entity,
 * moving the string from argument to bundle to insert call.
 */
#include "game/korvalde/ui/text_bundle.hpp"

#include <utility>

namespace korvalde::ui {

TextBundle text_bundle(engine::ui::FontHandle font, std::string text, float size, engine::platform::Color color) {
    return {engine::ui::Text{std::move(text)}, engine::ui::TextFont{font, size}, engine::ui::TextColor{color}};
}

void insert_text(engine::World& world, engine::Entity entity, TextBundle bundle) {
    world.insert(entity, std::move(bundle.text));
    world.insert(entity, bundle.font);
    world.insert(entity, bundle.color);
}

}  // namespace korvalde::ui
