/*
 * Gathers frame times in a vector the caller keeps between frames, then sorts a copy of them to
 * print frame rate, percentiles and maximum on one line and ask for the exit.
 */
#include "game/korvalde/cli/bench_frames.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>

#include "engine/core/app.hpp"
#include "game/korvalde/cli/launch_options.hpp"

namespace korvalde::cli {
namespace {

std::string fixed(float v, int decimals) {
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, static_cast<double>(v));
    return buffer.data();
}

}  // namespace

// Takes the vector by value because sorting would otherwise reorder the caller's record.
std::string bench_line(std::vector<float> frame_ms, float seconds) {
    std::sort(frame_ms.begin(), frame_ms.end());
    const std::size_t n = frame_ms.size();
    const float fps = static_cast<float>(n) / seconds;
    // Percentiles are picked by truncated index, without interpolation: for 200 frames, 0.95 * 199
    // = 189.05 reads sorted element 189.
    const float m = static_cast<float>(n - 1);
    // In float, n - 1 can round above the last index for very long runs.
    const auto at = [&](float f) { return frame_ms[std::min(static_cast<std::size_t>(f * m), n - 1)]; };
    return "BENCH frames " + std::to_string(n) + " fps " + fixed(fps, 1) + " median " + fixed(at(0.5f), 2) +
           " ms p95 " + fixed(at(0.95f), 2) + " ms p99 " + fixed(at(0.99f), 2) + " ms max " + fixed(at(1.0f), 2) +
           " ms";
}

void bench_frames(engine::World& world, std::vector<float>& frame_ms) {
    const std::optional<float> seconds = world.resource<LaunchOptions>().bench;
    if (!seconds) return;
    const auto& time = world.resource<engine::RealTime>();
    const float elapsed = time.elapsed_f32();
    if (elapsed < BENCH_WARM_UP_SECONDS) return;
    frame_ms.push_back(time.delta * 1000.0f);
    // The frame that crosses the end was recorded just above, so bench_line gets at least one
    // value even for a bench of 0 seconds.
    if (!(elapsed > BENCH_WARM_UP_SECONDS + *seconds)) return;
    std::cout << bench_line(frame_ms, *seconds) << '\n' << std::flush;
    world.write_message(engine::AppExit::success());
}

}  // namespace korvalde::cli
