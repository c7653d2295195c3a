#pragma once
// Frames per second measured from real time: the last frames' values and their
// exponential moving average, for debug displays.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "engine/core/app.hpp"

namespace engine {

struct FrameTimeDiagnostics {
    std::size_t history_length = 120;
    float smoothing = 2.0f / 121.0f;  // weight of each new measurement in the average
    std::deque<double> fps;           // oldest first, at most history_length values
    std::optional<double> smoothed;   // none until the first measurement

    // Adds one measurement: the first sets the average, later ones move it by `smoothing`.
    void add(double value);
    // The smoothed frames per second, 0 while there is none.
    double smoothed_or_zero() const { return smoothed.value_or(0.0); }
};

// Last: measures 1 / RealTime.delta; a frame without real time passing (the first) adds nothing.
void measure_frame_time(World& world);

struct FrameTimeDiagnosticsPlugin : Plugin {
    std::size_t history_length = 120;
    float smoothing = 2.0f / 121.0f;

    std::string name() const override { return "engine::FrameTimeDiagnosticsPlugin"; }
    void build(App& app) override;
};

}  // namespace engine
