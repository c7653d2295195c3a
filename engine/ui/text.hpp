#pragma once
// Text nodes: a node with one span of text in one font, size and colour. The colour lives
// in its own component, so changing it never lays the text out again.
#include <string>

#include "engine/ui/font.hpp"
#include "engine/ui/text_shaping.hpp"

namespace engine::ui {

struct Text {
    std::string value;
    bool operator==(const Text&) const = default;
};

struct TextFont {
    FontHandle font;
    float size = 20;  // logical px
    bool operator==(const TextFont&) const = default;
};

struct TextLayout {
    Justify justify = Justify::Left;
    bool operator==(const TextLayout&) const = default;
};

// Kept by the UI on every text node: the shaped text and how it was last broken into
// lines. `shapings` counts how often the text was shaped (tests and diagnostics).
struct TextCache {
    std::string source;  // the string as shaped
    ShapedText shaped;
    float pixel_size = 0;
    FontHandle font;
    std::uint32_t shapings = 0;
    WrappedText lines;
    float wrap_width = -1;
    std::vector<PlacedGlyph> glyphs;
    Justify justify = Justify::Left;
};

}  // namespace engine::ui
