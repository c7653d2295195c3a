// Where the sky and light systems sit in the view's schedules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/app.hpp"
#include "game/korvalde/view/actors/actors_plugin.hpp"
#include "game/korvalde/view/camera/camera_plugin.hpp"
#include "game/korvalde/view/light/light_plugin.hpp"
#include "game/korvalde/view/ordering.hpp"
#include "game/korvalde/view/plugin.hpp"
#include "game/korvalde/view/scenery/scenery_plugin.hpp"
#include "game/korvalde/view/works/works_plugin.hpp"

namespace korvalde::view {
namespace {

std::ptrdiff_t position(const std::vector<std::string>& order, std::string_view name) {
    const auto it = std::find(order.begin(), order.end(), name);
    EXPECT_NE(it, order.end()) << name;
    return it - order.begin();
}

TEST(SkyLightPlugins, RunAfterTheCameraAndTheMinersHaveMoved) {
    engine::App app;
    app.add_plugin<ViewPlugin>();
    auto& world = app.world();
    const std::vector<std::string> startup = world.schedule(engine::Startup).order();
    position(startup, "setup_sky");
    position(startup, "setup_light");
    const std::vector<std::string> update = world.schedule(engine::Update).order();
    EXPECT_GT(position(update, "update_light_grid"), position(update, PLACE_MINERS));
    position(update, "update_sky");
    position(update, "flicker_lanterns");
}

TEST(SkyLightPlugins, FlickerRunsAfterEveryHaloSpawnerWhateverThePluginOrder) {
    // The spawners make halos at alpha 1 (or move them): flickered before them, a new halo
    // would show at full alpha for a frame. Added before them, the flicker must still wait.
    engine::App app;
    app.add_plugin<camera::CameraPlugin>();
    app.add_plugin<light::LightPlugin>();
    app.add_plugin<actors::ActorsPlugin>();
    app.add_plugin<works::WorksPlugin>();
    app.add_plugin<scenery::SceneryPlugin>();
    const std::vector<std::string> update = app.world().schedule(engine::Update).order();
    const std::ptrdiff_t flicker = position(update, "flicker_lanterns");
    for (const std::string_view spawner : {PLACE_LAMP_HALOS, PLACE_MINERS, SYNC_BUILDING_SPRITES})
        EXPECT_GT(flicker, position(update, spawner)) << spawner;
}

}  // namespace
}  // namespace korvalde::view
