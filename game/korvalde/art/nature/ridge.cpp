/*
 * Supplies the two noises of the backdrop layers: ridge_noise for outlines along x, and hill_noise
 * for shading in x and y. Both hash the corners of a lattice and blend between them. Both take the
 * corner numbers across x modulo the cell count, so the cell after the last is the first again and
 * the picture's side edges join.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/fail.hpp"
#include "game/korvalde/art/art_math.hpp"
#include "game/korvalde/art/nature/sky.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::art::nature {
namespace {

namespace num = mine_sim::num;

// floor_mod keeps negative cells in range: -1 of 256 becomes 255, where a plain % would leave -1.
// The cell count must be above 0.
std::uint32_t wrapped_cell(std::int32_t i, std::int32_t cells) {
    return static_cast<std::uint32_t>(num::floor_mod(i, cells));
}

// One octave of value noise whose lattice repeats every `cells` cells across x.
float wrapped_value_noise(std::uint64_t seed, float x, float y, std::int32_t cells) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const std::int32_t ix = num::sat_i32(fx);
    const std::int32_t iy = num::sat_i32(fy);
    const float sx = num::smoothstep(x - fx);
    const float sy = num::smoothstep(y - fy);
    const std::uint32_t x0 = wrapped_cell(ix, cells);
    // The right corner is wrapped on its own, so the last cell blends toward cell 0. wrap_add
    // keeps the step defined at the largest integer.
    const std::uint32_t x1 = wrapped_cell(num::wrap_add(ix, 1), cells);
    // Rows are not wrapped to a period; the cast only gives negative rows a hash key.
    const auto y0 = static_cast<std::uint32_t>(iy);
    const auto y1 = static_cast<std::uint32_t>(num::wrap_add(iy, 1));
    const float a = hash01(seed, x0, y0);
    const float b = hash01(seed, x1, y0);
    const float c = hash01(seed, x0, y1);
    const float d = hash01(seed, x1, y1);
    return lerp(lerp(a, b, sx), lerp(c, d, sx), sy);
}

}  // namespace

float ridge_noise(std::uint32_t seed, std::int32_t x, std::span<const Octave> octaves, std::uint32_t n) {
    const std::size_t count = std::min<std::size_t>(n, octaves.size());
    float total = 0.0f;
    for (std::size_t k = 0; k < count; ++k) {
        const Octave& octave = octaves[k];
        // Checked before the count is used as a divisor and a modulus. Octaves beyond the first n
        // are not checked.
        if (octave.cells <= 0)
            engine::fail("ridge_noise: an octave needs at least one cell, not " + std::to_string(octave.cells));
        const float span = static_cast<float>(LAYER_WIDTH) / static_cast<float>(octave.cells);
        const float f = static_cast<float>(x) / span;
        const float cell = std::floor(f);
        // The position inside the cell counts from its left edge on both sides of zero.
        const float g = f - cell;
        // With 5 cells a span is 256 columns, so x = 1270 falls in cell 4 at g = 0.96 and blends
        // mostly toward cell 0.
        const std::int32_t i = num::sat_i32(cell);
        // A seed of its own per octave keeps octaves from sharing lattice values.
        const std::uint32_t s = seed + static_cast<std::uint32_t>(k);
        const float h0 = hash01(s, wrapped_cell(i, octave.cells));
        const float h1 = hash01(s, wrapped_cell(num::wrap_add(i, 1), octave.cells));
        total = total + octave.amplitude * lerp(h0, h1, g);
    }
    return total;
}

float hill_noise(std::uint32_t seed, std::int32_t x, std::int32_t y) {
    // The first octave has 256 cells across the width; the second's frequency step is
    // rounded to the whole 520 cells that fit it (2.03125 instead of 2.03) so it repeats too.
    constexpr std::int32_t FIRST_CELLS = LAYER_WIDTH / 5;
    constexpr std::int32_t SECOND_CELLS = 520;
    constexpr float SECOND_X_STEP = static_cast<float>(SECOND_CELLS) / static_cast<float>(FIRST_CELLS);
    constexpr std::uint64_t OCTAVE_SEED_STEP = 7919;
    constexpr float OCTAVE_FREQ = 2.03f;
    // x is reduced first, so u stays below 256 and columns one layer width apart give identical
    // results.
    const float u = static_cast<float>(num::floor_mod(x, LAYER_WIDTH)) / 5.0f;
    const float v = 0.25f * static_cast<float>(y);
    const float first = wrapped_value_noise(seed, u, v, FIRST_CELLS);
    // The step across x turns 256 cells into exactly 520, while y keeps 2.03 because rows need not
    // repeat.
    const float second = wrapped_value_noise(seed + OCTAVE_SEED_STEP, u * SECOND_X_STEP, v * OCTAVE_FREQ, SECOND_CELLS);
    // Dividing by the weights' sum, 1 + 0.5, keeps the result in the range of a single octave.
    return (first + second * 0.5f) / 1.5f;
}

}  // namespace korvalde::art::nature
