#include "engine/ui/text_shaping.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/utf8.hpp"

namespace engine::ui {

namespace {
bool is_space(char32_t c) { return c == U' ' || c == U'\t'; }

// Whether a run of this width overflows a box. The layout hands back a box width that went
// through a few float sums (padding added, then taken off), so a text measured at its own
// width may come back a hair narrower; a sliver under a FreeType unit still fits.
bool overflows(float width, float max_width) { return width > max_width + 1.0f / 64.0f; }

// The one line-breaking rule, for wrapping and for measuring: calls
// line(first_piece, piece_count, width) for each line in order.
template <class F>
void break_lines(const ShapedText& text, std::optional<float> max_width, F&& line) {
    std::uint32_t first = 0, count = 0;
    float pen = 0;  // where the next piece would start, spaces included
    for (std::uint32_t i = 0; i < text.pieces.size(); ++i) {
        const TextPiece& p = text.pieces[i];
        if (count > 0 && max_width && overflows(pen + p.width, *max_width)) {
            // Break before this piece: the previous piece's spaces hang.
            line(first, count, pen - text.pieces[i - 1].space_after);
            count = 0;
            pen = 0;
        }
        if (count == 0) first = i;
        ++count;
        pen += p.width + p.space_after;
        if (p.ends_paragraph) {
            line(first, count, pen);
            count = 0;
            pen = 0;
        }
    }
}
}  // namespace

ShapedText shape_text(Fonts& fonts, FontHandle font, float pixel_size, std::string_view text) {
    ShapedText out;
    const FaceMetrics m = fonts.metrics(font, pixel_size);
    out.line_height = m.line_height;
    out.baseline = m.baseline;
    if (text.empty()) return out;

    const std::vector<char32_t> chars = decode_utf8(text);
    TextPiece piece;
    bool in_spaces = false;
    float pen = 0;
    float paragraph_width = 0;  // pen position of the paragraph so far
    out.paragraphs = 1;

    const auto finish_piece = [&](bool paragraph_end) {
        piece.ends_paragraph = paragraph_end;
        if (!in_spaces) piece.width = pen;
        else piece.space_after = pen - piece.width;
        out.min_content_width = std::max(out.min_content_width, piece.width);
        paragraph_width += pen;
        if (paragraph_end) {
            out.max_content_width = std::max(out.max_content_width, paragraph_width);
            paragraph_width = 0;
        }
        out.pieces.push_back(piece);
        piece = TextPiece{};
        piece.first_glyph = static_cast<std::uint32_t>(out.glyphs.size());
        in_spaces = false;
        pen = 0;
    };

    for (const char32_t c : chars) {
        if (c == U'\n') {
            finish_piece(true);
            ++out.paragraphs;
            continue;
        }
        if (c == U'\r') continue;
        const bool space = is_space(c);
        if (!space && in_spaces) finish_piece(false);
        if (space && !in_spaces) {
            piece.width = pen;
            in_spaces = true;
        }
        // A tab is as wide as a space; tab stops are not needed by the interface.
        const GlyphId id = fonts.glyph_id(font, pixel_size, c == U'\t' ? U' ' : c);
        out.glyphs.push_back({id, pen});
        piece.glyph_count += 1;
        pen += fonts.glyph(id).advance;
    }
    finish_piece(true);
    return out;
}

WrappedText wrap_text(const ShapedText& text, std::optional<float> max_width) {
    WrappedText out;
    if (text.pieces.empty()) return out;
    break_lines(text, max_width, [&](std::uint32_t first, std::uint32_t count, float width) {
        out.width = std::max(out.width, width);
        out.lines.push_back(TextLine{first, count, width});
    });
    out.height = static_cast<float>(out.lines.size()) * text.line_height;
    return out;
}

TextSize measure_text(const ShapedText& text, std::optional<float> max_width) {
    TextSize out;
    if (text.pieces.empty()) return out;
    if (!max_width || !overflows(text.max_content_width, *max_width)) {
        return {text.max_content_width, static_cast<float>(text.paragraphs) * text.line_height};
    }
    std::uint32_t lines = 0;
    break_lines(text, max_width, [&](std::uint32_t, std::uint32_t, float width) {
        out.width = std::max(out.width, width);
        ++lines;
    });
    out.height = static_cast<float>(lines) * text.line_height;
    return out;
}

std::vector<PlacedGlyph> place_glyphs(const ShapedText& text, const WrappedText& lines, float box_width,
                                      Justify justify) {
    std::vector<PlacedGlyph> out;
    out.reserve(text.glyphs.size());
    float top = 0;
    for (const TextLine& line : lines.lines) {
        float x = 0;
        if (justify == Justify::Center) x = std::round((box_width - line.width) / 2.0f);
        const float baseline = top + text.baseline;
        for (std::uint32_t k = 0; k < line.piece_count; ++k) {
            const TextPiece& p = text.pieces[line.first_piece + k];
            for (std::uint32_t g = 0; g < p.glyph_count; ++g) {
                const ShapedGlyph& sg = text.glyphs[p.first_glyph + g];
                out.push_back({sg.glyph, x + sg.x, baseline});
            }
            x += p.width + p.space_after;
        }
        top += text.line_height;
    }
    return out;
}

}  // namespace engine::ui
