#pragma once
// The interface's colours. Picked in sRGB; the engine blends in linear light, so each is
// stored converted.
#include <cstdint>

#include "engine/platform/color.hpp"

namespace korvalde::ui {

using engine::platform::Color;

// Background and 1 px border of the HUD's boxes and the panels.
inline const Color PANEL_FILL = Color::srgb(0.055f, 0.059f, 0.075f, 0.96f);
inline const Color PANEL_EDGE = Color::srgb(1.0f, 0.95f, 0.85f, 0.09f);
// Values, titles, button texts.
inline const Color TEXT_COLOR = Color::srgb(0.92f, 0.90f, 0.85f, 1.0f);
// Labels, item names in the stock panel, the help text.
inline const Color LABEL_COLOR = Color::srgb(0.58f, 0.58f, 0.60f, 1.0f);
// The save line and refusals.
inline const Color WARN_COLOR = Color::srgb(0.93f, 0.47f, 0.38f, 1.0f);
// The gold highlight: the open dock tab, the notice, highlighted values.
inline const Color ACCENT_COLOR = Color::srgb(0.96f, 0.72f, 0.33f, 1.0f);
// The painted speed and gear icons, #ece6d9; ICON_WORD is the same colour as a canvas pixel.
inline const Color ICON_COLOR = Color::srgb_u8(0xec, 0xe6, 0xd9);
inline constexpr std::uint32_t ICON_WORD = 0xffd9e6ecu;

}  // namespace korvalde::ui
