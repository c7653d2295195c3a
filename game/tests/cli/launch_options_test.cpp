/*
 * Pins down how launch arguments become a LaunchOptions and what the usage text says. A table
 * holds the plain cases: each row is parsed and compared with a default LaunchOptions that the
 * row's lambda has adjusted, so a row states just what differs from the defaults. NaN and minus
 * zero get their own tests because == cannot check them. The usage text is compared in full with a
 * copy kept here. The tests share no state, so rows and tests can be added in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "game/korvalde/cli/launch_options.hpp"

using korvalde::LaunchOptions;
using korvalde::parse_launch_options;

namespace {

// One row of the table. A lambda that does nothing says that the arguments leave the defaults as
// they are, which is how many refused values are written.
struct Case {
    const char* name;
    // The views point into string literals, which live for the whole program; a row built from a
    // temporary std::string would leave them dangling.
    std::vector<std::string_view> args;
    std::function<void(LaunchOptions&)> expect;  // applied to the defaults
};

// Starts from a fresh default object for every row. As the table compares whole objects, an option
// that also changes another compared field fails its row, even though the lambda does not mention
// that field.
LaunchOptions expected(const Case& c) {
    LaunchOptions o;
    c.expect(o);
    return o;
}

}  // namespace

// Rules to know before changing the parser: a later option replaces an earlier one even when its
// value is bad, so --seed 7 --seed x ends with the default seed, not 7. A value option takes the
// next argument whatever it looks like: in --shot --bench 5 the text "--bench" becomes the file
// name and the 5 is left over, which sets unrecognised. A bad value of a known option does not set
// it.
TEST(LaunchOptions, Table) {
    // The halves of --size are read as decimals, then cut to unsigned: 1280.9x5e9 gives 1280 and,
    // as 5e9 is above the 32-bit limit, 4294967295. In 1280.9x-5 the second half becomes 0, and a
    // zero side drops the whole option. --zoom and --seed take whole numbers only, so 3.0 and 4.2
    // are refused there. A bad --wait ends at 2 seconds and a bad --warp at 0.
    const Case cases[] = {
        {"no arguments", {}, [](LaunchOptions&) {}},
        {"seed with plus", {"--seed", "+42"}, [](LaunchOptions& o) { o.seed = 42; }},
        {"seed negative", {"--seed", "-42"}, [](LaunchOptions&) {}},
        {"seed fraction", {"--seed", "4.2"}, [](LaunchOptions&) {}},
        {"seed empty", {"--seed", ""}, [](LaunchOptions&) {}},
        {"seed too large", {"--seed", "18446744073709551616"}, [](LaunchOptions&) {}},
        {"seed largest", {"--seed", "18446744073709551615"},
         [](LaunchOptions& o) { o.seed = 18446744073709551615ull; }},
        {"seed leading zeros", {"--seed", "007"}, [](LaunchOptions& o) { o.seed = 7; }},
        {"seed last argument", {"--seed"}, [](LaunchOptions&) {}},
        {"last occurrence wins even when it fails", {"--seed", "7", "--seed", "x"}, [](LaunchOptions&) {}},
        {"warp bad", {"--warp", "abc"}, [](LaunchOptions& o) { o.warp = 0.0; }},
        {"warp", {"--warp", "2.5"}, [](LaunchOptions& o) { o.warp = 2.5; }},
        {"wait bad", {"--wait", "abc"}, [](LaunchOptions& o) { o.wait = 2.0f; }},
        {"wait", {"--wait", "0"}, [](LaunchOptions& o) { o.wait = 0.0f; }},
        {"value option swallows an option name", {"--shot", "--bench", "5"},
         [](LaunchOptions& o) { o.shot = "--bench"; o.unrecognised = true; }},
        {"save as last argument is the empty text", {"--save"}, [](LaunchOptions& o) { o.save = ""; }},
        {"at", {"--at", "3.5,-2"}, [](LaunchOptions& o) { o.at = std::pair{3.5f, -2.0f}; }},
        {"at three parts", {"--at", "1,2,3"}, [](LaunchOptions&) {}},
        {"at other separator", {"--at", "1;2"}, [](LaunchOptions&) {}},
        {"size", {"--size", "1280x720"}, [](LaunchOptions& o) { o.size = std::pair{1280u, 720u}; }},
        {"size truncates; a zero side is dropped", {"--size", "1280.9x-5"}, [](LaunchOptions&) {}},
        {"size truncates", {"--size", "1280.9x5e9"}, [](LaunchOptions& o) { o.size = std::pair{1280u, 4294967295u}; }},
        {"size capital X clears earlier", {"--size", "800x600", "--size", "1280X720"}, [](LaunchOptions&) {}},
        {"zoom plus", {"--zoom", "+3"}, [](LaunchOptions& o) { o.zoom = 3; }},
        {"zoom fraction", {"--zoom", "3.0"}, [](LaunchOptions&) {}},
        {"case-sensitive names", {"--Seed", "5"}, [](LaunchOptions& o) { o.unrecognised = true; }},
        {"junk after a valid option", {"--seed", "5", "junk"},
         [](LaunchOptions& o) { o.seed = 5; o.unrecognised = true; }},
        {"flags", {"--debug", "--settings", "--play", "--follow-drill", "--selftest", "--minimize"},
         [](LaunchOptions& o) {
             // Six flags in a row also show that a flag takes no value: one that swallowed its
             // neighbour would leave that neighbour false and fail the row.
             o.debug = o.settings = o.play = o.follow_drill = o.selftest = o.minimize = true;
         }},
        {"texts", {"--panel", "research", "--place", "Lab"},
         [](LaunchOptions& o) { o.panel = "research"; o.place = "Lab"; }},
        {"bench float with exponent", {"--bench", "1e1"}, [](LaunchOptions& o) { o.bench = 10.0f; }},
        {"quit leading point", {"--quit", ".5"}, [](LaunchOptions& o) { o.quit = 0.5f; }},
        {"quit trailing point", {"--quit", "5."}, [](LaunchOptions& o) { o.quit = 5.0f; }},
        {"lone point", {"--quit", "."}, [](LaunchOptions&) {}},
        {"follow", {"--follow", "2"}, [](LaunchOptions& o) { o.follow = 2; }},
        // Values that would divide by zero, open an empty window or never finish.
        {"zoom zero", {"--zoom", "0"}, [](LaunchOptions&) {}},
        {"size zero side", {"--size", "0x600"}, [](LaunchOptions&) {}},
        {"at not finite", {"--at", "inf,2"}, [](LaunchOptions&) {}},
        {"bench nan", {"--bench", "nan"}, [](LaunchOptions&) {}},
        {"bench negative", {"--bench", "-1"}, [](LaunchOptions&) {}},
        {"bench zero kept", {"--bench", "0"}, [](LaunchOptions& o) { o.bench = 0.0f; }},
        {"quit infinite", {"--quit", "inf"}, [](LaunchOptions&) {}},
        {"wait negative", {"--wait", "-3"}, [](LaunchOptions& o) { o.wait = 2.0f; }},
        {"bench too large is infinite, so dropped", {"--bench", "1e39"}, [](LaunchOptions&) {}},
        {"quit too small rounds to zero", {"--quit", "1e-60"}, [](LaunchOptions& o) { o.quit = 0.0f; }},
        // The float syntax, through the fields that use it.
        {"point before exponent", {"--quit", "5.e3"}, [](LaunchOptions& o) { o.quit = 5000.0f; }},
        {"capital exponent with sign", {"--quit", "1E+2"}, [](LaunchOptions& o) { o.quit = 100.0f; }},
        {"signed leading point", {"--quit", "+.5"}, [](LaunchOptions& o) { o.quit = 0.5f; }},
        {"exponent without digits", {"--quit", "5e"}, [](LaunchOptions&) {}},
        {"exponent without mantissa", {"--quit", "e5"}, [](LaunchOptions&) {}},
        {"two points", {"--quit", "1.2.3"}, [](LaunchOptions&) {}},
        {"hexadecimal", {"--quit", "0x10"}, [](LaunchOptions&) {}},
        {"trailing space", {"--quit", "5 "}, [](LaunchOptions&) {}},
        {"two signs", {"--quit", "+-5"}, [](LaunchOptions&) {}},
        {"lone sign", {"--quit", "-"}, [](LaunchOptions&) {}},
        {"warp infinity in mixed case", {"--warp", "InFiNiTy"},
         [](LaunchOptions& o) { o.warp = std::numeric_limits<double>::infinity(); }},
        {"warp word cut short", {"--warp", "infinit"}, [](LaunchOptions&) {}},
        {"at halves with exponents", {"--at", "1e1,-2.5E-1"}, [](LaunchOptions& o) { o.at = std::pair{10.0f, -0.25f}; }},
        {"at empty half", {"--at", ",5"}, [](LaunchOptions&) {}},
        // The unsigned syntax.
        {"follow largest", {"--follow", "4294967295"}, [](LaunchOptions& o) { o.follow = 4294967295u; }},
        {"follow too large", {"--follow", "4294967296"}, [](LaunchOptions&) {}},
        {"zoom two plus signs", {"--zoom", "++3"}, [](LaunchOptions&) {}},
        {"zoom lone plus", {"--zoom", "+"}, [](LaunchOptions&) {}},
        {"zoom trailing space", {"--zoom", "3 "}, [](LaunchOptions&) {}},
    };
    // EXPECT_EQ rather than ASSERT_EQ lets the remaining rows run after a mismatch, and the name
    // tells which row failed.
    for (const auto& c : cases) EXPECT_EQ(parse_launch_options(c.args), expected(c)) << c.name;
}

// NaN is unequal to everything, itself included, so it is checked with isnan instead of the
// table's ==. --hour differs from --bench and --quit here: those drop infinity, while --hour keeps
// it. 1e400 is beyond the largest double, about 1.8e308, so it turns into infinity and is kept
// too.
TEST(LaunchOptions, NonFiniteHourIsKept) {
    // value is not read when nan is true; the 0.0 in those rows is a filler.
    struct { std::string_view text; bool nan; double value; } cases[] = {
        {"nan", true, 0.0},
        {"NaN", true, 0.0},
        {"inf", false, std::numeric_limits<double>::infinity()},
        {"-Infinity", false, -std::numeric_limits<double>::infinity()},
        {"1e400", false, std::numeric_limits<double>::infinity()},
        {"6", false, 6.0},
    };
    for (const auto& c : cases) {
        const auto o = parse_launch_options({"--hour", c.text});
        // Needed before the dereference below: ASSERT_TRUE leaves the test when the option is
        // empty, and reading an empty optional is undefined.
        ASSERT_TRUE(o.hour.has_value()) << c.text;
        if (c.nan) EXPECT_TRUE(std::isnan(*o.hour)) << c.text;
        else EXPECT_EQ(*o.hour, c.value) << c.text;
    }
    // The C function strtod would accept both this text, as a NaN with a payload, and the next
    // one, by skipping the space. The option refuses them.
    EXPECT_FALSE(parse_launch_options({"--hour", "nan(1)"}).hour.has_value());
    EXPECT_FALSE(parse_launch_options({"--hour", " 6"}).hour.has_value());
}

TEST(LaunchOptions, MinusZeroBenchIsZero) {
    // The frame rate divides by it: +0 gives "inf", not "-inf".
    const auto o = parse_launch_options({"--bench", "-0"});
    ASSERT_TRUE(o.bench.has_value());
    // This passes for -0 as well, because -0.0f == 0.0f is true; the sign bit check that follows
    // is what tells the two apart.
    EXPECT_EQ(*o.bench, 0.0f);
    EXPECT_FALSE(std::signbit(*o.bench));
}

TEST(LaunchOptions, UsageText) {
    // A change to usage_text() has to be repeated here, spaces included, since the full strings
    // are compared.
    const std::string_view lines[] = {
        "Korvalde",
        "  --seed N         start a new world with this seed (not saved unless --save FILE is given)",
        "  --save FILE      use this save file",
        "  --warp SECONDS   simulate this long before the first frame",
        "  --hour H         set the time of day, 0-24",
        "  --at X,Y         look at this tile        --zoom Z   physical pixels per art pixel",
        "  --follow ID      follow this miner (0, 1, 2)",
        "  --size WxH       window size              --debug    start with the debug overlay",
        "  --play           let the scripted player build the factory, also during --warp",
        "  --follow-drill   look at the first drill",
        "  --panel NAME     open build, production, research, logistics or the building with this id",
        "  --place NAME     hold a building (Sawmill, Lab, ...) over the middle of the screen",
        "  --settings       start with the settings panel open",
        "  --shot FILE      save a screenshot after --wait SECONDS (default 2) and quit",
        "  --bench SECONDS  measure uncapped frame times, print them and quit",
        "  --minimize       minimise the window after 2 seconds",
        "  --quit SECONDS   save and quit after this long",
        "  --selftest       drive the camera and buttons with synthetic input and quit",
    };
    std::string want;
    for (const auto line : lines) want += std::string(line) + "\n";
    want.pop_back();  // no line feed after the last line
    EXPECT_EQ(korvalde::usage_text(), want);
    // This measures want, not usage_text(). A change made alike in both texts passes the
    // comparison above but still fails here when it alters the length, so the number has to be
    // updated with it.
    EXPECT_EQ(want.size() + 1, 1146u);  // printed with one line feed
}
