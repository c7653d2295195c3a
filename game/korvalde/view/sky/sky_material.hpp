#pragma once
// The sky quad's material: a variant of the "sky" program and its one 80-byte uniform
// block, drawn opaque. The program writes alpha 0, which tells the light overlay that the
// sky is bare.
#include <array>
#include <vector>

#include "engine/platform/material.hpp"
#include "game/korvalde/view/sky/sky_program.hpp"

namespace korvalde::view::sky {

using Vec4 = std::array<float, 4>;

// Five vectors of four floats, in the order of the program's block. Colours are linear.
struct Sky {
    Vec4 zenith{};   // rgb, 1
    Vec4 horizon{};  // rgb, 1
    Vec4 ambient{};  // outdoor light rgb, night factor 0..1
    Vec4 bodies{};   // sun x, y, moon x, y (world units)
    Vec4 frame{};    // camera x, horizon y (world units), seconds, 0
    bool operator==(const Sky&) const = default;
};
static_assert(sizeof(Sky) == 80, "the sky's uniform block is five vec4");

struct SkyMaterial {
    Sky sky;

    // The block as the engine's material takes it: 20 floats.
    std::vector<float> uniforms() const;
    engine::platform::Material material(SkyVariant variant) const;
};

}  // namespace korvalde::view::sky
