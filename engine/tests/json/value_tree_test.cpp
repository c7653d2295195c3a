// The value tree as the parser builds it: number kinds, key order, repeated keys, strings.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/json/reader.hpp"
#include "engine/json/value.hpp"
#include "engine/json/writer.hpp"
#include "engine/tests/json/json_test_text.hpp"

namespace {

using engine::json::Kind;
using engine::json::parse;
using engine::json::Value;

using json_test::parsed;

// A number is Unsigned or Negative when it is written without fraction or exponent and fits 64
// bits, and Float otherwise. So 12.0 and 1e2 are floats despite their whole values, and an integer
// one step outside the range becomes a float and is not refused. 1e-400 is too small for a double
// and is accepted as zero.
TEST(ValueTree, NumberKindsFollowHowTheNumberIsWritten) {
    struct Case {
        const char* text;
        Value expected;
    };
    const Case cases[] = {
        {"0", Value(std::uint64_t{0})},
        {"-0", Value(std::uint64_t{0})},  // no negative zero among integers
        {"42", Value(std::uint64_t{42})},
        {"18446744073709551615", Value(std::numeric_limits<std::uint64_t>::max())},
        {"18446744073709551616", Value(18446744073709551616.0)},  // beyond u64: a float
        {"-5", Value(std::int64_t{-5})},
        {"-9223372036854775808", Value(std::numeric_limits<std::int64_t>::min())},
        {"-9223372036854775809", Value(-9223372036854775809.0)},
        {"12.0", Value(12.0)},
        {"1e2", Value(100.0)},
        {"1E+2", Value(100.0)},
        {"-0.0", Value(-0.0)},
        {"2.5e-3", Value(0.0025)},
        {"1e-400", Value(0.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Value v = parsed(c.text);
        // Comparing the kinds first makes a failure tell a wrong kind apart from a wrong number.
        EXPECT_EQ(v.kind(), c.expected.kind());
        EXPECT_EQ(v, c.expected);
    }
    // Doubles compare -0.0 equal to 0.0, so the sign has to be checked on its own.
    EXPECT_TRUE(std::signbit(*parsed("-0.0").as_float()));
}

TEST(ValueTree, ScalarsAndStrings) {
    EXPECT_TRUE(parsed("null").is_null());
    EXPECT_EQ(parsed(" true "), Value(true));
    EXPECT_EQ(parsed("false"), Value(false));
    EXPECT_EQ(parsed(R"("a\"b\\c\/d\b\f\n\r\t")"), Value("a\"b\\c/d\b\f\n\r\t"));
    // The explicit length 9 keeps the final zero byte, where a plain C string would end: two bytes
    // for each accented letter, four for the surrogate pair joined into one character, and one for
    // the zero.
    EXPECT_EQ(parsed(R"("\u00e9\u00C9\ud83d\ude00\u0000")"), Value(std::string("\xc3\xa9\xc3\x89\xf0\x9f\x98\x80\0", 9)));
    EXPECT_EQ(parsed("\"Ľudovít Šťastný\""), Value("Ľudovít Šťastný"));  // raw UTF-8 kept
    EXPECT_EQ(parsed("\"\x7f\""), Value("\x7f"));
}

TEST(ValueTree, ObjectKeepsLastOfARepeatedKeyAndOrdersKeysByBytes) {
    // The key "b" comes three times and its last value, of another kind, replaces the earlier
    // ones. Order is by byte, so capitals precede the underscore and small letters, and "é", whose
    // first byte is 0xC3, comes last.
    const Value v = parsed(R"({"b": 1, "a": 2, "b": 3, "é": 4, "Z": 5, "_": 6, "ab": 7, "b": {"x": 8}})");
    const auto* o = v.as_object();
    ASSERT_NE(o, nullptr);
    std::string keys;
    for (const auto& m : *o) keys += m.key + ",";
    EXPECT_EQ(keys, "Z,_,a,ab,b,é,");
    EXPECT_EQ(engine::json::to_compact(*o->find("b")), R"({"x":8})");
    EXPECT_EQ(o->find("c"), nullptr);
}

TEST(ValueTree, BuiltObjectsKeepTheSameOrder) {
    // Objects built by hand follow the parser's rules: set() puts keys in byte order and replaces
    // the value of a key already there, so next_id ends as 2.
    engine::json::Object o;
    o.set("stumps", Value(engine::json::Object{}));
    o.set("buildings", Value(engine::json::Array{}));
    o.set("next_id", Value(1));
    o.set("next_id", Value(2));
    EXPECT_EQ(engine::json::to_compact(Value(o)), R"({"buildings":[],"next_id":2,"stumps":{}})");
}

// The value decides the kind, not the C++ type: a signed 7 is stored as Unsigned, just as the
// parser stores it.
TEST(ValueTree, IntegerConstructorsChooseTheKind) {
    EXPECT_EQ(Value(-1).kind(), Kind::Negative);
    EXPECT_EQ(Value(0).kind(), Kind::Unsigned);
    EXPECT_EQ(Value(std::int32_t{7}).kind(), Kind::Unsigned);
    EXPECT_EQ(Value(std::uint8_t{7}).kind(), Kind::Unsigned);
    EXPECT_EQ(Value(1.5f).kind(), Kind::Float);
    // Widening a float to double is exact, so the stored number is that of 0.1f and not the double
    // nearest to 0.1.
    EXPECT_EQ(*Value(0.1f).as_float(), static_cast<double>(0.1f));
}

TEST(ValueTree, NestedDocument) {
    const Value v = parsed(R"( {"edits": [[0, -1, []], [2, 3, [[17, 4097]]]], "seed": 18446744073709551615} )");
    // The reference points into v, so v has to outlive it. The lookups are dereferenced unchecked
    // because the text above fixes the shape.
    const auto& edits = *v.as_object()->find("edits")->as_array();
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(*edits[0].as_array()->at(1).as_negative(), -1);
    EXPECT_EQ(*edits[1].as_array()->at(2).as_array()->at(0).as_array()->at(1).as_unsigned(), 4097u);
}

}  // namespace
