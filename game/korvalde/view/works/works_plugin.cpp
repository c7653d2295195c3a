#include "game/korvalde/view/works/works_plugin.hpp"

namespace korvalde::view::works {

void WorksPlugin::build(engine::App&) {}

}  // namespace korvalde::view::works
