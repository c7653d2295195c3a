#include "game/korvalde/view/fx/fx_plugin.hpp"

namespace korvalde::view::fx {

void FxPlugin::build(engine::App&) {}

}  // namespace korvalde::view::fx
