// Every way a text can fail to parse, with its exact message and place.
#include <gtest/gtest.h>

#include <string>

#include "engine/json/reader.hpp"
#include "engine/tests/json/json_test_text.hpp"

namespace {

using engine::json::parse;

using json_test::nested;

// Feeds broken texts to parse and compares the whole error string, so a change of wording or of
// the reported place fails a case. The deep texts come from nested for arrays and from
// nested_objects, which wraps a 1 in objects of one key each. Up to 127 containers may be open at
// once, arrays and objects counted together. The closing tests cover the deepest accepted texts
// and an error that has no place.
std::string nested_objects(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "{\"a\":";
    s += "1";
    s += std::string(static_cast<std::size_t>(depth), '}');
    return s;
}

// The deep cases report the bracket that opens one container too many. In nested_objects a level
// adds five characters, so the 128th brace is at 127 * 5 + 1 = 636. With an array around 127
// objects, the last brace is the 128th container, at 1 + 126 * 5 + 1 = 632.
TEST(ParseErrors, MessageAndPlace) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"", "EOF while parsing a value at line 1 column 0"},
        {" \t\r\n ", "EOF while parsing a value at line 2 column 1"},
        {"{}x", "trailing characters at line 1 column 3"},
        {"{\"a\": 1} z", "trailing characters at line 1 column 10"},
        {"{\"a\": 1}\n\nz", "trailing characters at line 3 column 1"},
        {"1 2", "trailing characters at line 1 column 3"},
        {"[1,]", "trailing comma at line 1 column 4"},
        {"{\"a\":1,}", "trailing comma at line 1 column 8"},
        {"{\n  \"a\": 1,\n}", "trailing comma at line 3 column 1"},
        {"{\"a\" 1}", "expected `:` at line 1 column 6"},
        {"{1:2}", "key must be a string at line 1 column 2"},
        {"{\"a\":1,2:3}", "key must be a string at line 1 column 8"},
        {"[1 2]", "expected `,` or `]` at line 1 column 4"},
        {"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8"},
        {"{", "EOF while parsing an object at line 1 column 1"},
        {"{\"a\"", "EOF while parsing an object at line 1 column 4"},
        {"{\"a\":", "EOF while parsing a value at line 1 column 5"},
        {"{\"a\":1", "EOF while parsing an object at line 1 column 6"},
        {"{\"a\":1,", "EOF while parsing a value at line 1 column 7"},
        {"[", "EOF while parsing a list at line 1 column 1"},
        {"[1", "EOF while parsing a list at line 1 column 2"},
        {"[1,", "EOF while parsing a value at line 1 column 3"},
        {"[\n1,\n2\n", "EOF while parsing a list at line 4 column 0"},
        {"\"abc", "EOF while parsing a string at line 1 column 4"},
        {"\"ab\\", "EOF while parsing a string at line 1 column 4"},
        {"nul", "EOF while parsing a value at line 1 column 3"},
        {"nulx", "expected ident at line 1 column 4"},
        {"trUe", "expected ident at line 1 column 3"},
        {"x", "expected value at line 1 column 1"},
        {"[,1]", "expected value at line 1 column 2"},
        {"\f1", "expected value at line 1 column 1"},
        {"\xc2\xa0" "1", "expected value at line 1 column 1"},  // no-break space is not whitespace
        {"-", "EOF while parsing a value at line 1 column 1"},
        {"-a", "invalid number at line 1 column 2"},
        {"01", "invalid number at line 1 column 2"},
        {"-01", "invalid number at line 1 column 3"},
        {"1.", "EOF while parsing a value at line 1 column 2"},
        {"1.e5", "invalid number at line 1 column 3"},
        {"1e", "EOF while parsing a value at line 1 column 2"},
        {"1e+", "EOF while parsing a value at line 1 column 3"},
        {"[1ex]", "invalid number at line 1 column 4"},
        {".5", "expected value at line 1 column 1"},
        {"+1", "expected value at line 1 column 1"},
        {"1e309", "number out of range at line 1 column 5"},
        {"[-1.8e308]", "number out of range at line 1 column 9"},
        {"\"a\tb\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
        {"\"a\nb\"", "control character (\\u0000-\\u001F) found while parsing a string at line 2 column 0"},
        {"\"\\x\"", "invalid escape at line 1 column 3"},
        {"\"\\u12g4\"", "invalid escape at line 1 column 6"},
        {"\"\\ud800\"", "lone leading surrogate in hex escape at line 1 column 8"},
        {"\"\\ud800\\u0041\"", "lone leading surrogate in hex escape at line 1 column 13"},
        {"\"\\udc00\"", "lone trailing surrogate in hex escape at line 1 column 7"},
        {"\"\xff\"", "invalid unicode code point at line 1 column 2"},
        {"\"a\xc3\"", "invalid unicode code point at line 1 column 3"},         // truncated sequence
        {"\"\xc0\xaf\"", "invalid unicode code point at line 1 column 2"},      // overlong
        {"\"\xed\xa0\x80\"", "invalid unicode code point at line 1 column 2"},  // encoded surrogate
        {"\"\xf4\x90\x80\x80\"", "invalid unicode code point at line 1 column 2"},  // above U+10FFFF
        {nested(128), "recursion limit exceeded at line 1 column 128"},
        {nested_objects(128), "recursion limit exceeded at line 1 column 636"},
        {"[" + nested_objects(127) + "]", "recursion limit exceeded at line 1 column 632"},
    };
    for (const Case& c : cases) {
        // The deep texts run to hundreds of characters, so the trace shows only their first 80.
        SCOPED_TRACE(c.text.size() < 80 ? c.text : c.text.substr(0, 80));
        const auto result = parse(c.text);
        // Must stop the test on failure, since the next line asks the result for an error that a
        // successful parse does not have.
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().text(), c.error);
    }
}

TEST(ParseErrors, NestingUpToTheLimitParses) {
    // The deepest array text that parses; one more level is the 128 case in the table above.
    EXPECT_TRUE(parse(nested(127)).ok());
    // The 1 in the middle is not a container, so it does not count towards the limit.
    EXPECT_TRUE(parse(nested_objects(127)).ok());
    // The limit counts open containers, not all the ones seen.
    EXPECT_TRUE(parse("[" + nested(126) + "," + nested(126) + "]").ok());
}

TEST(ParseErrors, ErrorWithoutPlaceHasBareText) {
    // With no place given, text() returns the message alone, without the "at line ... column ..."
    // ending that parse errors carry.
    const engine::json::Error e{"missing field `tick`", std::nullopt};
    EXPECT_EQ(e.text(), "missing field `tick`");
}

}  // namespace
