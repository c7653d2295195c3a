#include "game/korvalde/view/light/light_plugin.hpp"

namespace korvalde::view::light {

void LightPlugin::build(engine::App&) {}

}  // namespace korvalde::view::light
