#pragma once
// Float constants and fractional parts shared by the works painters. Each is written in
// one place so every picture rounds the same way.
#include <cmath>
#include <cstdint>

#include "sim/mine_sim/num.hpp"

namespace korvalde::art::works {

inline constexpr float PI = 3.1415927f;
inline constexpr float TAU = 6.2831855f;

// The remainder of v by 1, lifted into [0, 1) when negative.
inline float frac_pos(float v) {
    const float r = std::fmod(v, 1.0f);
    return r < 0.0f ? r + 1.0f : r;
}
// v minus its integer part (keeps the sign of v).
inline float frac_trunc(float v) { return v - std::trunc(v); }

// Toward zero, saturating; NaN gives 0.
inline std::int32_t trunc_i(float v) { return mine_sim::num::sat_i32(v); }

}  // namespace korvalde::art::works
