// The view's plugin tree, its system order and the draw-order table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/korvalde/view/camera/camera_rig.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/korvalde/view/daylight.hpp"
#include "game/korvalde/view/draw_order.hpp"
#include "game/korvalde/view/ordering.hpp"
#include "game/korvalde/view/plugin.hpp"
#include "game/korvalde/view/power/hidden.hpp"
#include "game/korvalde/view/terrain/chunk_views.hpp"
#include "game/tests/view/view_app.hpp"

namespace {

namespace z = korvalde::view::z;

// Finds a system's position in a schedule's run order. EXPECT_NE does not stop the test, so a
// missing name still returns order.size(). As the right-hand side of an EXPECT_LT that value would
// pass, which leaves EXPECT_NE as the check that reports the absence.
std::ptrdiff_t at(const std::vector<std::string>& order, const std::string& name) {
    const auto it = std::find(order.begin(), order.end(), name);
    EXPECT_NE(it, order.end()) << name;
    return it - order.begin();
}

TEST(ViewPlugin, PluginsResourcesAndSystemOrder) {
    view_test::ViewApp game;
    game.add<korvalde::view::ViewPlugin>();
    // The test itself adds only ViewPlugin, yet the nine other plugins must be registered as well.
    // They are looked up by these strings, so the spelling here has to match the registered names
    // exactly.
    for (const char* name :
         {"korvalde::view::ViewPlugin", "korvalde::view::camera::CameraPlugin", "korvalde::view::terrain::TerrainPlugin",
          "korvalde::view::scenery::SceneryPlugin", "korvalde::view::works::WorksPlugin",
          "korvalde::view::sky::SkyPlugin", "korvalde::view::actors::ActorsPlugin", "korvalde::view::fx::FxPlugin",
          "korvalde::view::light::LightPlugin", "korvalde::view::power::PowerPlugin"})
        EXPECT_TRUE(game.app->has_plugin(name)) << name;
    auto& w = game.world();
    EXPECT_TRUE(w.has_resource<korvalde::view::Daylight>());
    EXPECT_TRUE(w.has_resource<korvalde::view::CameraRig>());
    EXPECT_TRUE(w.has_resource<korvalde::view::camera::ViewArea>());
    EXPECT_TRUE(w.has_resource<korvalde::view::terrain::ChunkViews>());
    EXPECT_TRUE(w.has_resource<korvalde::view::terrain::TerrainArt>());
    EXPECT_TRUE(w.has_resource<korvalde::view::power::Hidden>());

    const auto pre = w.schedule(engine::PreUpdate).order();
    // Only presence is checked, so update_daylight may sit anywhere in PreUpdate.
    EXPECT_NE(std::find(pre.begin(), pre.end(), "update_daylight"), pre.end());
    const auto update = w.schedule(engine::Update).order();
    // Listed in the order in which they must run. Other systems may run in between, since only
    // relative positions are compared.
    const std::vector<std::string> chain{"camera_control", "update_view_area", "reset_chunks",
                                         "stream_chunks", "finish_chunk_paint", "repaint_edited_chunks"};
    // Comparing the five neighbouring pairs is enough to fix the order of all six names. The name
    // printed on failure is the later one of the pair.
    for (std::size_t i = 1; i < chain.size(); ++i) EXPECT_LT(at(update, chain[i - 1]), at(update, chain[i])) << chain[i];
    // Miners are placed after the view area is updated, but this test sets no order between them
    // and the chunk systems.
    EXPECT_LT(at(update, "update_view_area"), at(update, std::string(korvalde::view::PLACE_MINERS)));
    EXPECT_LT(at(update, "window_hidden"), at(update, "frame_pacing"));
}

TEST(DrawOrder, BackToFront) {
    // Listed from the farthest layer to the nearest. CLOUD plus eight steps and HILLS plus 3 stand
    // for the near end of a spread-out layer, which must not reach the next one.
    const float layers[] = {z::SKY,        z::CLOUD,     z::CLOUD + 8 * z::CLOUD_STEP, z::HILLS, z::HILLS + 3.0f,
                            z::BACKGROUND_TREE, z::TREE, z::STUMP, z::BUSH, z::GRASS_BEHIND, z::BUILDING,
                            z::HEADFRAME,  z::PROPS,     z::WHEEL,     z::HEAP_BACK, z::HEAP_FRONT, z::TERRAIN,
                            z::DRILL,      z::LADDER,    z::MINER,     z::SHED_FRONT, z::GRASS_FRONT, z::PUFF,
                            z::DOT,        z::LIGHT_OVERLAY, z::BUILD_GHOST, z::HALO};
    // The comparison is strict, so two neighbours with equal depth fail too. The printed index is
    // that of the nearer layer.
    for (std::size_t i = 1; i < std::size(layers); ++i) EXPECT_LT(layers[i - 1], layers[i]) << i;
    // CABIN shares its depth with BUILDING, so it is checked here; in the strictly rising list it
    // would fail.
    EXPECT_EQ(z::CABIN, z::BUILDING);
    // With the list strictly rising, this makes each layer listed before TERRAIN negative and each
    // one after it positive.
    EXPECT_EQ(z::TERRAIN, 0.0f);
    // Miner 3 stands in front of miner 2 and behind the grass in front of the miners.
    EXPECT_FLOAT_EQ(z::miner(3), 5.03f);
    EXPECT_LT(z::miner(2), z::miner(3));
    EXPECT_LT(z::miner(3), z::GRASS_FRONT);
    // The eight pile icons stay below the store heaps.
    EXPECT_LT(z::PILE_ICON + 7 * z::PILE_ICON_STEP, z::HEAP_BACK);
}

}  // namespace
