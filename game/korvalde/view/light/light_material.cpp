/*
 * Packs the overlay's current region and light map into a platform material, copying the region's
 * values at the time of the call.
 */
#include "game/korvalde/view/light/light_material.hpp"

#include "game/korvalde/view/light/light_program.hpp"

namespace korvalde::view::light {

engine::platform::Material LightMaterial::material() const {
    return engine::platform::Material{std::string(light_program()), {region.begin(), region.end()}, light_map,
                                      engine::platform::AlphaMode::Blend, LIGHT_BLEND};
}

}  // namespace korvalde::view::light
