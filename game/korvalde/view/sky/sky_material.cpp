/*
 * Flattens the sky block into the float list a material carries and pairs it with the shader text
 * of the chosen variant.
 */
#include "game/korvalde/view/sky/sky_material.hpp"


namespace korvalde::view::sky {

std::vector<float> SkyMaterial::uniforms() const {
    std::vector<float> out;
    out.reserve(20);
    // The shader reads these by position, so the order must match its Material block; std140 adds
    // no padding between vec4 members.
    for (const Vec4* v : {&sky.zenith, &sky.horizon, &sky.ambient, &sky.bodies, &sky.frame})
        out.insert(out.end(), v->begin(), v->end());
    return out;
}

engine::platform::Material SkyMaterial::material(SkyVariant variant) const {
    return engine::platform::Material{sky_program(variant), uniforms(), {}, engine::platform::AlphaMode::Opaque,
                                      std::nullopt};
}

}  // namespace korvalde::view::sky
