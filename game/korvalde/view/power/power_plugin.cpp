#include "game/korvalde/view/power/power_plugin.hpp"

namespace korvalde::view::power {

void PowerPlugin::build(engine::App&) {}

}  // namespace korvalde::view::power
