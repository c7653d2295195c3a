#pragma once
// The command line, parsed once at start into a resource that nothing changes later.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvalde {

struct LaunchOptions {
    std::optional<std::uint64_t> seed;
    std::optional<double> hour;
    std::optional<std::string> save;
    std::optional<std::string> panel;
    std::optional<std::string> place;
    std::optional<std::string> shot;
    std::optional<std::uint32_t> zoom;
    std::optional<std::uint32_t> follow;
    std::optional<float> bench;
    std::optional<float> quit;
    double warp = 0.0;
    std::optional<std::pair<float, float>> at;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> size;
    float wait = 2.0f;
    bool unrecognised = false;
    bool debug = false;
    bool settings = false;
    bool play = false;
    bool follow_drill = false;
    bool selftest = false;
    bool minimize = false;

    bool operator==(const LaunchOptions&) const = default;
};

// The arguments after the program's own path. Never fails and never prints.
LaunchOptions parse_launch_options(const std::vector<std::string_view>& args);
LaunchOptions parse_launch_options(int argc, const char* const* argv);

// Both halves with the float syntax of the command line; absent without the separator.
std::optional<std::pair<float, float>> split_pair(std::string_view text, char separator);

// Printed (plus a line feed) when an argument is not recognised.
std::string_view usage_text();

}  // namespace korvalde
