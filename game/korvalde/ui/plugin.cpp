#include "game/korvalde/ui/plugin.hpp"

#include <cmath>

namespace korvalde::ui {

void apply_speed(engine::World& world) {
    if (!world.resource_changed<Pace>()) return;
    const float speed = world.resource<Pace>().speed;
    if (!std::isfinite(speed) || speed < 0.0f) engine::fail("game speed must be finite and not negative");
    auto& time = world.resource_mut<engine::VirtualTime>();
    if (speed == 0.0f) {
        time.paused = true;  // the relative speed stays for the unpause
        return;
    }
    time.paused = false;
    time.relative_speed = speed;
}

void UiPlugin::build(engine::App& app) {
    app.insert_resource(Pace{});
    app.add_systems(engine::Update, engine::system("apply_speed", apply_speed));
}

}  // namespace korvalde::ui
