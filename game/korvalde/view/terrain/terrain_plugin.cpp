#include "game/korvalde/view/terrain/terrain_plugin.hpp"

namespace korvalde::view::terrain {

void TerrainPlugin::build(engine::App&) {}

}  // namespace korvalde::view::terrain
