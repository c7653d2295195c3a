// Writer output: exact compact and pretty bytes, string escapes, and every output read
// back by an independent parser.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "engine/json/reader.hpp"
#include "engine/json/text.hpp"
#include "engine/json/value.hpp"
#include "engine/json/writer.hpp"

namespace {

using engine::json::Array;
using engine::json::Object;
using engine::json::Style;
using engine::json::Value;
using engine::json::Writer;

// write_string appends to the text it is given, so an empty string is supplied to get the quoted
// form alone.
std::string string_text(std::string_view s) {
    std::string out;
    engine::json::write_string(out, s);
    return out;
}

TEST(Writer, StringEscapes) {
    struct Case {
        std::string raw;
        std::string text;
    };
    const Case cases[] = {
        {"", R"("")"},
        {"plain", R"("plain")"},
        {"a\"b\\c", R"("a\"b\\c")"},
        {"\b\t\n\f\r", R"("\b\t\n\f\r")"},
        {std::string("\0\x01\x0b\x1f", 4), R"("\u0000\u0001\u000b\u001f")"},
        {"/\x7f", "\"/\x7f\""},                        // slash and DEL are copied
        {"Ján Ďurič", "\"Ján Ďurič\""},                // UTF-8 stays raw
        {"\xff", "\"\xff\""},                          // bytes are copied, not judged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(string_text(c.raw), c.text);
    }
}

// The writers append without any separator, so the spaces are added by hand. The smallest i64 is
// included because its magnitude, 9223372036854775808, does not fit an i64.
TEST(Writer, Integers) {
    std::string out;
    engine::json::write_u64(out, 0);
    out += ' ';
    engine::json::write_u64(out, std::numeric_limits<std::uint64_t>::max());
    out += ' ';
    engine::json::write_i64(out, -12);
    out += ' ';
    engine::json::write_i64(out, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(out, "0 18446744073709551615 -12 -9223372036854775808");
}

// The Writer puts keys out in the order of the calls, unlike an Object, which sorts them. Commas
// and colons come from the Writer itself, while the caller has to match every begin with its end
// and give a key before each member's value.
TEST(Writer, CompactRecordInDeclarationOrder) {
    std::string out;
    Writer w(out);
    w.begin_object();
    w.key("id");
    w.u64(3);
    w.key("kind");
    w.string("Sawmill");
    w.key("place");
    w.begin_object();
    w.key("Ground");
    w.begin_object();
    w.key("x");
    w.i64(20);
    w.key("y");
    w.i64(-1);
    w.end_object();
    w.end_object();
    w.key("output");
    w.begin_object();
    w.end_object();
    w.key("job");
    w.begin_array();
    w.begin_object();
    w.key("Make");
    w.string("SawPlanks");
    w.end_object();
    w.f32(0.25f);
    w.end_array();
    w.key("none");
    // JSON has no text for infinity, so the Writer puts out null. Reading it back as an f32 would
    // be refused.
    w.f32(std::numeric_limits<float>::infinity());
    w.key("list");
    w.begin_array();
    w.end_array();
    w.end_object();
    EXPECT_EQ(out, R"({"id":3,"kind":"Sawmill","place":{"Ground":{"x":20,"y":-1}},"output":{},)"
                   R"("job":[{"Make":"SawPlanks"},0.25],"none":null,"list":[]})");
}

TEST(Writer, PrettySettingsBytes) {
    std::string out;
    Writer w(out, Style::Pretty);
    w.begin_object();
    w.key("fullscreen");
    w.boolean(false);
    w.key("fps");
    w.u64(60);
    w.key("ui_scale");
    // A whole float is written with ".0", which lets it come back as a float and not as an
    // integer.
    w.f32(1.0f);
    w.end_object();
    EXPECT_EQ(out, "{\n  \"fullscreen\": false,\n  \"fps\": 60,\n  \"ui_scale\": 1.0\n}");
}

TEST(Writer, PrettyNesting) {
    const Value v = engine::json::parse(R"({"a":[1,[],{}],"b":{"c":null}})").value();
    // Pretty style indents by two spaces per level and keeps empty lists and objects closed up on
    // one line.
    EXPECT_EQ(engine::json::to_pretty(v),
              "{\n  \"a\": [\n    1,\n    [],\n    {}\n  ],\n  \"b\": {\n    \"c\": null\n  }\n}");
    EXPECT_EQ(engine::json::to_pretty(Value(Array{})), "[]");
    EXPECT_EQ(engine::json::to_pretty(Value(5)), "5");
}

// A random tree with every node kind, awkward strings and numbers at their limits.
Value random_value(std::mt19937& rng, int depth, bool floats) {
    // Containers are kinds 6 and 7, which can no longer be drawn once depth passes 4. That bounds
    // the recursion: the deepest containers sit at depth 4 and hold scalars at depth 5.
    const int kind = static_cast<int>(rng() % (depth > 4 ? 6u : 8u));
    switch (kind) {
        case 0: return Value(nullptr);
        case 1: return Value(rng() % 2 == 0);
        // Two 32-bit draws make one 64-bit number, and the random shift spreads the sizes from a
        // single digit up to the full range. Without it nearly all numbers would be huge.
        case 2: return Value((std::uint64_t{rng()} << 32 | rng()) >> (rng() % 64));
        // The draw has at most 63 bits, so the cast cannot overflow. Negating and taking one more
        // keeps the result below zero and still reaches both ends: 0 gives -1, and 2^63 - 1 gives
        // the smallest i64.
        case 3: return Value(-static_cast<std::int64_t>((std::uint64_t{rng()} << 31 | rng()) >> (rng() % 63)) - 1);
        case 4: {
            // Without floats this kind gives small integers instead, for the comparison with
            // nlohmann's dump, where float digits may differ.
            if (!floats) return Value(rng() % 1000);
            // A signed 32-bit range is scaled by a power of two from -100 to 99, which gives very
            // large and very small doubles but no infinity or NaN.
            const double d = std::ldexp(static_cast<double>(rng()) - 2147483648.0, static_cast<int>(rng() % 200) - 100);
            return Value(d);
        }
        case 5: {
            static const char* const pieces[] = {"a", "\"", "\\", "\n", "\t", "\x01", "\x1f", "\x7f", "é", "Ľ", "😀", "/", " ", "\0"};
            std::string s;
            const auto n = rng() % 12;
            for (unsigned i = 0; i < n; ++i) {
                // The 14 has to match the number of pieces above. After adding a piece, raise it,
                // or the new one is not drawn.
                const char* p = pieces[rng() % 14];
                // As a C string the zero byte would read as empty text, so it is added as a string
                // of length one.
                s += *p == '\0' ? std::string(1, '\0') : std::string(p);
            }
            return Value(s);
        }
        case 6: {
            Array a;
            const auto n = rng() % 5;
            for (unsigned i = 0; i < n; ++i) a.push_back(random_value(rng, depth + 1, floats));
            return Value(std::move(a));
        }
        default: {
            Object o;
            const auto n = rng() % 5;
            // There are ten numbers, and odd positions add "é", so keys can repeat. A repeat
            // replaces the earlier value, and the object may end up with fewer than n members.
            for (unsigned i = 0; i < n; ++i) o.set("k" + std::to_string(rng() % 10) + (i % 2 ? "é" : ""), random_value(rng, depth + 1, floats));
            return Value(std::move(o));
        }
    }
}

// The same document as nlohmann sees it, built from our tree.
nlohmann::json oracle_of(const Value& v) {
    switch (v.kind()) {
        case engine::json::Kind::Null: return nullptr;
        case engine::json::Kind::Bool: return *v.as_bool();
        // The unsigned and negative kinds are handed over in their own C++ types, so numbers at
        // the 64-bit limits reach nlohmann without rounding.
        case engine::json::Kind::Unsigned: return *v.as_unsigned();
        case engine::json::Kind::Negative: return *v.as_negative();
        case engine::json::Kind::Float: return *v.as_float();
        case engine::json::Kind::String: return *v.as_string();
        case engine::json::Kind::Array: {
            nlohmann::json a = nlohmann::json::array();
            for (const Value& e : *v.as_array()) a.push_back(oracle_of(e));
            return a;
        }
        case engine::json::Kind::Object: {
            nlohmann::json o = nlohmann::json::object();
            for (const auto& m : *v.as_object()) o[m.key] = oracle_of(m.value);
            return o;
        }
    }
    // All kinds return inside the switch. This line gives the function a value on the path after
    // it.
    return nullptr;
}

TEST(Writer, OutputReadsBackInAnIndependentParser) {
    // The fixed seed gives the same trees on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int i = 0; i < 2000; ++i) {
        const Value v = random_value(rng, 0, true);
        // Built directly from the tree, without going through the Writer's text. A writing mistake
        // therefore cannot hide on both sides of the comparison.
        const nlohmann::json expected = oracle_of(v);
        for (const Style style : {Style::Compact, Style::Pretty}) {
            std::string text;
            Writer(text, style).value(v);
            SCOPED_TRACE(text);
            const nlohmann::json seen = nlohmann::json::parse(text);
            ASSERT_EQ(seen, expected);
            // Our own reader gives the tree back too.
            const auto back = engine::json::parse(text);
            ASSERT_TRUE(back.ok()) << back.error().text();
            // Comparing trees is a separate check from the oracle's, as it ties our reader to our
            // writer for the same text.
            ASSERT_EQ(back.value(), v);
        }
    }
}

// A tree through the Writer's own calls, one by one.
void write_by_calls(Writer& w, const Value& v) {
    // Walks the tree in its stored order and makes one Writer call per scalar, key and bracket.
    // This gives the reference bytes for the test below.
    switch (v.kind()) {
        case engine::json::Kind::Null: w.null(); break;
        case engine::json::Kind::Bool: w.boolean(*v.as_bool()); break;
        case engine::json::Kind::Unsigned: w.u64(*v.as_unsigned()); break;
        case engine::json::Kind::Negative: w.i64(*v.as_negative()); break;
        case engine::json::Kind::Float: w.f64(*v.as_float()); break;
        case engine::json::Kind::String: w.string(*v.as_string()); break;
        case engine::json::Kind::Array:
            w.begin_array();
            for (const Value& e : *v.as_array()) write_by_calls(w, e);
            w.end_array();
            break;
        case engine::json::Kind::Object:
            w.begin_object();
            for (const auto& m : *v.as_object()) {
                w.key(m.key);
                write_by_calls(w, m.value);
            }
            w.end_object();
            break;
    }
}

// A whole tree is written in one go (buffered, without the per-call bookkeeping): the
// bytes must be those of the calls, in both styles and nested inside open containers,
// also for texts far longer than the writer's buffer.
TEST(Writer, WholeTreeWritesTheSameBytesAsTheCalls) {
    std::mt19937 rng(3);
    std::vector<Value> trees;
    for (int i = 0; i < 500; ++i) trees.push_back(random_value(rng, 0, true));
    Array long_one;
    // Every third element is a string and the rest are numbers: 3 gives "3" in quotes, and 4 gives
    // 28. The mix makes long output out of many short pieces.
    for (int i = 0; i < 20000; ++i) long_one.push_back(Value(i % 3 ? Value(i * 7) : Value(std::to_string(i))));
    // One string of 30000 plain characters with an escape at its very end, so a long unescaped run
    // and the escape after it are both covered.
    long_one.push_back(Value(std::string(30000, 'x') + "\n"));
    trees.push_back(Value(std::move(long_one)));
    for (const Value& v : trees) {
        for (const Style style : {Style::Compact, Style::Pretty}) {
            std::string fast, slow;
            Writer a(fast, style), b(slow, style);
            // The two writers receive the same calls except where the tree itself is written. It
            // goes in twice, as a member two levels deep and then as a list element one level
            // deep, so commas, indentation and the state left after the tree are compared too.
            a.begin_array();
            b.begin_array();
            a.u64(1);
            b.u64(1);
            a.begin_object();
            b.begin_object();
            a.key("v");
            b.key("v");
            a.value(v);
            write_by_calls(b, v);
            a.end_object();
            b.end_object();
            a.value(v);
            write_by_calls(b, v);
            a.end_array();
            b.end_array();
            ASSERT_EQ(fast, slow);
        }
    }
}

// Without floats, whose digit choices differ, nlohmann's own compact dump (keys sorted by
// bytes, the same escapes) must match ours byte for byte.
TEST(Writer, CompactBytesMatchTheOracleDump) {
    std::mt19937 rng(11);
    // Both sides sort keys by bytes, nlohmann because its default object is an ordered map of
    // strings, so the texts can be compared without parsing them again.
    for (int i = 0; i < 2000; ++i) {
        const Value v = random_value(rng, 0, false);
        ASSERT_EQ(engine::json::to_compact(v), oracle_of(v).dump());
    }
}

TEST(Writer, F32TextIsReadByTheOracleAsTheSameFloat) {
    // The values include the largest finite float, 3.4028235e38, and 1e-45f, which rounds to the
    // smallest subnormal one, beside everyday numbers such as 0.1f that have no exact binary form.
    for (const float f : {0.1f, 2.1f, 1.7f, 600.0f, 1e13f, 1.5e-7f, 3.4028235e38f, -0.0f, 1e-45f}) {
        const std::string text = engine::json::f32_text(f);
        SCOPED_TRACE(text);
        // The oracle parses to a double, and narrowing that must give the starting float. So the
        // text has to carry enough digits to identify the float, but it need not be the float's
        // exact decimal value.
        EXPECT_EQ(static_cast<float>(nlohmann::json::parse(text).get<double>()), f);
    }
}

}  // namespace
