#include "game/korvalde/view/daylight.hpp"

#include "engine/core/world.hpp"

namespace korvalde::view {

void update_daylight(engine::World&) {}

}  // namespace korvalde::view
