#pragma once
// The colours of a node: its background, its border and (for a text) its glyphs. Linear
// RGBA, as the renderer blends; build them with platform::Color::srgb for picked colours.
#include "engine/platform/color.hpp"

namespace engine::ui {

struct BackgroundColor {
    platform::Color color = platform::TRANSPARENT;
    bool operator==(const BackgroundColor&) const = default;
};

struct BorderColor {
    platform::Color color = platform::TRANSPARENT;
    bool operator==(const BorderColor&) const = default;
};

struct TextColor {
    platform::Color color = platform::WHITE;
    bool operator==(const TextColor&) const = default;
};

}  // namespace engine::ui
