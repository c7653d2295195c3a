#pragma once
// Text measured and broken into lines. A text is cut into pieces: a word (a run of
// characters without a break opportunity; U+00A0 does not break) and the run of spaces
// after it. Lines break only between pieces or at "\n"; the spaces at a break hang past
// the line's end, every other space keeps its width.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui/font.hpp"

namespace engine::ui {

enum class Justify : std::uint8_t { Left, Center };

struct ShapedGlyph {
    GlyphId glyph = 0;
    float x = 0;  // pen position from the start of its piece
};

struct TextPiece {
    std::uint32_t first_glyph = 0;
    std::uint32_t glyph_count = 0;  // the word's glyphs followed by its spaces
    float width = 0;                // the word alone
    float space_after = 0;          // the spaces after it
    bool ends_paragraph = false;    // the last piece before a "\n" or the end
};

struct ShapedText {
    float line_height = 0;
    float baseline = 0;
    std::vector<ShapedGlyph> glyphs;
    std::vector<TextPiece> pieces;
    float min_content_width = 0;  // the widest word
    float max_content_width = 0;  // the widest paragraph on one line
    std::uint32_t paragraphs = 0;
};

ShapedText shape_text(Fonts& fonts, FontHandle font, float pixel_size, std::string_view text);

struct TextLine {
    std::uint32_t first_piece = 0;
    std::uint32_t piece_count = 0;
    float width = 0;
};

struct WrappedText {
    std::vector<TextLine> lines;
    float width = 0;
    float height = 0;
};

// Lines for a box of the given width (no limit when empty). A word wider than the box
// stands alone on its line.
WrappedText wrap_text(const ShapedText& text, std::optional<float> max_width);

// The size `wrap_text` would give, without building the lines.
struct TextSize {
    float width = 0, height = 0;
};
TextSize measure_text(const ShapedText& text, std::optional<float> max_width);

struct PlacedGlyph {
    GlyphId glyph = 0;
    float x = 0;         // pen position from the left of the text box
    float baseline = 0;  // from the top of the text box
};

std::vector<PlacedGlyph> place_glyphs(const ShapedText& text, const WrappedText& lines, float box_width,
                                      Justify justify);

}  // namespace engine::ui
