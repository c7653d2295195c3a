#pragma once
// Startup: the sky quad with its material, the four hill rows in six copies each and the
// nine clouds. update_sky places them every frame.
namespace engine {
class World;
}

namespace korvalde::view::sky {

void setup_sky(engine::World& world);

}  // namespace korvalde::view::sky
