#pragma once
// The breathing of every flame: lamp posts, building lanterns, gallery lamps and the
// miners' lanterns. The phase depends only on the light's x, so a halo and the pool of
// light at the same place flicker together.
namespace engine {
class World;
}

namespace korvalde::view::light {

// 0.94 + 0.04 sin(2.1 x + 7.3 t) + 0.03 sin(5.3 x + 12.7 t): between 0.87 and 1.01.
float flicker(float x, float t);

// Every Halo sprite's alpha = alpha x (night, when night-only) x flicker at its world x,
// on real time, so halos keep breathing while the game is paused.
void flicker_lanterns(engine::World& world);

}  // namespace korvalde::view::light
