/*
 * Runs read_sim_config over JSON texts and compares either the whole resulting SimConfig or the
 * whole error message with its line and column. Accepted cases describe their result as the
 * defaults plus a few edits, so a field that changes by mistake fails too. Given a string, the
 * function must use up all of it; given a Reader, it stops after the config and leaves the
 * remaining text to the caller.
 */
#include <gtest/gtest.h>

#include <string>

#include "sim/mine_sim/config/read_sim_config.hpp"

using namespace mine_sim::config;

namespace {

// Builds an expected config from the defaults. The parameter is a plain function pointer, so the
// lambdas passed in cannot capture anything.
SimConfig with(void (*edit)(SimConfig&)) {
    SimConfig c;
    edit(c);
    return c;
}

// Gives that many opening brackets followed by as many closing ones: nested(2) is [[]]. Inside an
// object, nested(126) makes 127 levels and is accepted, while nested(127) makes 128 and is refused
// at its last opening bracket, column 133.
std::string nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

}  // namespace

TEST(SimConfigReader, Defaults) {
    // These values also stand behind the accepted cases, where a field missing from the text keeps
    // its default.
    const SimConfig c;
    EXPECT_EQ(c.starting_miners, 3u);
    EXPECT_EQ(c.walk_speed, 2.1f);
    EXPECT_EQ(c.climb_speed, 1.7f);
    EXPECT_EQ(c.dig_speed, 1.0f);
    EXPECT_EQ(c.carry_capacity, 7u);
    EXPECT_EQ(c.level_length, 10);
    EXPECT_EQ(c.level_growth, 6);
    EXPECT_EQ(c.seconds_per_day, 600.0f);
}

TEST(SimConfigReader, Accepted) {
    struct Case { std::string text; SimConfig want; };
    // An object sets fields by name and skips unknown keys, even repeated ones. An array sets them
    // in declaration order, and a short one leaves the rest at their defaults.
    const Case cases[] = {
        {"{}", SimConfig{}},
        {" \t\r\n{ }\n", SimConfig{}},
        {"[]", SimConfig{}},
        {R"({"seconds_per_day": 1200})", with([](SimConfig& c) { c.seconds_per_day = 1200.0f; })},
        {R"({"walk_speed": 3.0, "level_length": 14})", with([](SimConfig& c) {
             c.walk_speed = 3.0f;
             c.level_length = 14;
         })},
        {R"({"comment": "miners are slow", "comment": [1, {"a": null}]})", SimConfig{}},
        {R"({"walk_speed": 2})", with([](SimConfig& c) { c.walk_speed = 2.0f; })},
        {R"({"level_growth": -1})", with([](SimConfig& c) { c.level_growth = -1; })},
        {"[5, 3.0]", with([](SimConfig& c) {
             c.starting_miners = 5;
             c.walk_speed = 3.0f;
         })},
        {R"({"dig_speed": 1.5e0, "climb_speed": 17e-1, "carry_capacity": 4294967295})", with([](SimConfig& c) {
             // Exponents are fine for the float fields. An integer field refuses them even when
             // the value is whole, as the 1e2 case for level_growth shows.
             c.dig_speed = 1.5f;
             c.climb_speed = 1.7f;
             c.carry_capacity = 4294967295u;
         })},
        {"[0, 1, 2, 3, 4, -2147483648, 2147483647, 0.5]", SimConfig{0, 1.0f, 2.0f, 3.0f, 4, INT32_MIN, INT32_MAX, 0.5f}},
        {R"({"starting_miners": 10000, "walk_speed": 1e-30})", with([](SimConfig& c) {
             // 10000 is the highest accepted crew; 10001 is refused below. The speed 1e-30 is tiny
             // but still above 0 as a float, whereas 1e-50 would round to 0 and is refused.
             c.starting_miners = 10000;
             c.walk_speed = 1e-30f;
         })},
        {R"({"x": )" + nested(126) + "}", SimConfig{}},
        // The largest speeds and day length the world can carry.
        {R"({"walk_speed": 1000000, "climb_speed": 1e6, "dig_speed": 1000000.0, "seconds_per_day": 1e6})",
         with([](SimConfig& c) { c.walk_speed = c.climb_speed = c.dig_speed = c.seconds_per_day = 1e6f; })},
        // A fraction is read as a double first: just above 1 + 2^-24 becomes that tie, which rounds to 1.
        {R"({"walk_speed": 1.00000005960464477539062500001})", with([](SimConfig& c) { c.walk_speed = 1.0f; })},
    };
    for (const Case& c : cases) {
        const auto r = read_sim_config(c.text);
        // The streamed text is evaluated only when the assertion fails, so error() is not called
        // on a good result.
        ASSERT_TRUE(r.ok()) << c.text << ": " << r.error().text();
        EXPECT_EQ(r.value(), c.want) << c.text;
    }
}

