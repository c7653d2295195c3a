#pragma once
// --bench: uncapped frame times after a warm-up, summed up in one line, then exit.
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace korvalde::cli {

inline constexpr float BENCH_WARM_UP_SECONDS = 3.0f;

// "BENCH frames N fps F median M ms p95 P ms p99 Q ms max X ms" for frame times in
// milliseconds (at least one) measured over `seconds`; fps divides by that nominal time.
std::string bench_line(std::vector<float> frame_ms, float seconds);

// Update: records a frame time after the warm-up; once the measured time is over, prints
// the line and asks to exit.
void bench_frames(engine::World& world, std::vector<float>& frame_ms);

}  // namespace korvalde::cli
