#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "game/korvalde/cli/launch_options.hpp"

using korvalde::LaunchOptions;
using korvalde::parse_launch_options;

namespace {

struct Case {
    const char* name;
    std::vector<std::string_view> args;
    std::function<void(LaunchOptions&)> expect;  // applied to the defaults
};

LaunchOptions expected(const Case& c) {
    LaunchOptions o;
    c.expect(o);
    return o;
}

}  // namespace

TEST(LaunchOptions, Table) {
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
    };
    for (const auto& c : cases) EXPECT_EQ(parse_launch_options(c.args), expected(c)) << c.name;
}

TEST(LaunchOptions, NonFiniteHourIsKept) {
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
        ASSERT_TRUE(o.hour.has_value()) << c.text;
        if (c.nan) EXPECT_TRUE(std::isnan(*o.hour)) << c.text;
        else EXPECT_EQ(*o.hour, c.value) << c.text;
    }
    EXPECT_FALSE(parse_launch_options({"--hour", "nan(1)"}).hour.has_value());
    EXPECT_FALSE(parse_launch_options({"--hour", " 6"}).hour.has_value());
}

TEST(LaunchOptions, UsageText) {
    const auto text = korvalde::usage_text();
    EXPECT_EQ(text.size() + 1, 1146u);  // printed with one line feed
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 17);
    EXPECT_EQ(text.substr(0, 9), "Korvalde\n");
    EXPECT_NE(text.find("  --at X,Y         look at this tile        --zoom Z   physical pixels per art pixel\n"),
              std::string_view::npos);
}
