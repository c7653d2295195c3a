/*
 * Spawns the buildings, props, heaps and night lights around the shaft from constant positions.
 * Painted pictures go through spawn_painted_sprite, which returns the entity so that a caller can
 * add Wheel or Heap, the markers by which the animation systems find their sprites. The lights
 * share the one glow image from GlowArt, which must exist before spawn_scenery runs.
 */
#include "game/korvalde/view/scenery/fixed_scenery.hpp"

#include <cstddef>
#include <utility>

#include "engine/core/world.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/platform/transform.hpp"
#include "game/korvalde/art/images.hpp"
#include "game/korvalde/art/works/heap.hpp"
#include "game/korvalde/art/works/props.hpp"
#include "game/korvalde/art/works/shed.hpp"
#include "game/korvalde/art/works/wheel.hpp"
#include "game/korvalde/view/draw_order.hpp"
#include "game/korvalde/view/light/lantern.hpp"
#include "game/korvalde/view/scenery/glow_art.hpp"
#include "game/korvalde/view/scenery/surface_pictures.hpp"

namespace korvalde::view::scenery {
namespace {

using engine::platform::Color;
using engine::platform::Sprite;
using engine::platform::Transform;
using art::works::Prop;

// `size` is the edge of the square glow in world units; `alpha` goes to the Halo and not into the
// sprite's colour.
struct Light {
    float x, y;
    float size;
    float alpha;
};
// The cabin's two windows, the two lamp posts' lanterns and the lamp inside the shed.
constexpr std::array<Light, 5> LIGHTS{{{218.0f, 34.0f, 84.0f, 0.5f},
                                       {300.0f, 34.0f, 84.0f, 0.5f},
                                       {146.0f, 34.0f, 100.0f, 0.55f},
                                       {-100.0f, 34.0f, 100.0f, 0.55f},
                                       {-286.0f, 61.0f, 96.0f, 0.45f}}};
// Red may exceed 1 because this is the light a Lantern gives to the grid, not a pixel colour.
constexpr engine::Vec3 LIGHT_COLOR{1.15f, 0.66f, 0.28f};

void spawn_props(engine::World& world) {
    struct Placed {
        Prop prop;
        float x, y, z;
    };
    // Positions are bottom-left corners. Each lamp post has its light 44 to the right of its x
    // (102 and 146, -144 and -100), so moving a post means moving its entry in LIGHTS too.
    constexpr std::array<Placed, 5> props{{{Prop::Boxes, -190.0f, -2.0f, z::PROPS},
                                           {Prop::Barrels, 338.0f, -2.0f, z::PROPS},
                                           {Prop::OreCart, 398.0f, -2.0f, z::PROPS},
                                           {Prop::LampPost, 102.0f, -3.0f, z::LAMP_POST},
                                           {Prop::LampPost, -144.0f, -3.0f, z::LAMP_POST}}};
    for (const Placed& p : props) spawn_painted_sprite(world, art::works::paint_prop(p.prop), p.x, p.y, p.z);
}

void spawn_heaps(engine::World& world) {
    for (std::size_t k = 0; k < HEAP_ITEMS.size(); ++k) {
        const mine_sim::Item item = HEAP_ITEMS[k];
        // Integer division puts two heaps in each pair: k = 4 and 5 both give -376 + 94 = -282, so
        // the back heap stands at -287 and the front one at -276.
        const float pair_x = -376.0f + 47.0f * static_cast<float>(k / 2);
        const bool back = k % 2 == 0;
        // The back row stands 3 px higher so that it shows over the front row.
        const float x = back ? pair_x - 5.0f : pair_x + 6.0f;
        const float y = back ? 3.0f : 0.0f;
        // All stages lie side by side in one image. The new sprite has no rectangle yet;
        // update_heaps sets it to a single stage.
        art::Canvas strip = art::hstack(art::works::paint_heap(art::item_ramp(item)));
        const engine::Entity e =
            spawn_painted_sprite(world, std::move(strip), x, y, back ? z::HEAP_BACK : z::HEAP_FRONT);
        world.insert(e, Heap{item});
    }
}

void spawn_lights(engine::World& world) {
    const engine::platform::ImageHandle glow = world.resource<GlowArt>().glow;
    for (const Light& light : LIGHTS) {
        Sprite sprite;
        sprite.image = glow;
        // The alpha of 1 is only a start value: the lantern flicker runs after the spawning
        // systems and sets the one that is shown.
        sprite.color = Color::srgb(1.0f, 0.74f, 0.36f, 1.0f);
        sprite.custom_size = engine::Vec2{light.size, light.size};
        world.spawn_with(light::Lantern{LIGHT_COLOR, true}, light::Halo{light.alpha, true}, std::move(sprite),
                         Transform::from_xyz(light.x, light.y, z::HALO));
    }
}

}  // namespace

// The canvas is taken by value and moved into the image, so callers can pass a fresh picture
// without a copy.
engine::Entity spawn_painted_sprite(engine::World& world, art::Canvas canvas, float x, float y, float z) {
    Sprite sprite;
    sprite.image = art::canvas_image(std::move(canvas), world.resource_mut<engine::platform::Images>());
    sprite.anchor = engine::platform::ANCHOR_BOTTOM_LEFT;
    return world.spawn_with(std::move(sprite), Transform::from_xyz(x, y, z));
}

void spawn_scenery(engine::World& world) {
    spawn_painted_sprite(world, headframe_picture(), -48.0f, -3.0f, z::HEADFRAME);
    // The eight wheel frames become one strip, from which animate_wheel shows one frame at a time.
    const engine::Entity wheel = spawn_painted_sprite(world, art::hstack(art::works::paint_wheel()), 12.0f, 145.0f, z::WHEEL);
    world.insert(wheel, Wheel{});
    // The cabin's windows have their middles at columns 46 and 128 of the picture, and 172 + 46 =
    // 218 and 172 + 128 = 300 are the x of their entries in LIGHTS. Moving the cabin means moving
    // those too.
    spawn_painted_sprite(world, cabin_picture(), 172.0f, -4.0f, z::CABIN);
    // A miner unloading at the store walks between the shed's back wall and its front.
    spawn_painted_sprite(world, art::works::paint_shed(0), -398.0f, -4.0f, z::CABIN);
    // Must have the same x and y as the back wall so that the two pictures line up; only z
    // differs.
    spawn_painted_sprite(world, art::works::paint_shed(1), -398.0f, -4.0f, z::SHED_FRONT);
    spawn_props(world);
    spawn_heaps(world);
    spawn_lights(world);
}

}  // namespace korvalde::view::scenery
