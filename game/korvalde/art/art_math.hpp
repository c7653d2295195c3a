#pragma once
// The numbers every painter shares: the circle constants, the three kinds of fractional part,
// the straight-line mix and the float-to-integer steps. Each lives here once so every picture
// rounds the same way.
#include <cmath>
#include <cstdint>

#include "sim/mine_sim/num.hpp"

namespace korvalde::art {

inline constexpr float PI = 3.1415927f;
inline constexpr float TAU = 6.2831855f;

// The remainder of v by m (the sign of v), plus m when negative.
inline float rem_pos(float v, float m) {
    const float r = std::fmod(v, m);
    return r < 0.0f ? r + m : r;
}
// The remainder of v by 1, lifted into [0, 1) when negative.
inline float frac_pos(float v) { return rem_pos(v, 1.0f); }
// v minus its integer part (keeps the sign of v).
inline float frac_trunc(float v) { return v - std::trunc(v); }
// v minus its floor, in [0, 1).
inline float frac_floor(float v) { return v - std::floor(v); }

// The straight line from p (t = 0) to q (t = 1), rounded in this order.
inline float lerp(float p, float q, float t) { return (q - p) * t + p; }

// Toward zero, saturating; NaN gives 0.
inline std::int32_t trunc_i(float v) { return mine_sim::num::sat_i32(v); }
// Toward minus infinity, saturating; NaN gives 0.
inline std::int32_t floor_i(float v) { return mine_sim::num::sat_i32(std::floor(v)); }
// Integer division rounding toward minus infinity (m > 0).
inline std::int32_t floor_div(std::int32_t a, std::int32_t m) { return (a - mine_sim::num::floor_mod(a, m)) / m; }

}  // namespace korvalde::art
