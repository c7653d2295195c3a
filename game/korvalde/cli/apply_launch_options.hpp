#pragma once
// The launch options that shape the world and the picture before the first frame:
// fast-forward, time of day, the off-screen target, camera placement.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace korvalde::cli {

// A fast-forward longer than this many game days is not carried out.
inline constexpr double MAX_WARP_DAYS = 100.0;

// The ticks a fast-forward of `warp` seconds runs (truncated), or nothing when it is not
// carried out: not above 0, NaN, or above MAX_WARP_DAYS days.
std::optional<std::uint64_t> warp_ticks(double warp, double seconds_per_day);
// The ticks that bring a world at `tick` forward to `hour` o'clock (less than one day).
std::uint64_t hour_ticks(std::uint64_t tick, double hour, double seconds_per_day);

// The shortest text that reads back as `value`, without exponent: "60", "2.5".
std::string plain_number_text(double value);
// With the largest unit of s, ms, µs, ns that keeps a whole part of 1 or more, and the
// fraction without trailing zeros: "1.5s", "850.25ms".
std::string duration_text(std::chrono::nanoseconds duration);

// PostStartup, exclusive, once.
void apply_launch_options(engine::World& world);

}  // namespace korvalde::cli
