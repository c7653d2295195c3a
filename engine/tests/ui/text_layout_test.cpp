// Shaping, measuring and line breaking of texts in the embedded faces.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/embedded_fonts.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text_shaping.hpp"

namespace engine::ui {
namespace {

// Takes strings through shaping, wrapping, measuring and placing with one embedded face.
// shape_text turns a string into pieces and glyphs, and wrap_text then groups those pieces into
// lines under an optional width; measure_text and place_glyphs start from the same shaped text.
// The fixture loads the face into a fresh Fonts for each test. Most expected widths come from
// width(), the shaper's own measure, so the tests compare texts with each other and not with fixed
// pixel numbers. The last test sends shaped text through compute_layout and wraps it again in the
// width that comes back.
class TextLayout : public ::testing::Test {
protected:
    void SetUp() override {
        const auto bytes = embedded_font_regular();
        regular = *fonts.add({bytes.begin(), bytes.end()});
    }
    // Unwrapped width: for a string with line feeds this is the widest of its lines, not their
    // sum.
    float width(const std::string& s, float size = 13) { return shape_text(fonts, regular, size, s).max_content_width; }
    // Wraps s and returns the text of each line. It takes one UTF-8 character from s per glyph, so
    // it works only for strings in which each character shapes to exactly one glyph.
    std::vector<std::string> lines(const std::string& s, std::optional<float> max, float size = 13) {
        const ShapedText shaped = shape_text(fonts, regular, size, s);
        const WrappedText wrapped = wrap_text(shaped, max);
        // Rebuild each line's text from the pieces' code units is not possible, so count
        // glyphs per line and cut the decoded string.
        std::vector<std::string> out;
        std::size_t byte = 0;
        for (const TextLine& line : wrapped.lines) {
            std::size_t glyphs = 0;
            // A line owns a consecutive run of pieces. Spaces at a break are counted here too,
            // which is why expected lines end in a space.
            for (std::uint32_t k = 0; k < line.piece_count; ++k) glyphs += shaped.pieces[line.first_piece + k].glyph_count;
            std::string text;
            while (glyphs > 0 && byte < s.size()) {
                // A line feed has no glyph, so it is passed over without using up the count.
                if (s[byte] == '\n') { ++byte; continue; }
                std::size_t len = 1;
                const auto b = static_cast<unsigned char>(s[byte]);
                // The lead byte gives the length of the character: š starts with 0xC5 and takes 2
                // bytes. This presumes valid UTF-8.
                if (b >= 0xF0) len = 4; else if (b >= 0xE0) len = 3; else if (b >= 0xC0) len = 2;
                text += s.substr(byte, len);
                byte += len;
                --glyphs;
            }
            // Eats the one line feed that ended this line. In "a\n\nb" the second line has no
            // glyphs, so the loop above doesn't run and this step alone moves past the second
            // feed.
            if (byte < s.size() && s[byte] == '\n') ++byte;
            out.push_back(text);
        }
        return out;
    }
    Fonts fonts;
    FontHandle regular;
};

TEST(EmbeddedFonts, BothFacesAreTheShippedFilesAndLoad) {
    // The exact sizes tie the test to these font files; replacing a face means changing its number
    // here.
    EXPECT_EQ(embedded_font_regular().size(), 440984u);
    EXPECT_EQ(embedded_font_bold().size(), 473876u);
    Fonts fonts;
    const auto bold = embedded_font_bold();
    EXPECT_TRUE(fonts.add({bold.begin(), bold.end()}).has_value());
    // Bytes that are no font, and no bytes at all, give an empty optional.
    EXPECT_FALSE(fonts.add({1, 2, 3, 4, 5, 6, 7, 8}).has_value());
    EXPECT_FALSE(fonts.add({}).has_value());
}

TEST_F(TextLayout, WrapsAtWordBoundaries) {
    const std::string text = "Posun WASD alebo myšou";
    const float two = width("Posun WASD");
    struct Case {
        float max;
        std::vector<std::string> expected;
    };
    // The limits are measured widths, so they sit right on the edge: a line exactly as wide as the
    // limit still fits, and one pixel less moves "WASD" to the next line.
    const std::vector<Case> cases = {
        {width(text), {"Posun WASD alebo myšou"}},
        {width("Posun WASD alebo"), {"Posun WASD alebo ", "myšou"}},
        {two, {"Posun WASD ", "alebo ", "myšou"}},  // "alebo myšou" is the wider pair
        {two - 1, {"Posun ", "WASD alebo ", "myšou"}},
        {1, {"Posun ", "WASD ", "alebo ", "myšou"}},  // a word never breaks inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        EXPECT_EQ(lines(text, c.max), c.expected);
    }
}

TEST_F(TextLayout, MeasuringAgreesWithTheLinesBuilt) {
    const ShapedText shaped = shape_text(fonts, regular, 13, "Stavať: B, výroba: P,  výskum: T\nlogistika: L");
    for (const float max : {1.0f, 30.0f, 60.0f, 90.0f, 120.0f, 400.0f}) {
        const WrappedText lines = wrap_text(shaped, max);
        // Compared exactly, without a tolerance: both functions must add up widths and heights in
        // the same way, from a limit that puts each word on its own line to one that breaks only
        // at the line feed.
        const TextSize size = measure_text(shaped, max);
        EXPECT_EQ(size.width, lines.width) << max;
        EXPECT_EQ(size.height, lines.height) << max;
    }
}

TEST_F(TextLayout, SpacesAtABreakHangAndOthersKeepTheirWidth) {
    const float space = width("a b") - width("ab");
    ASSERT_GT(space, 0);
    // Runs of spaces inside a line are kept, not collapsed.
    EXPECT_EQ(width("Stavať  B"), width("Stavať B") + space);
    EXPECT_EQ(width("a   b"), width("ab") + 3 * space);
    // The spaces where a line breaks do not count towards its width.
    const ShapedText shaped = shape_text(fonts, regular, 13, "aaa   bbb");
    // Room for one space where the text has three: the other two hang past the limit and neither
    // widen the first line nor open another.
    const WrappedText wrapped = wrap_text(shaped, width("aaa") + space);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    EXPECT_EQ(wrapped.lines[0].width, width("aaa"));
    EXPECT_EQ(wrapped.width, width("bbb") > width("aaa") ? width("bbb") : width("aaa"));
    // Leading spaces of a paragraph are content.
    EXPECT_EQ(width("  x"), width("x") + 2 * space);
}

TEST_F(TextLayout, NoBreakSpaceJoinsWords) {
    const std::string grouped = "1\u00A0234\u00A0567 kusov";
    const ShapedText shaped = shape_text(fonts, regular, 13, grouped);
    // The narrowest width is that of the longest unbreakable run, here the whole number with its
    // no-break spaces.
    EXPECT_EQ(shaped.min_content_width, width("1\u00A0234\u00A0567"));
    EXPECT_EQ(lines(grouped, 1), (std::vector<std::string>{"1\u00A0234\u00A0567 ", "kusov"}));
}

TEST_F(TextLayout, LineFeedsStartNewLines) {
    // Without a limit only line feeds break, and two in a row leave an empty line between them.
    EXPECT_EQ(lines("Posun\nPauza a\n\nkoniec", std::nullopt),
              (std::vector<std::string>{"Posun", "Pauza a", "", "koniec"}));
    const ShapedText shaped = shape_text(fonts, regular, 13, "ab\nwide line");
    EXPECT_EQ(shaped.max_content_width, width("wide line"));
    const WrappedText wrapped = wrap_text(shaped, std::nullopt);
    EXPECT_EQ(wrapped.height, 2 * shaped.line_height);
}

TEST_F(TextLayout, EmptyTextIsEmpty) {
    const ShapedText shaped = shape_text(fonts, regular, 13, "");
    const WrappedText wrapped = wrap_text(shaped, 100.0f);
    EXPECT_EQ(wrapped.width, 0);
    // An empty string has no height at all, not that of one empty line.
    EXPECT_EQ(wrapped.height, 0);
}

TEST_F(TextLayout, SizesScaleTheMetrics) {
    const ShapedText small = shape_text(fonts, regular, 13, "x");
    const ShapedText large = shape_text(fonts, regular, 26, "x");
    EXPECT_EQ(small.line_height, 16);  // 1.2 em, whole pixels
    // 26 x 1.2 = 31.2 rounds to 31, while 13 x 1.2 = 15.6 rounds to 16, so doubling the size
    // doesn't double the line height.
    EXPECT_EQ(large.line_height, 31);
    EXPECT_GT(width("Hĺbka", 26), width("Hĺbka", 13) * 1.8f);
}

TEST_F(TextLayout, SlovakLettersHaveGlyphsAndUnknownOnesShowNotdef) {
    // The face has no emoji, so this lookup yields the fallback glyph that the other lookups are
    // compared with.
    const GlyphId notdef = fonts.glyph_id(regular, 13, U'\U0001F600');
    EXPECT_EQ(fonts.glyph_id(regular, 13, U'\u4E00'), notdef);
    EXPECT_GT(fonts.glyph(notdef).advance, 0);
    for (const char32_t c : std::u32string(U"čďľĺňŕšťžČĎĽĹŇŔŠŤŽýáíéôä×\u00A0\u2212")) {
        const GlyphId id = fonts.glyph_id(regular, 13, c);
        EXPECT_NE(id, notdef) << static_cast<std::uint32_t>(c);
        EXPECT_GT(fonts.glyph(id).advance, 0) << static_cast<std::uint32_t>(c);
    }
    // A decoded text never reads past its end, whatever the bytes.
    const ShapedText broken = shape_text(fonts, regular, 13, std::string("a\xC4", 2));
    // 0xC4 opens a two-byte character that is cut off here; it still yields one glyph beside the
    // "a".
    EXPECT_EQ(broken.glyphs.size(), 2u);
}

TEST_F(TextLayout, AbsurdSizesAreClampedInsteadOfFillingTheAtlas) {
    const ShapedText huge = shape_text(fonts, regular, 1e9f, "Wm");
    // The size stops at 256 px: 256 x 1.2 = 307.2, a line of 307 px.
    EXPECT_EQ(huge.line_height, std::round(256 * 1.2f));
    const ShapedText nan = shape_text(fonts, regular, std::nanf(""), "Wm");
    EXPECT_EQ(nan.line_height, 1);
    EXPECT_LE(fonts.atlas().height(), 8192);
}

TEST_F(TextLayout, CentredLinesSitInTheMiddleOfTheBox) {
    const ShapedText shaped = shape_text(fonts, regular, 13, "ab");
    const WrappedText wrapped = wrap_text(shaped, std::nullopt);
    const float w = wrapped.width;
    const auto left = place_glyphs(shaped, wrapped, w + 40, Justify::Left);
    const auto centre = place_glyphs(shaped, wrapped, w + 40, Justify::Center);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].x, 0);
    // Half of the 40 px to spare; the whole line shifts, so the distance between its glyphs stays.
    EXPECT_EQ(centre[0].x, 20);
    EXPECT_EQ(centre[1].x - centre[0].x, left[1].x - left[0].x);
    EXPECT_EQ(left[0].baseline, shaped.baseline);
}

