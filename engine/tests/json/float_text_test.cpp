// Float text: the shortest digits that read back, in the notation the save file uses.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/json/convert.hpp"
#include "engine/json/messages.hpp"
#include "engine/json/reader.hpp"
#include "engine/json/text.hpp"

namespace {

using engine::json::f32_text;
using engine::json::f64_text;

// Checks number text in both directions. Tables pin the exact output of f32_text and f64_text,
// random bit patterns go out as text and back through parse and read_f32, and a last table pins
// how read_f32 rounds. The reading side compares bit patterns and not values, because == would
// accept 0.0 for -0.0.
TEST(FloatText, F32Notation) {
    struct Case {
        float value;
        const char* text;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Whole values keep a ".0". The table brackets the switch to exponent form on both sides: 1e12
    // is written out but 1e13 is not, and 1e-6 is written out but 1e-7 is not. Positive exponents
    // carry a plus sign. Infinities and NaN have no JSON number and become null.
    const Case cases[] = {
        {0.0f, "0.0"},
        {-0.0f, "-0.0"},
        {1.0f, "1.0"},
        {-1.0f, "-1.0"},
        {600.0f, "600.0"},
        {0.1f, "0.1"},
        {2.1f, "2.1"},
        {1.7f, "1.7"},
        {0.25f, "0.25"},
        {12.25f, "12.25"},
        {-2.5f, "-2.5"},
        {0.001f, "0.001"},
        {16777216.0f, "16777216.0"},
        {1e12f, "1000000000000.0"},
        {1e13f, "1e+13"},
        {1.5e13f, "1.5e+13"},
        {1e-6f, "0.000001"},
        {1.5e-6f, "0.0000015"},
        {1e-7f, "1e-7"},
        {1.5e-7f, "1.5e-7"},
        {-1.5e-7f, "-1.5e-7"},
        {FLT_MAX, "3.4028235e+38"},
        {FLT_MIN, "1.1754944e-38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
        {inf, "null"},
        {-inf, "null"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(f32_text(c.value), c.text);
    }
}

TEST(FloatText, F64UsesItsOwnShortestDigits) {
    EXPECT_EQ(f64_text(12.0), "12.0");
    EXPECT_EQ(f64_text(0.1), "0.1");
    // Widening 0.1f keeps the float's value, which is not the double nearest to 0.1. As a double
    // it needs 17 digits to read back, while f32_text writes the same value as "0.1".
    EXPECT_EQ(f64_text(static_cast<double>(0.1f)), "0.10000000149011612");
    EXPECT_EQ(f64_text(1.8446744073709552e19), "1.8446744073709552e+19");
    EXPECT_EQ(f64_text(-0.0), "-0.0");
}

// Writing any finite float and reading the text back must give the same bits, through
// our reader and through an independent one.
TEST(FloatText, RoundTripsRandomBitPatterns) {
    // A fixed seed gives the same patterns on every run, so a failure can be repeated.
    std::mt19937 rng(20261219);
    int finite = 0;
    for (int i = 0; i < 200000; ++i) {
        // The generator's result type may be wider than 32 bits, and bit_cast needs equal sizes,
        // hence the inner cast.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
        const std::string text = f32_text(f);
        // Patterns with all exponent bits set are infinities or NaNs, 1 in 256 on average. They
        // are written as null and cannot be read back as numbers.
        if (!std::isfinite(f)) {
            EXPECT_EQ(text, "null");
            continue;
        }
        ++finite;
        const auto parsed = engine::json::parse(text);
        ASSERT_TRUE(parsed.ok()) << text;
        const auto back = engine::json::read_f32(parsed.value());
        ASSERT_TRUE(back.ok()) << text;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(back.value()), std::bit_cast<std::uint32_t>(f)) << text;

        // The second reader guards against a mistake shared by our writer and our reader that
        // would cancel out in the round trip.
        const double oracle = nlohmann::json::parse(text).get<double>();
        ASSERT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(oracle)), std::bit_cast<std::uint32_t>(f)) << text;
    }
    // About 199,200 finite values are expected of 200,000; the bound shows that the loop did not
    // skip most of its work.
    EXPECT_GT(finite, 190000);
}

TEST(FloatText, ReadingRoundsToNearestF32) {
    struct Case {
        const char* text;
        float value;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // 16777217 lies midway between the floats 16777216 and 16777218 and goes to the one with the
    // even significand. 1e-50 is under half the smallest subnormal float, so it becomes zero. Too
    // large for a float gives an infinity, not an error.
    const Case cases[] = {
        {"2", 2.0f},
        {"-3", -3.0f},
        {"2.1", 2.1f},
        {"16777217", 16777216.0f},  // ties to even
        {"1e-50", 0.0f},
        {"3.40282356779733e38", FLT_MAX},  // just below halfway between FLT_MAX and 2^128
        {"3.4028235677973366e38", inf},    // halfway rounds to even, which is 2^128
        {"1e39", inf},
        {"-1e39", -inf},
        {"1e-400", 0.0f},  // underflows a double: zero, not an error
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = engine::json::parse(c.text);
        ASSERT_TRUE(v.ok()) << v.error().text();
        const auto f = engine::json::read_f32(v.value());
        ASSERT_TRUE(f.ok());
        EXPECT_EQ(std::bit_cast<std::uint32_t>(f.value()), std::bit_cast<std::uint32_t>(c.value));
    }
}

}  // namespace
