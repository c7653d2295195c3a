#pragma once
// The two faces of the interface, compiled into the program.
#include <cstdint>
#include <span>

namespace engine::ui {

std::span<const std::uint8_t> embedded_font_regular();  // Fira Sans Regular
std::span<const std::uint8_t> embedded_font_bold();     // Fira Sans Bold

}  // namespace engine::ui
