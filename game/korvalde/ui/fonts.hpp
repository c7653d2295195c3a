#pragma once
// The interface's two faces, Fira Sans Regular and Bold, loaded from the program itself.
#include "engine/ui/font.hpp"

namespace korvalde::ui {

struct UiFonts {
    engine::ui::FontHandle regular;
    engine::ui::FontHandle bold;
};

// Adds both embedded faces to the font store. A face that does not parse is a broken
// build and stops the program.
UiFonts load_ui_fonts(engine::ui::Fonts& fonts);

}  // namespace korvalde::ui
