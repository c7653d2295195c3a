#pragma once
// Numeric helpers shared by the simulation, the art and the view. Results must be
// identical on every build, so each conversion and transcendental function has exactly
// one implementation here.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

static_assert(std::numeric_limits<float>::is_iec559, "IEEE 754 floats required");
static_assert(FLT_EVAL_METHOD == 0, "float expressions must be evaluated in float");

namespace mine_sim::num {

// Float -> integer with saturation; NaN gives 0.
[[nodiscard]] inline std::int32_t sat_i32(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (v < -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}
// 64-bit integer -> 32-bit, held at the ends of the range (loops over far positions run in
// 64 bits and come back onto the grid).
[[nodiscard]] inline std::int32_t clamp_i32(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}
[[nodiscard]] inline std::uint32_t sat_u32(float v) {
    if (std::isnan(v) || v <= 0.0f) return 0;
    if (v >= 4294967296.0f) return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(v);
}
[[nodiscard]] inline std::uint8_t sat_u8(float v) {
    if (std::isnan(v) || v <= 0.0f) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<std::uint8_t>(v);
}
[[nodiscard]] inline std::int64_t sat_i64(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 9223372036854775808.0f) return std::numeric_limits<std::int64_t>::max();
    if (v < -9223372036854775808.0f) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(v);
}

// The nearest finite float: infinities become the largest float of their sign, NaN 0.
[[nodiscard]] inline float sat_finite(float v) {
    if (std::isnan(v)) return 0.0f;
    if (v > FLT_MAX) return FLT_MAX;
    if (v < -FLT_MAX) return -FLT_MAX;
    return v;
}

// min(1, max(0, v)); NaN gives 0.
[[nodiscard]] inline float clamp01(float v) {
    const float lo = v > 0.0f ? v : 0.0f;
    return lo < 1.0f ? lo : 1.0f;
}

// 3t^2 - 2t^3, the smooth ease from 0 to 1, evaluated as (3 - 2t) * t^2.
[[nodiscard]] inline float smoothstep(float t) { return (3.0f - (t + t)) * (t * t); }

// Double -> unsigned 64-bit count, truncated; negative and NaN give 0.
[[nodiscard]] inline std::uint64_t sat_u64(double v) {
    if (!(v > 0.0)) return 0;
    if (v >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(v);
}

// Round half away from zero (never the current rounding mode).
[[nodiscard]] inline float round_away(float v) { return std::round(v); }

// Mathematical modulo: the result has the sign of the divisor.
[[nodiscard]] inline std::int32_t floor_mod(std::int32_t a, std::int32_t m) {
    const std::int32_t r = a % m;
    return (r != 0 && ((r < 0) != (m < 0))) ? r + m : r;
}
[[nodiscard]] inline float floor_mod(float a, float m) { return a - std::floor(a / m) * m; }

// Wrapping 32-bit arithmetic (signed overflow is undefined, so compute unsigned).
[[nodiscard]] inline std::int32_t wrap_add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
[[nodiscard]] inline std::int32_t wrap_sub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
[[nodiscard]] inline std::int32_t wrap_mul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// Transcendental functions in double, rounded once to float, so every platform's libm
// gives the same float for the same input.
[[nodiscard]] inline float pow(float b, float e) {
    return static_cast<float>(std::pow(static_cast<double>(b), static_cast<double>(e)));
}
[[nodiscard]] inline float sin(float a) { return static_cast<float>(std::sin(static_cast<double>(a))); }
[[nodiscard]] inline float cos(float a) { return static_cast<float>(std::cos(static_cast<double>(a))); }
[[nodiscard]] inline float atan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
[[nodiscard]] inline float hypot(float x, float y) {
    return static_cast<float>(std::hypot(static_cast<double>(x), static_cast<double>(y)));
}
[[nodiscard]] inline float exp(float a) { return static_cast<float>(std::exp(static_cast<double>(a))); }
// sqrt is correctly rounded by IEEE 754 in float already.
[[nodiscard]] inline float sqrt(float a) { return std::sqrt(a); }

}  // namespace mine_sim::num
