/*
 * Creates what the light pass later writes to: an opaque black image of the map's size, a material
 * that samples it, and one quad tagged Overlay. update_light_grid finds the quad by that tag and
 * the image through the quad's material, so no handle is returned.
 */
#include "game/korvalde/view/light/setup_light.hpp"

#include "engine/core/world.hpp"
#include "engine/platform/image.hpp"
#include "engine/platform/material.hpp"
#include "engine/platform/transform.hpp"
#include "game/korvalde/view/draw_order.hpp"
#include "game/korvalde/view/light/light_grid.hpp"
#include "game/korvalde/view/light/light_material.hpp"

namespace korvalde::view::light {

namespace platform = engine::platform;

void setup_light(engine::World& world) {
    const platform::ImageHandle map = world.resource_mut<platform::Images>().add(
        platform::Image::filled(MAP_WIDTH, MAP_HEIGHT, 0, 0, 0, 255, platform::ColorSpace::Linear));
    const platform::MaterialHandle material =
        world.resource_mut<platform::Materials>().add(LightMaterial{{1.0f, 1.0f, 1.0f, 1.0f}, map}.material());
    // There must be exactly one Overlay: update_light_grid returns at once for any other count.
    world.spawn_with(Overlay{}, platform::MaterialQuad{material}, platform::Transform::from_xyz(0.0f, 0.0f, z::LIGHT_OVERLAY));
}

}  // namespace korvalde::view::light
