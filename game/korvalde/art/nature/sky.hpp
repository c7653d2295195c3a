#pragma once
// The sky's backdrop layers: far snow-capped mountains and near wooded hills. Every noise
// in them repeats over the layer's width, so the view can lay copies side by side.
#include <array>
#include <cstdint>
#include <span>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/ramps.hpp"

namespace korvalde::art::nature {

inline constexpr std::int32_t LAYER_WIDTH = 1280;
inline constexpr std::int32_t FAR_LAYER_HEIGHT = 300;
inline constexpr std::int32_t NEAR_LAYER_HEIGHT = 240;

inline constexpr std::array<Ramp, 2> FAR_RAMPS = {
    ramp(0x66799b, 0x7288a6, 0x8199b2, 0x93abbe, 0xabc0cb, 0xe6edeb),
    ramp(0x3a4a66, 0x465975, 0x546a84, 0x657d94, 0x7f95a5, 0xc9d5d8),
};
inline constexpr std::array<Ramp, 2> NEAR_RAMPS = {
    ramp(0x2f4a58, 0x385863, 0x446a70, 0x54807c, 0x6c9787, 0x8cb093),
    ramp(0x16292f, 0x1c363a, 0x254641, 0x33594a, 0x4a7152, 0x6c8d5d),
};

// An octave with `cells` random values across the layer width (cells > 0).
struct Octave {
    std::int32_t cells = 1;
    float amplitude = 0.0f;
};

// The sum of the first n octaves (n is capped at the list's length) of straight-line
// interpolated lattice values; from 0 up to the sum of the amplitudes, repeating every
// LAYER_WIDTH columns.
float ridge_noise(std::uint32_t seed, std::int32_t x, std::span<const Octave> octaves, std::uint32_t n);

// The hills' two-octave body noise at column x and row y: the shared fractal noise at
// (x / 5, y / 4), its lattice wrapped across the layer width so the body has no seam.
float hill_noise(std::uint32_t seed, std::int32_t x, std::int32_t y);

// 1280 x 300; `second` picks the nearer, darker range.
Canvas paint_far_layer(std::uint32_t seed, bool second);
// 1280 x 240; `second` picks the nearer, darker hills with larger trees.
Canvas paint_near_layer(std::uint32_t seed, bool second);

}  // namespace korvalde::art::nature
