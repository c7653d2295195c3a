#pragma once
// The sky quad, and what the sky draws in front of it: four rows of hills, six copies each side by
// side, and nine drifting clouds.
#include <array>
#include <cstdint>

#include "engine/platform/material.hpp"
#include "game/korvalde/view/sky/sky_program.hpp"

namespace korvalde::view::sky {

// The sky quad. Its MaterialQuad shows the variant that the night factor needs; each
// variant keeps its own material so that its program is built once.
struct SkyQuad {
    std::array<engine::platform::MaterialHandle, SKY_VARIANTS> variants;  // by SkyVariant
};

// One copy of a hill row.
struct Layer {
    float factor = 0.0f;  // parallax: 0 fixed to the screen, 1 fixed to the world
    float base_y = 0.0f;  // world y of the row's bottom edge with the camera at rest
    std::uint32_t copy = 0;  // which of the six side-by-side copies, 0..5
    bool operator==(const Layer&) const = default;
};

struct Cloud {
    float x0 = 0.0f;      // starting offset along the wrap span, 0..4000
    float y0 = 0.0f;      // base height, world units
    float speed = 0.0f;   // world units per simulated second
    float factor = 0.0f;  // parallax, 0.05 or 0.1
    bool operator==(const Cloud&) const = default;
};

inline constexpr std::uint32_t LAYER_COPIES = 6;
inline constexpr float LAYER_PERIOD = 1280.0f;  // the rows repeat every 1280 pixels
inline constexpr std::uint32_t CLOUD_COUNT = 9;
inline constexpr std::uint32_t CLOUD_PICTURES = 5;

struct RowSpec {
    bool near = false;  // near hills, else far mountains
    std::uint32_t seed = 0;
    bool second = false;  // the painter's second variant
    float factor = 0.0f;
    float base_y = 0.0f;
};

// Back to front; row i stands at z HILLS + i.
inline constexpr std::array<RowSpec, 4> ROWS{{
    {false, 11, false, 0.06f, -40.0f},
    {false, 12, true, 0.12f, -80.0f},
    {true, 13, false, 0.24f, -98.0f},
    {true, 14, true, 0.42f, -120.0f},
}};

}  // namespace korvalde::view::sky
