#pragma once
// Update, after the camera and the miners have moved: keeps the overlay over the view and,
// about 30 times a second of real time or at once when the view leaves the covered area
// or another world is loaded, rebuilds the light grid and writes it into the light map.
namespace engine {
class World;
}

namespace korvalde::view::light {

struct LightGrid;

// The system body; `grid` is its state between frames. Does nothing unless there is
// exactly one Overlay.
void update_light_grid(engine::World& world, LightGrid& grid);

}  // namespace korvalde::view::light
