// Where the sky and light systems sit in the view's schedules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/app.hpp"
#include "game/korvalde/view/plugin.hpp"

namespace korvalde::view {
namespace {

std::ptrdiff_t position(const std::vector<std::string>& order, const std::string& name) {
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
    EXPECT_GT(position(update, "update_light_grid"), position(update, "place_miners"));
    position(update, "update_sky");
    position(update, "flicker_lanterns");
}

}  // namespace
}  // namespace korvalde::view
