#pragma once
// The frame clocks, updated once per frame in First from a ClockSource:
// real time, virtual time (pause, relative speed, capped delta) and the fixed step.
#include <functional>
#include <optional>

namespace engine {

class World;

struct RealTime {
    float delta = 0.0f;    // seconds since the previous frame (0 on the first frame)
    double elapsed = 0.0;  // seconds since the first frame
    float elapsed_f32() const { return static_cast<float>(elapsed); }
};

struct VirtualTime {
    bool paused = false;
    float relative_speed = 1.0f;
    float max_delta = 0.25f;  // cap on one frame's real delta before the speed applies
    float delta = 0.0f;
    double elapsed = 0.0;
};

struct FixedTime {
    float timestep = 1.0f / 64.0f;
    double overstep = 0.0;  // virtual time accumulated and not yet spent on steps
    float overstep_fraction() const { return static_cast<float>(overstep / static_cast<double>(timestep)); }
    // Spends one step when enough time has accumulated.
    bool expend();
};

// Where the frame clock reads "now", in seconds. Tests drive a manual clock.
struct ClockSource {
    std::function<double()> now_seconds = steady_seconds;

    static double steady_seconds();
    // Reads *seconds each frame; the variable must outlive the app.
    static ClockSource manual(const double* seconds) {
        return ClockSource{[seconds] { return *seconds; }};
    }
};

// The First-schedule system body: reads the clock and advances the three times.
// `previous` is the clock reading of the previous frame (empty before the first).
void advance_time(World& world, std::optional<double>& previous);

}  // namespace engine
