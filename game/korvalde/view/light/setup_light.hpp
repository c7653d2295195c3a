#pragma once
// Startup: the light map, the light material and the overlay quad that carries them.
namespace engine {
class World;
}

namespace korvalde::view::light {

// The 208 x 128 linear, filtered light map, all (0, 0, 0, 255); a LightMaterial on it;
// the Overlay quad at the overlay's z.
void setup_light(engine::World& world);

}  // namespace korvalde::view::light
