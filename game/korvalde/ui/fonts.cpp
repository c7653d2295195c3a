/*
 * Copies each embedded face into a vector of its own, which the font store takes over, and
 * collects the two handles in UiFonts. Each call adds both faces again, so build calls it once and
 * shares the result as a resource.
 */
#include "game/korvalde/ui/fonts.hpp"

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/fail.hpp"
#include "engine/ui/embedded_fonts.hpp"

namespace korvalde::ui {
namespace {

engine::ui::FontHandle add_face(engine::ui::Fonts& fonts, std::span<const std::uint8_t> bytes, const char* name) {
    const auto handle = fonts.add(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    if (!handle) engine::fail(std::string("the embedded font ") + name + " does not parse");
    return *handle;
}

}  // namespace

UiFonts load_ui_fonts(engine::ui::Fonts& fonts) {
    UiFonts out;
    out.regular = add_face(fonts, engine::ui::embedded_font_regular(), "Fira Sans Regular");
    out.bold = add_face(fonts, engine::ui::embedded_font_bold(), "Fira Sans Bold");
    return out;
}

}  // namespace korvalde::ui
