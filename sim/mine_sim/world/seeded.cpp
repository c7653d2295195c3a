/*
 * Builds noise in layers: cell_hash scrambles seed and cell, cell_value makes a fraction of it,
 * value_noise blends the four cells around a point, and fbm_noise sums octaves of that.
 */
#include "sim/mine_sim/world/seeded.hpp"

#include <bit>
#include <cmath>

#include "sim/mine_sim/num.hpp"

namespace mine_sim::world {
namespace {
constexpr std::uint64_t K1 = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t K2 = 0xC2B2AE3D27D4EB4Full;
constexpr std::uint64_t M1 = 0xBF58476D1CE4E5B9ull;
constexpr std::uint64_t M2 = 0x94D049BB133111EBull;
constexpr float INV_2_24 = 1.0f / 16777216.0f;
constexpr std::uint64_t OCTAVE_SEED_STEP = 7919;
constexpr float OCTAVE_FREQ = 2.03f;

// Going through the unsigned 32-bit type prevents sign extension: -1 becomes 0xFFFFFFFF, with the
// upper half zero.
std::uint64_t widen(std::int32_t v) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v)); }
}  // namespace

std::uint64_t mix64(std::uint64_t z) {
    z = (z ^ (z >> 30)) * M1;
    z = (z ^ (z >> 27)) * M2;
    return z ^ (z >> 31);
}

std::uint64_t cell_hash(std::uint64_t seed, std::int32_t x, std::int32_t y) {
    const std::uint64_t hx = widen(x) * K1;
    const std::uint64_t hy = std::rotl(widen(y) * K2, 31);
    return mix64(seed ^ hx ^ hy);
}

float cell_value(std::uint64_t seed, std::int32_t x, std::int32_t y) {
    const std::uint32_t low = static_cast<std::uint32_t>(cell_hash(seed, x, y));
    // 24 bits fit a float exactly, so the largest result is 16777215 / 16777216, still below 1.
    return static_cast<float>(low >> 8) * INV_2_24;
}

float value_noise(std::uint64_t seed, float x, float y) {
    // Floor, not truncation, keeps the fraction in range for negatives: -0.25 gives cell -1 and
    // fraction 0.75.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const std::int32_t ix = num::sat_i32(fx);
    const std::int32_t iy = num::sat_i32(fy);
    const float tx = x - fx;
    const float ty = y - fy;
    const float sx = num::smoothstep(tx);
    const float sy = num::smoothstep(ty);
    // Wraps at the largest 32-bit value, where a plain + 1 would be undefined behaviour.
    const std::int32_t ix1 = num::wrap_add(ix, 1);
    const std::int32_t iy1 = num::wrap_add(iy, 1);
    const float a = cell_value(seed, ix, iy);
    const float b = cell_value(seed, ix1, iy);
    const float c = cell_value(seed, ix, iy1);
    const float d = cell_value(seed, ix1, iy1);
    const float top = (b - a) * sx + a;
    const float bottom = (d - c) * sx + c;
    return (bottom - top) * sy + top;
}

float fbm_noise(std::uint64_t seed, float x, float y, std::uint32_t octaves) {
    float total = 0.0f;
    float norm = 0.0f;
    float amplitude = 1.0f;
    float frequency = 1.0f;
    std::uint64_t s = seed;
    for (std::uint32_t i = 0; i < octaves; ++i) {
        const float v = value_noise(s, x * frequency, y * frequency);
        total = total + v * amplitude;
        norm = norm + amplitude;
        amplitude = amplitude * 0.5f;
        frequency = frequency * OCTAVE_FREQ;
        // A new seed per octave keeps the layers from repeating the same cell values.
        s = s + OCTAVE_SEED_STEP;
    }
    // Dividing by the summed amplitudes, 1.75 for three octaves, brings the total back to the
    // range of a single layer.
    return total / norm;
}

}  // namespace mine_sim::world
