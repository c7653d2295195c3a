#pragma once
// Update, after the camera has moved: the sky quad covers the view, the material follows the
// hour while some sky can be on screen, and the hill rows and clouds move with parallax.
namespace engine {
class World;
}

namespace korvalde::view::sky {

// Below this view top (world y) no sky can show: the quad and the rows hide and the uniform rests.
inline constexpr float UNDERGROUND_TOP = -120.0f;

void update_sky(engine::World& world);

}  // namespace korvalde::view::sky
