#include "game/korvalde/view/scenery/scenery_plugin.hpp"

namespace korvalde::view::scenery {

void SceneryPlugin::build(engine::App&) {}

}  // namespace korvalde::view::scenery
