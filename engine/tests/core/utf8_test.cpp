// Well-formed UTF-8 as the JSON reader, the text layout and the constants file see it.
#include "engine/core/utf8.hpp"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(Utf8, SequenceLengthsAndCodePoints) {
    struct {
        std::string_view bytes;
        std::size_t length;  // of the sequence at the start; 0: not a character
        char32_t code_point;
    } cases[] = {
        {"A", 1, U'A'},
        {"\xC2\x80", 2, 0x80},
        {"\xC5\xBE", 2, U'ž'},
        {"\xE0\xA0\x80", 3, 0x800},
        {"\xED\x9F\xBF", 3, 0xD7FF},
        {"\xEF\xBF\xBD", 3, 0xFFFD},
        {"\xF0\x90\x80\x80", 4, 0x10000},
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"\xC0\xAF", 0, 0},          // overlong '/'
        {"\xC1\xBF", 0, 0},          // overlong
        {"\xE0\x9F\xBF", 0, 0},      // overlong below U+0800
        {"\xED\xA0\x80", 0, 0},      // a surrogate
        {"\xF0\x8F\xBF\xBF", 0, 0},  // overlong below U+10000
        {"\xF4\x90\x80\x80", 0, 0},  // above U+10FFFF
        {"\xF5\x80\x80\x80", 0, 0},
        {"\x80", 0, 0},  // a continuation byte alone
        {"\xC5", 0, 0},  // cut short
        {"\xE2\x82", 0, 0},
        {"\xC5\x41", 0, 0},  // not followed by a continuation byte
        {"\xE2\x82\x41", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::utf8_length(c.bytes, 0), c.length) << testing::PrintToString(c.bytes);
        EXPECT_EQ(engine::valid_utf8(c.bytes), c.length == c.bytes.size()) << testing::PrintToString(c.bytes);
        if (c.length != 0) {
            EXPECT_EQ(engine::utf8_code_point(c.bytes, 0, c.length), c.code_point) << testing::PrintToString(c.bytes);
        }
    }
}

TEST(Utf8, WholeTexts) {
    EXPECT_TRUE(engine::valid_utf8(""));
    EXPECT_TRUE(engine::valid_utf8("Baňa: drevo, železo, uhlie"));
    EXPECT_FALSE(engine::valid_utf8("Baňa\xFF"));
    EXPECT_EQ(engine::utf8_length("ab", 2), 0u);  // past the end
}

}  // namespace
