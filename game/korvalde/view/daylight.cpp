/*
 * Turns the simulation's tick into a phase of the day, finds the two keyframes around that phase
 * and blends them into Daylight. Nothing is carried over from frame to frame, so equal ticks and
 * day lengths give equal light. update_daylight leaves Daylight as it was while the clock or the
 * config is absent.
 */
#include "game/korvalde/view/daylight.hpp"

#include <array>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/platform/color.hpp"
#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/config/sim_config.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::view {
namespace {

// Colours are sRGB as picked by eye; they are blended only after conversion to linear.
struct Keyframe {
    float phase;
    std::uint32_t zenith;
    std::uint32_t horizon;
    std::uint32_t ambient;
    float night;
};

// Rows 0, 9 and 10 are the same night; the last row only closes the last interval.
constexpr std::array<Keyframe, 11> KEYFRAMES{{
    {0.0f, 0x070b1f, 0x1a2a4d, 0x5a6ca6, 1.0f},
    {0.2f, 0x0a1029, 0x25345a, 0x6273a8, 1.0f},
    {0.26f, 0x33456f, 0xd98f78, 0xc9a5ac, 0.35f},
    {0.31f, 0x4f7fae, 0xf2cfa0, 0xf5ddc4, 0.0f},
    {0.4f, 0x4b8cc0, 0xc6e0df, 0xfffaf0, 0.0f},
    {0.63f, 0x4b88bd, 0xcfe0d6, 0xfff8ea, 0.0f},
    {0.72f, 0x47609a, 0xf6b273, 0xffd6a6, 0.0f},
    {0.77f, 0x343764, 0xe8704f, 0xdba093, 0.3f},
    {0.83f, 0x151a3c, 0x573d63, 0x7d7bab, 0.85f},
    {0.89f, 0x070b1f, 0x1a2a4d, 0x5a6ca6, 1.0f},
    {1.0f, 0x070b1f, 0x1a2a4d, 0x5a6ca6, 1.0f},
}};

// A new world starts here, at 8.16 in the morning.
constexpr double PHASE_AT_TICK_ZERO = 0.34;

engine::Vec3 linear_rgb(std::uint32_t rgb) {
    const auto channel = [rgb](int shift) {
        return engine::platform::srgb_to_linear(static_cast<float>((rgb >> shift) & 0xffu) / 255.0f);
    };
    return {channel(16), channel(8), channel(0)};
}

engine::Vec3 mix(engine::Vec3 a, engine::Vec3 b, float t) {
    return {a.x * (1.0f - t) + b.x * t, a.y * (1.0f - t) + b.y * t, a.z * (1.0f - t) + b.z * t};
}

}  // namespace

// With a day of 600 seconds, 300 seconds in gives 0.5 + 0.34 = 0.84, and 420 seconds wraps from
// 1.04 to 0.04.
double day_phase(std::uint64_t tick, double seconds_per_day) {
    return std::fmod(mine_sim::ticks_to_seconds(tick) / seconds_per_day + PHASE_AT_TICK_ZERO, 1.0);
}

Daylight daylight_at(double phase) {
    std::size_t k = 0;
    // Keeps the last row that starts at or before the phase, and stops one row short of the end so
    // that k + 1 exists. Phase 0.28 gives row 2, t = 0.02 / 0.05 = 0.4 and night 0.35 * 0.6 =
    // 0.21. A NaN phase fails each comparison and stays at row 0.
    for (std::size_t i = 1; i + 1 < KEYFRAMES.size(); ++i)
        if (static_cast<double>(KEYFRAMES[i].phase) <= phase) k = i;
    const Keyframe& a = KEYFRAMES[k];
    const Keyframe& b = KEYFRAMES[k + 1];
    // NaN (a day of zero length) counts as 0.
    const float t = mine_sim::num::clamp01((static_cast<float>(phase) - a.phase) / (b.phase - a.phase));
    Daylight d;
    d.hour = 24.0f * static_cast<float>(phase);
    d.zenith = mix(linear_rgb(a.zenith), linear_rgb(b.zenith), t);
    d.horizon = mix(linear_rgb(a.horizon), linear_rgb(b.horizon), t);
    d.ambient = mix(linear_rgb(a.ambient), linear_rgb(b.ambient), t);
    d.night = a.night + (b.night - a.night) * t;
    return d;
}

void update_daylight(engine::World& world) {
    const auto* clock = world.try_resource<mine_sim::Clock>();
    const auto* config = world.try_resource<mine_sim::config::SimConfig>();
    if (clock == nullptr || config == nullptr) return;
    world.resource_mut<Daylight>() =
        daylight_at(day_phase(clock->tick, static_cast<double>(config->seconds_per_day)));
}

}  // namespace korvalde::view
