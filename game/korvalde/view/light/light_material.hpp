#pragma once
// The light overlay: one quad over the view whose material multiplies everything below
// it by the light map, and brightens bare sky instead.
#include <array>

#include "engine/platform/image.hpp"
#include "engine/platform/material.hpp"

namespace korvalde::view::light {

// Marks the overlay quad.
struct Overlay {};

// picture x light + picture x (1 - picture alpha): opaque pictures are multiplied by the
// light, bare sky (alpha 0) becomes picture x (1 + light). The written alpha is 1.
inline constexpr engine::platform::BlendState LIGHT_BLEND{
    {engine::platform::BlendFactor::DstColor, engine::platform::BlendFactor::OneMinusDstAlpha},
    {engine::platform::BlendFactor::One, engine::platform::BlendFactor::Zero}};

struct LightMaterial {
    // The grid's top-left tile (x, y) and the map's size in tiles; (1, 1, 1, 1) until the
    // first grid is built.
    std::array<float, 4> region{1.0f, 1.0f, 1.0f, 1.0f};
    engine::platform::ImageHandle light_map;

    // The "light" program with `region` as its uniform block and the map as its texture,
    // blended by LIGHT_BLEND.
    engine::platform::Material material() const;
};

}  // namespace korvalde::view::light