// A text node sized by its own text breaks its lines in the width the layout hands back,
// which went through float sums with the padding; it must still fit on the lines it was
// measured with, at every UI scale.
TEST_F(TextLayout, ATextSizedByItselfKeepsItsLinesInThePaddedBox) {
    struct Case {
        float scale, padding, size;
        const char* text;
    };
    const std::vector<Case> cases = {
        {1.1f, 7, 20, "Hello world"},
        {1.1f, 9, 20, "Postaviť kováčsku dielňu"},
        {1.0f, 5, 14, "Uloženie sa nedalo"},
        {1.25f, 6, 13, "Stavať: B\nvýskum: T"},
        {1.75f, 3, 18, "Stavby Výskum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Shaped at the scaled size, because the layout's results are in scaled pixels too.
        const ShapedText shaped = shape_text(fonts, regular, c.size * c.scale, c.text);
        LayoutTree tree;
        Node style;
        style.padding = Sides::all(c.padding);
        style.border = Sides::all(c.padding / 3);
        const std::uint32_t text = tree.add(style);
        // The tree keeps only a pointer, so the shaped text must outlive compute_layout.
        tree.nodes[text].text = &shaped;
        const std::uint32_t root = tree.add(Node{});
        tree.set_children(root, {text});
        tree.roots.push_back(root);
        compute_layout(tree, 1000, 1000, c.scale);
        const WrappedText wrapped = wrap_text(shaped, tree.nodes[text].text_width);
        // One line per paragraph: only the line feed in the text may break, never the width handed
        // back.
        EXPECT_EQ(wrapped.lines.size(), shaped.paragraphs);
        // Padding and border on both sides, scaled: for the first case (7 + 7/3) x 1.1 x 2, about
        // 20.5 px.
        const float pad = (c.padding + c.padding / 3) * c.scale * 2;
        EXPECT_LE(wrapped.height, tree.nodes[text].local_height - pad + 0.001f);
    }
}

}  // namespace
}  // namespace engine::ui
