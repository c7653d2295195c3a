#pragma once
// Quads drawn with a custom fragment shader. A MaterialQuad entity is a 1x1 square centred
// on its Transform (scale it to size), sorted by z together with the sprites.
//
// The fragment shader is GLSL 330 without the #version line. The engine declares before it:
//     in vec2 world_position;  // of the fragment, world units (y up)
//     in vec2 uv;              // 0..1 across the quad, (0, 0) at the top left
//     out vec4 out_color;      // linear colour; blended in linear space
// The shader may declare `layout(std140) uniform Material { ... };` (filled from
// `uniforms`) and `uniform sampler2D material_texture;` (the material's texture, with the
// image's own sampling).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/assets.hpp"
#include "engine/platform/image.hpp"

namespace engine::platform {

enum class AlphaMode : std::uint8_t {
    Opaque,  // written as it is, no blending
    Blend,   // colour SRC_ALPHA / ONE_MINUS_SRC_ALPHA, alpha ONE / ONE_MINUS_SRC_ALPHA
};

enum class BlendFactor : std::uint8_t {
    Zero, One, SrcColor, OneMinusSrcColor, SrcAlpha, OneMinusSrcAlpha,
    DstColor, OneMinusDstColor, DstAlpha, OneMinusDstAlpha,
};

// result = src * src_factor + dst * dst_factor (addition only).
struct BlendComponent {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::Zero;
    bool operator==(const BlendComponent&) const = default;
};

struct BlendState {
    BlendComponent color;
    BlendComponent alpha;
    bool operator==(const BlendState&) const = default;
};

// The blend every sprite uses.
inline constexpr BlendState ALPHA_BLENDING{{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha},
                                           {BlendFactor::One, BlendFactor::OneMinusSrcAlpha}};

struct Material {
    std::string fragment_shader;
    std::vector<float> uniforms;  // the std140 block, a multiple of 4 floats
    ImageHandle texture;          // null: none bound
    AlphaMode alpha_mode = AlphaMode::Blend;
    std::optional<BlendState> blend;  // replaces what the alpha mode implies
};

using MaterialHandle = Handle<Material>;
using Materials = Assets<Material>;

struct MaterialQuad {
    MaterialHandle material;
};

}  // namespace engine::platform
