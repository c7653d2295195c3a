// The shared refusal texts and the scalar readers of value-tree nodes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/json/convert.hpp"
#include "engine/json/messages.hpp"
#include "engine/json/reader.hpp"
#include "engine/tests/json/json_test_text.hpp"

namespace {

using namespace engine::json;

using json_test::parsed;

// Gives accepted and refused results one printable form, so that an unexpected success fails the
// comparison with a readable text and error() is not called on a result that has none.
template <class T>
std::string refusal(const Result<T>& r) {
    return r.ok() ? std::string("(accepted)") : r.error().text();
}

// Numbers are described from the parsed value and not from the source text, so 1e2 appears as
// 100.0. Floats keep a fraction or an exponent, which tells 12.0 from the integer 12. Strings are
// escaped again, while lists and objects are named by kind without their contents.
TEST(RefusalTexts, DescribeWhatWasFound) {
    struct Case {
        const char* text;
        const char* description;
    };
    const Case cases[] = {
        {"null", "null"},
        {"true", "boolean `true`"},
        {"false", "boolean `false`"},
        {"0", "integer `0`"},
        {"-1", "integer `-1`"},
        {"18446744073709551615", "integer `18446744073709551615`"},
        {"12.0", "floating point `12.0`"},
        {"2.5", "floating point `2.5`"},
        {"1e2", "floating point `100.0`"},
        {"-0.0", "floating point `-0.0`"},
        {"1e300", "floating point `1e+300`"},
        {R"("Bore")", R"(string "Bore")"},
        {R"("a\"b\\c\nd\u0001")", R"(string "a\"b\\c\nd\u0001")"},
        {"[1]", "sequence"},
        {"{}", "map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(describe(parsed(c.text)), c.description);
    }
}

// These builders are what the readers' refusals are worded with, so a changed word here also
// changes the outcomes expected in the tables of the other tests.
TEST(RefusalTexts, Builders) {
    EXPECT_EQ(invalid_type(parsed("12.0"), "u64").text(), "invalid type: floating point `12.0`, expected u64");
    // What was found can be given as a ready text as well as a node, for cases such as a bare
    // variant name, where the description is not that of a JSON kind.
    EXPECT_EQ(invalid_type(DESCRIBED_UNIT_VARIANT, EXPECTED_NEWTYPE_VARIANT).text(),
              "invalid type: unit variant, expected newtype variant");
    EXPECT_EQ(invalid_value(parsed("{}"), EXPECTED_SINGLE_KEY_MAP).text(),
              "invalid value: map, expected map with a single key");
    // The noun follows the count: 1 gives "element", and 8 below gives "elements".
    EXPECT_EQ(invalid_length(0, struct_with_elements("Clock", 1)).text(),
              "invalid length 0, expected struct Clock with 1 element");
    EXPECT_EQ(invalid_length(7, struct_with_elements("Building", 8)).text(),
              "invalid length 7, expected struct Building with 8 elements");
    EXPECT_EQ(invalid_length(3, EXPECTED_FEWER_ELEMENTS).text(), "invalid length 3, expected fewer elements in array");
    EXPECT_EQ(invalid_length(1, tuple_of_size(2)).text(), "invalid length 1, expected a tuple of size 2");
    EXPECT_EQ(invalid_length(1, array_of_length(2)).text(), "invalid length 1, expected an array of length 2");
    EXPECT_EQ(invalid_type(parsed("null"), struct_expected("Clock")).text(), "invalid type: null, expected struct Clock");
    EXPECT_EQ(missing_field("tick").text(), "missing field `tick`");
    EXPECT_EQ(duplicate_field("walk_speed").text(), "duplicate field `walk_speed`");
    EXPECT_EQ(key_not_a_number().text(), "invalid value: expected key to be a number in quotes");
    // A tree node carries no place in the text, so these errors leave the position empty and their
    // text ends without a line and column.
    EXPECT_FALSE(missing_field("tick").at.has_value());
}

// The wording depends on how many names there are: none, one, two joined by "or", or a longer list
// after "one of". The names appear in the order given, not sorted.
TEST(RefusalTexts, UnknownVariantListsTheNames) {
    EXPECT_EQ(unknown_variant("Cave", {"Ground", "Gallery"}).text(),
              "unknown variant `Cave`, expected `Ground` or `Gallery`");
    EXPECT_EQ(unknown_variant("low", {"High", "Normal", "Low"}).text(),
              "unknown variant `low`, expected one of `High`, `Normal`, `Low`");
    EXPECT_EQ(unknown_variant("x", {"Only"}).text(), "unknown variant `x`, expected `Only`");
    EXPECT_EQ(unknown_variant("x", std::span<const std::string_view>{}).text(),
              "unknown variant `x`, there are no variants");
}

// The table separates two refusals. A whole number outside the range is an invalid value, while
// any other kind is an invalid type, even a float with a whole value such as 1e3.
TEST(ScalarReaders, IntegerRangesAndKinds) {
    struct Case {
        const char* text;
        // One signature for every row, so readers of different widths can share the table. The
        // lambdas below capture nothing and therefore convert to this plain function pointer.
        Result<std::uint64_t> (*read)(const Value&);
        const char* outcome;  // the value in decimal, or the refusal
    };
    // Widening from 8 to 64 bits loses nothing, so the decimal text compared later is exactly that
    // of the value read. The u16 and u32 wrappers work the same way.
    const auto u8 = [](const Value& v) -> Result<std::uint64_t> {
        auto r = read_u8(v);
        if (!r) return r.error();
        return std::uint64_t{r.value()};
    };
    const auto u16 = [](const Value& v) -> Result<std::uint64_t> {
        auto r = read_u16(v);
        if (!r) return r.error();
        return std::uint64_t{r.value()};
    };
    const auto u32 = [](const Value& v) -> Result<std::uint64_t> {
        auto r = read_u32(v);
        if (!r) return r.error();
        return std::uint64_t{r.value()};
    };
    const auto i32 = [](const Value& v) -> Result<std::uint64_t> {
        auto r = read_i32(v);
        if (!r) return r.error();
        // Adding 2^32 lifts the whole i32 range above zero, so a negative result survives the
        // unsigned column: -2147483648 becomes 2147483648, and 2147483647 becomes 6442450943.
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(r.value()) + (std::int64_t{1} << 32));
    };
    // The fixed-width readers are tried at their largest value and, up to 32 bits, one past it:
    // 255 passes as u8 and 256 does not. read_u64 and read_usize stand here without a wrapper
    // because their type already fits the column.
    const Case cases[] = {
        {"255", u8, "255"},
        {"256", u8, "invalid value: integer `256`, expected u8"},
        {"65535", u16, "65535"},
        {"65536", u16, "invalid value: integer `65536`, expected u16"},
        {"4294967295", u32, "4294967295"},
        {"4294967296", u32, "invalid value: integer `4294967296`, expected u32"},
        {"-1", u32, "invalid value: integer `-1`, expected u32"},
        {"2.0", u32, "invalid type: floating point `2.0`, expected u32"},
        {"1e3", u32, "invalid type: floating point `1000.0`, expected u32"},
        {R"("7")", u32, R"(invalid type: string "7", expected u32)"},
        {"true", u32, "invalid type: boolean `true`, expected u32"},
        {"[]", u32, "invalid type: sequence, expected u32"},
        {"18446744073709551615", read_u64, "18446744073709551615"},
        {"-1", read_u64, "invalid value: integer `-1`, expected u64"},
        {"12.0", read_u64, "invalid type: floating point `12.0`, expected u64"},
        {"-1", read_usize, "invalid value: integer `-1`, expected usize"},
        {"{}", read_usize, "invalid type: map, expected usize"},
        {"-2147483648", i32, "2147483648"},  // offset by 2^32 to fit the table
        {"2147483647", i32, "6442450943"},
        {"2147483648", i32, "invalid value: integer `2147483648`, expected i32"},
        {"-2147483649", i32, "invalid value: integer `-2147483649`, expected i32"},
        {"null", i32, "invalid type: null, expected i32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = c.read(parsed(c.text));
        // Both outcomes end up as text, so one comparison covers values and refusals, and a reader
        // that wrongly accepts shows the number it produced.
        EXPECT_EQ(r.ok() ? std::to_string(r.value()) : r.error().text(), c.outcome);
    }
}

TEST(ScalarReaders, FloatsBooleansStrings) {
    // An f32 takes integers of either sign as well as floats, unlike the integer readers, which
    // refuse 2.0.
    EXPECT_EQ(read_f32(parsed("2")).value(), 2.0f);
    EXPECT_EQ(read_f32(parsed("-7")).value(), -7.0f);
    EXPECT_EQ(read_f32(parsed("0.25")).value(), 0.25f);
    EXPECT_EQ(refusal(read_f32(parsed("null"))), "invalid type: null, expected f32");
    EXPECT_EQ(refusal(read_f32(parsed(R"("1")"))), R"(invalid type: string "1", expected f32)");
    // A value beyond the float range is not an error here. It turns into an infinity of the same
    // sign, as in the record reader.
    EXPECT_TRUE(std::isinf(read_f32(parsed("-1e39")).value()));
    EXPECT_EQ(read_bool(parsed("true")).value(), true);
    // No number stands in for a boolean, so 1 is not taken as true.
    EXPECT_EQ(refusal(read_bool(parsed("1"))), "invalid type: integer `1`, expected a boolean");
    EXPECT_EQ(read_string(parsed(R"("")")).value(), "");
    EXPECT_EQ(refusal(read_string(parsed("5"))), "invalid type: integer `5`, expected a string");
}

// Object keys are strings, so a numeric key has to be parsed out of its text. Text that does not
// start like a number, or has something left after it, gets the "number in quotes" refusal: "x1",
// "12a", "5 ". Text that starts like a number but breaks the number grammar gets the number
// parser's own error, as "01" does. A complete number is then held to the i32 rules, so "1.5"
// fails by type and "2147483648" by range.
TEST(ScalarReaders, DecimalKeys) {
    struct Case {
        const char* key;
        const char* outcome;
    };
    const Case cases[] = {
        {"5", "5"},
        {"-12", "-12"},
        {"0", "0"},
        {"-2147483648", "-2147483648"},
        {"x1", "invalid value: expected key to be a number in quotes"},
        {"12a", "invalid value: expected key to be a number in quotes"},
        {"", "invalid value: expected key to be a number in quotes"},
        {"+5", "invalid value: expected key to be a number in quotes"},
        {" 5", "invalid value: expected key to be a number in quotes"},
        {"5 ", "invalid value: expected key to be a number in quotes"},
        {"1.5", "invalid type: floating point `1.5`, expected i32"},
        {"2147483648", "invalid value: integer `2147483648`, expected i32"},
        {"-", "EOF while parsing a value"},
        {"-x", "invalid number"},
        {"01", "invalid number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The key goes in as bare text, without the quotes it has in a document. That is why
        // surrounding spaces count as part of the key and make it fail.
        const auto r = read_i32_key(c.key);
        EXPECT_EQ(r.ok() ? std::to_string(r.value()) : r.error().text(), c.outcome);
    }
}

}  // namespace
