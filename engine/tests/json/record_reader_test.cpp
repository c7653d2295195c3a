// Streaming a record of scalar fields from text, on a small example record.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/json/record.hpp"
#include "engine/json/writer.hpp"
#include "engine/tests/json/json_test_text.hpp"

namespace {

using namespace engine::json;

// The defaults of count, speed and depth are not zero, so a field absent from the text can be told
// from one that was read as zero.
struct Example {
    std::uint32_t count = 3;
    float speed = 2.1f;
    std::int32_t depth = 10;
    bool flag = false;
    bool operator==(const Example&) const = default;
};

// Reads the whole text as an Example: the record, then only whitespace.
Result<Example> read_example(std::string_view text) {
    Example e;
    // The order here matters for the list form, where elements fill the fields by position: "[5,
    // 3.0]" sets count to 5 and speed to 3.0. The fields write straight into e, so e has to stay
    // alive and in place until the reading is over.
    const std::array fields = {field("count", e.count), field("speed", e.speed), field("depth", e.depth),
                               field("flag", e.flag)};
    Reader reader(text);
    // An error comes back as a filled optional and ends the read at once. Whatever had already
    // been stored in e is dropped with it.
    if (auto err = read_record(reader, "Example", fields)) return std::move(*err);
    // The record read stops after its closing bracket, so this call is what refuses leftovers: "{}
    // x" fails at column 4. Without it such a text would be accepted.
    if (auto err = reader.finish()) return std::move(*err);
    return e;
}

using json_test::nested;

// Fields may be left out in both forms and then keep their defaults, so "{}" and "[]" both give
// Example{}. A short list fills the leading fields: "[5, 3.0]" leaves depth at 10 and flag at
// false.
TEST(RecordReader, ReadsBothForms) {
    struct Case {
        std::string text;
        Example expected;
    };
    // The number 1e39 fits a double but is beyond the largest float, about 3.4e38, so it is
    // accepted and becomes infinity. A number too large for a double, such as 1e400, is refused
    // instead.
    const Case cases[] = {
        {"{}", Example{}},
        {" \r\n\t{ } \n", Example{}},
        {"[]", Example{}},
        {R"({"speed": 3.0, "depth": 14})", Example{3, 3.0f, 14, false}},
        {R"({"depth": -1, "count": 4294967295})", Example{4294967295u, 2.1f, -1, false}},
        {R"({"speed": 2})", Example{3, 2.0f, 10, false}},
        {R"({"speed": 1e39})", Example{3, std::numeric_limits<float>::infinity(), 10, false}},
        {R"({"flag": true, "comment": "ignored", "count": 1})", Example{1, 2.1f, 10, true}},
        {R"({"x": [1, {"y": null}], "x": 2, "Count": 9})", Example{}},  // unknown keys repeat freely
        {R"({"co\u0075nt": 8})", Example{8, 2.1f, 10, false}},         // keys compared after unescaping
        {"[5, 3.0]", Example{5, 3.0f, 10, false}},
        {"[0, -2.5, -2147483648, true]", Example{0, -2.5f, -2147483648, true}},
        {R"({"x": )" + nested(126) + "}", Example{}},  // 127 levels with the record itself
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = read_example(c.text);
        // The assertion leaves the test on a refusal, so value() below is not asked of a result
        // that holds an error.
        ASSERT_TRUE(r.ok()) << r.error().text();
        EXPECT_EQ(r.value(), c.expected);
    }
}

// Reading stops at the first problem met from left to right, so in a text with two faults the row
// pins down which one is reported. A repeated key is refused as soon as the key is read, before
// its colon is looked for: both "speed" rows fail at column 18, the closing quote of the second
// key.
TEST(RecordReader, FirstProblemInTextOrder) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Columns count from 1 and name the last character taken in, so 2.0 starting at column 11 is
    // reported at 13. A list or object in place of a scalar is refused at its opening bracket,
    // before its own broken contents are seen. In the last row six characters precede the nested
    // value, so column 133 is its 127th character, one level more than the 126 accepted above.
    const Case cases[] = {
        {"", "EOF while parsing a value at line 1 column 0"},
        {"  \n ", "EOF while parsing a value at line 2 column 1"},
        {R"("abc")", R"(invalid type: string "abc", expected struct Example at line 1 column 5)"},
        {"42", "invalid type: integer `42`, expected struct Example at line 1 column 2"},
        {"null", "invalid type: null, expected struct Example at line 1 column 4"},
        {"nope", "expected ident at line 1 column 2"},
        {R"({"speed":1,"speed":2})", "duplicate field `speed` at line 1 column 18"},
        {R"({"speed":1,"speed" 2})", "duplicate field `speed` at line 1 column 18"},
        {R"({"count": 2.0})", "invalid type: floating point `2.0`, expected u32 at line 1 column 13"},
        {R"({"count": -1})", "invalid value: integer `-1`, expected u32 at line 1 column 12"},
        {R"({"depth": 2147483648})", "invalid value: integer `2147483648`, expected i32 at line 1 column 20"},
        {R"({"count": "5"})", R"(invalid type: string "5", expected u32 at line 1 column 13)"},
        {R"({"speed": null})", "invalid type: null, expected f32 at line 1 column 14"},
        {R"({"flag": 1})", "invalid type: integer `1`, expected a boolean at line 1 column 10"},
        {R"({"count": [1,})", "invalid type: sequence, expected u32 at line 1 column 11"},
        {R"({"count": {)", "invalid type: map, expected u32 at line 1 column 11"},
        {R"({"count": "x", "other" 1})", R"(invalid type: string "x", expected u32 at line 1 column 13)"},
        {R"({"other" 1, "count": "x"})", "expected `:` at line 1 column 10"},
        {R"({"speed": 1e400})", "number out of range at line 1 column 15"},
        {R"({"count" 1})", "expected `:` at line 1 column 10"},
        {R"({1: 2})", "key must be a string at line 1 column 2"},
        {R"({"count": 1 "speed": 2})", "expected `,` or `}` at line 1 column 13"},
        {R"({"count": 1,})", "trailing comma at line 1 column 13"},
        {"[1,]", "trailing comma at line 1 column 4"},
        {"[1 2]", "expected `,` or `]` at line 1 column 4"},
        {"[1, 2.0, 3, true, 5]", "trailing characters at line 1 column 19"},
        {"{", "EOF while parsing an object at line 1 column 1"},
        {R"({"count": 1)", "EOF while parsing an object at line 1 column 11"},
        {R"({"count")", "EOF while parsing an object at line 1 column 8"},
        {R"({"count": 1,)", "EOF while parsing a value at line 1 column 12"},
        {R"({"count":)", "EOF while parsing a value at line 1 column 9"},
        {"[1", "EOF while parsing a list at line 1 column 2"},
        {"{} x", "trailing characters at line 1 column 4"},
        {"{\"speed\": 3.0}\nz", "trailing characters at line 2 column 1"},
        {R"({"x": )" + nested(127) + "}", "recursion limit exceeded at line 1 column 133"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto r = read_example(c.text);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.error().text(), c.error);
    }
}

// What the pretty writer puts out, the record reader takes back.
TEST(RecordReader, ReadsBackPrettyOutput) {
    // Every field differs from its default, so one that was skipped on reading back would show up
    // in the comparison. The keys are also written in another order than the one the reader
    // declares.
    const Example written{42, 1.25f, -7, true};
    std::string text;
    Writer w(text, Style::Pretty);
    w.begin_object();
    w.key("flag");
    w.boolean(written.flag);
    w.key("count");
    w.u64(written.count);
    w.key("speed");
    w.f32(written.speed);
    w.key("depth");
    w.i64(written.depth);
    w.end_object();
    EXPECT_EQ(text, "{\n  \"flag\": true,\n  \"count\": 42,\n  \"speed\": 1.25,\n  \"depth\": -7\n}");
    const auto r = read_example(text);
    ASSERT_TRUE(r.ok()) << r.error().text();
    EXPECT_EQ(r.value(), written);
}

}  // namespace