TEST(SimConfigReader, Refused) {
    // The shared middle of the messages for the three speeds and the day length, which have the
    // same range.
    const std::string POSITIVE = "expected an f32 above 0 and at most 1000000";
    struct Case { std::string text; std::string error; };
    const Case cases[] = {
        {"", "EOF while parsing a value at line 1 column 0"},
        {"   \n", "EOF while parsing a value at line 2 column 0"},
        {R"("config")", R"(invalid type: string "config", expected struct SimConfig at line 1 column 8)"},
        {"12", "invalid type: integer `12`, expected struct SimConfig at line 1 column 2"},
        {R"({"walk_speed": 1, "walk_speed": 2})", "duplicate field `walk_speed` at line 1 column 30"},
        {R"({"starting_miners": 2.0})", "invalid type: floating point `2.0`, expected u32 at line 1 column 23"},
        {R"({"carry_capacity": -1})", "invalid value: integer `-1`, expected u32 at line 1 column 21"},
        {R"({"carry_capacity": 4294967296})", "invalid value: integer `4294967296`, expected u32 at line 1 column 29"},
        {R"({"level_length": 2147483648})", "invalid value: integer `2147483648`, expected i32 at line 1 column 27"},
        {R"({"level_growth": 1.5})", "invalid type: floating point `1.5`, expected i32 at line 1 column 20"},
        {R"({"level_growth": 1e2})", "invalid type: floating point `100.0`, expected i32 at line 1 column 20"},
        {R"({"walk_speed": "fast"})", R"(invalid type: string "fast", expected f32 at line 1 column 21)"},
        {R"({"walk_speed": true})", "invalid type: boolean `true`, expected f32 at line 1 column 19"},
        {R"({"dig_speed": null})", "invalid type: null, expected f32 at line 1 column 18"},
        {R"({"walk_speed" 2})", "expected `:` at line 1 column 15"},
        {R"({walk_speed: 2})", "key must be a string at line 1 column 2"},
        {"[1, 2, 3, 4, 5, 6, 7, 8, 9]", "trailing characters at line 1 column 26"},
        {"{} x", "trailing characters at line 1 column 4"},
        {"{\"walk_speed\": 3.0}\n  z", "trailing characters at line 2 column 3"},
        {R"({"walk_speed": 3.0,})", "trailing comma at line 1 column 20"},
        {"[5, 3.0,]", "trailing comma at line 1 column 9"},
        {R"({"walk_speed": 3.0)", "EOF while parsing an object at line 1 column 18"},
        {R"({"x": )" + nested(127) + "}", "recursion limit exceeded at line 1 column 133"},
        // Values that would break the world are refused like any other invalid value.
        {R"({"walk_speed": 1e39})", "invalid value: floating point `1e+39`, " + POSITIVE + " at line 1 column 19"},
        {R"({"climb_speed": 0})", "invalid value: integer `0`, " + POSITIVE + " at line 1 column 17"},
        {R"({"dig_speed": -1.5})", "invalid value: floating point `-1.5`, " + POSITIVE + " at line 1 column 18"},
        {R"({"seconds_per_day": -0.0})", "invalid value: floating point `-0.0`, " + POSITIVE + " at line 1 column 24"},
        {R"({"seconds_per_day": 1e-50})", "invalid value: floating point `1e-50`, " + POSITIVE + " at line 1 column 25"},
        // Finite, but a Swift miner's walk would overflow to infinity, which no save can hold.
        {R"({"walk_speed":3.4e38})", "invalid value: floating point `3.4e+38`, " + POSITIVE + " at line 1 column 20"},
        // Just above the bound once rounded to f32 (1000000.125).
        {R"({"climb_speed": 1000000.1})", "invalid value: floating point `1000000.1`, " + POSITIVE + " at line 1 column 25"},
        {"[1, 2, 3, 4, 5, 6, 7, 9007199791611905]",
         "invalid value: integer `9007199791611905`, " + POSITIVE + " at line 1 column 38"},
        {R"({"starting_miners": 10001})", "invalid value: integer `10001`, expected u32 at most 10000 at line 1 column 25"},
        {"[4000000000]", "invalid value: integer `4000000000`, expected u32 at most 10000 at line 1 column 11"},
    };
    for (const Case& c : cases) {
        const auto r = read_sim_config(c.text);
        // Stops before error() is read from a result that holds a config.
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error().text(), c.error) << c.text;
    }
}

TEST(SimConfigReader, StreamingLeavesTheRestToTheCaller) {
    // The same Reader serves both calls, so its position carries over from the config to the check
    // of the rest.
    engine::json::Reader reader(R"({"starting_miners": 1} trailing)");
    const auto r = read_sim_config(reader);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().starting_miners, 1u);
    // finish() reports the text that is left. The object takes 22 characters and a space follows,
    // so the first trailing character is at column 24. The string form refuses such text itself,
    // as in the {} x case.
    const auto rest = reader.finish();
    ASSERT_TRUE(rest.has_value());
    EXPECT_EQ(rest->text(), "trailing characters at line 1 column 24");
}
