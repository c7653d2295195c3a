#include "game/korvalde/view/sky/sky_material.hpp"

#include <string>

#include "game/korvalde/view/sky/sky_program.hpp"

namespace korvalde::view::sky {

std::vector<float> SkyMaterial::uniforms() const {
    std::vector<float> out;
    out.reserve(20);
    for (const Vec4* v : {&sky.zenith, &sky.horizon, &sky.ambient, &sky.bodies, &sky.frame})
        out.insert(out.end(), v->begin(), v->end());
    return out;
}

engine::platform::Material SkyMaterial::material() const {
    return engine::platform::Material{std::string(sky_program()), uniforms(), {}, engine::platform::AlphaMode::Opaque,
                                      std::nullopt};
}

}  // namespace korvalde::view::sky
