#include "game/korvalde/view/sky/sky_plugin.hpp"

namespace korvalde::view::sky {

void SkyPlugin::build(engine::App&) {}

}  // namespace korvalde::view::sky
