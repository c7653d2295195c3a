#include "game/korvalde/view/actors/actors_plugin.hpp"

namespace korvalde::view::actors {

void ActorsPlugin::build(engine::App&) {}

}  // namespace korvalde::view::actors
