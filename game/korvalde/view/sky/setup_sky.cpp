/*
 * Spawns the sky's entities once, each marked by the component that update_sky later queries for:
 * SkyQuad, Layer or Cloud. They start at x and y 0 with only their depth settled, and the update
 * fills in the rest. Pictures are painted here and shared through handles, so no painting is
 * needed per frame. The Images and Materials resources must be in the world before this runs.
 */
#include "game/korvalde/view/sky/setup_sky.hpp"

#include <array>

#include "engine/core/world.hpp"
#include "engine/platform/material.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/platform/transform.hpp"
#include "game/korvalde/art/images.hpp"
#include "game/korvalde/art/nature/nature_images.hpp"
#include "game/korvalde/art/nature/sky.hpp"
#include "game/korvalde/art/ramps.hpp"
#include "game/korvalde/view/draw_order.hpp"
#include "game/korvalde/view/sky/backdrop.hpp"
#include "game/korvalde/view/sky/sky_material.hpp"

namespace korvalde::view::sky {
namespace {

namespace platform = engine::platform;

// Separate salts give one cloud index three separate hash values, so offset, height and speed do
// not follow each other.
constexpr std::uint64_t SALT_X0 = 5;
constexpr std::uint64_t SALT_Y0 = 0x93ea75a7e159571bull;
constexpr std::uint64_t SALT_SPEED = 0x27d4eb4f42b2ae38ull;

platform::Sprite sprite_of(platform::ImageHandle image, platform::Anchor anchor, bool flip_x) {
    platform::Sprite s;
    s.image = std::move(image);
    s.anchor = anchor;
    s.flip_x = flip_x;
    return s;
}

// For a hash from 0 to 1, the base height runs from 190 to 440 and the speed from 2 to 6. Even
// clouds get the smaller parallax factor, odd ones the larger.
Cloud cloud_of(std::uint32_t j) {
    return Cloud{4000.0f * art::unit_hash(j, SALT_X0), 190.0f + 250.0f * art::unit_hash(j, SALT_Y0),
                 2.0f + 4.0f * art::unit_hash(j, SALT_SPEED), j % 2 == 0 ? 0.05f : 0.1f};
}

}  // namespace

void setup_sky(engine::World& world) {
    auto& images = world.resource_mut<platform::Images>();
    SkyQuad quad;
    auto& materials = world.resource_mut<platform::Materials>();
    // With all the variants made up front, update_quad only has to switch handles when the night
    // factor crosses a limit.
    for (std::size_t v = 0; v < SKY_VARIANTS; ++v)
        quad.variants[v] = materials.add(SkyMaterial{}.material(static_cast<SkyVariant>(v)));
    // The handle is copied out before the quad is moved into the world below. Day is just a
    // starting value, since update_quad picks the variant while the sky shows.
    const platform::MaterialQuad shown{quad.variants[static_cast<std::size_t>(SkyVariant::Day)]};
    world.spawn_with(std::move(quad), shown, platform::Transform::from_xyz(0.0f, 0.0f, z::SKY),
                     platform::Visibility::Inherited);

    for (std::uint32_t i = 0; i < ROWS.size(); ++i) {
        const RowSpec& row = ROWS[i];
        // Painted outside the copy loop, so the six copies of a row share one image.
        const platform::ImageHandle image =
            art::canvas_image(row.near ? art::nature::paint_near_layer(row.seed, row.second)
                                       : art::nature::paint_far_layer(row.seed, row.second),
                              images);
        for (std::uint32_t copy = 0; copy < LAYER_COPIES; ++copy) {
            world.spawn_with(Layer{row.factor, row.base_y, copy}, sprite_of(image, platform::ANCHOR_BOTTOM_LEFT, false),
                             platform::Transform::from_xyz(0.0f, 0.0f, z::HILLS + static_cast<float>(i)),
                             platform::Visibility::Inherited);
        }
    }

    std::array<platform::ImageHandle, CLOUD_PICTURES> clouds;
    for (std::uint32_t k = 0; k < CLOUD_PICTURES; ++k) clouds[k] = art::nature::paint_cloud(images, k);
    for (std::uint32_t j = 0; j < CLOUD_COUNT; ++j) {
        // Clouds j and j + 5 share a picture. Clouds 0, 3 and 6 are mirrored, which sets 0 apart
        // from 5, for instance.
        world.spawn_with(cloud_of(j), sprite_of(clouds[j % CLOUD_PICTURES], platform::ANCHOR_CENTER, j % 3 == 0),
                         platform::Transform::from_xyz(0.0f, 0.0f, z::CLOUD + z::CLOUD_STEP * static_cast<float>(j)));
    }
}

}  // namespace korvalde::view::sky
