#include "game/korvalde/view/actors/actors_plugin.hpp"

#include <string>

#include "game/korvalde/view/ordering.hpp"

namespace korvalde::view::actors {

void ActorsPlugin::build(engine::App& app) {
    // The miners' sprites are not drawn yet; the anchor already orders the layers after it.
    app.add_systems(engine::Update, engine::system(std::string(PLACE_MINERS), [](engine::World&) {})
                                        .after(CAMERA_MOVED));
}

}  // namespace korvalde::view::actors
