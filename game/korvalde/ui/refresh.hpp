#pragma once
// The HUD kept current every frame. Each system writes a component only when its new value
// differs, so nothing is laid out or drawn anew without a real change.
#include "engine/core/world.hpp"

namespace korvalde::ui {

// Every Fact text from the game state; the Restart text's colour too.
void refresh_facts(engine::World& world);
// When the store changed: which stock rows show, and their amounts.
void refresh_stock(engine::World& world);
// Eases every button's veil toward its hover and press state; tints the speed icons.
void style_buttons(engine::World& world);

}  // namespace korvalde::ui
