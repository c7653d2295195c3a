/*
 * Turns the real time between frames into a rate, stored in a bounded history and a running
 * average; the plugin copies its settings into that resource.
 */
#include "engine/core/frame_time.hpp"

namespace engine {

void FrameTimeDiagnostics::add(double value) {
    if (history_length == 0) return;
    while (fps.size() >= history_length) fps.pop_front();
    fps.push_back(value);
    // With an average of 60, a smoothing of 0.5 and a new value of 30, the average becomes 45.
    if (!smoothed) smoothed = value;
    else *smoothed += (value - *smoothed) * static_cast<double>(smoothing);
}

void measure_frame_time(World& world) {
    const float delta = world.resource<RealTime>().delta;
    if (!(delta > 0.0f)) return;
    world.resource_mut<FrameTimeDiagnostics>().add(1.0 / static_cast<double>(delta));
}

void FrameTimeDiagnosticsPlugin::build(App& app) {
    FrameTimeDiagnostics diagnostics;
    diagnostics.history_length = history_length;
    diagnostics.smoothing = smoothing;
    app.insert_resource(std::move(diagnostics));
    app.add_systems(Last, system("engine::measure_frame_time", measure_frame_time));
}

}  // namespace engine
