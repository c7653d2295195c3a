/*
 * Checks the pictures painted for the scenery, pixel by pixel where a detail matters. One group
 * runs a frame of a scene, which leaves the finished images in the GlowArt and SceneryArt
 * resources, and reads their bytes back through the image store. The other group calls the
 * painters of the stump, headframe and cabin directly and looks at the canvas. Plant images are
 * compared with the painters' own output passed through the same conversion, so they test order
 * and wiring, while the fixed numbers elsewhere pin the painting itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/images.hpp"
#include "game/korvalde/art/nature/plants.hpp"
#include "game/korvalde/art/sway.hpp"
#include "game/korvalde/view/scenery/glow_art.hpp"
#include "game/korvalde/view/scenery/scenery_art.hpp"
#include "game/korvalde/view/scenery/surface_pictures.hpp"
#include "game/tests/view/view_fixture.hpp"

namespace {

using korvalde::view::scenery::GlowArt;
using korvalde::view::scenery::SceneryArt;
namespace art = korvalde::art;

// Returns a copy of the pixel data, four bytes per pixel. The handle must belong to this world, as
// the lookup result is used without a null check.
std::vector<std::uint8_t> bytes_of(engine::World& world, const engine::platform::ImageHandle& h) {
    return world.resource<engine::platform::Images>().get(h)->bytes;
}

TEST(SceneryArt, GlowFallsOffFromTheCentreToTransparentEdges) {
    view_test::SceneWorld scene;
    scene.frame();
    auto& w = scene.world();
    const auto& glow = w.resource<GlowArt>().glow;
    const auto* image = w.resource<engine::platform::Images>().get(glow);
    ASSERT_EQ(image->width, 128u);
    ASSERT_EQ(image->height, 128u);
    // The width is even, so the centre lies between pixels 63 and 64 and both must have the same
    // alpha. Pixel 31 is about halfway to the edge; a straight ramp would give about 125 there, so
    // 46 pins the steeper curve.
    EXPECT_EQ(view_test::pixel(w, glow, 63, 63)[3], 248);
    EXPECT_EQ(view_test::pixel(w, glow, 64, 63)[3], 248);
    EXPECT_EQ(view_test::pixel(w, glow, 31, 63)[3], 46);
    // Walks all four borders at once. Any alpha left there would show the square outline of the
    // sprite around the glow.
    for (std::uint32_t i = 0; i < 128; ++i) {
        for (const auto& [x, y] : {std::pair{i, 0u}, {i, 127u}, {0u, i}, {127u, i}})
            ASSERT_EQ(view_test::pixel(w, glow, x, y)[3], 0) << x << "," << y;
    }
    const std::uint8_t* centre = view_test::pixel(w, glow, 63, 63);
    // The bytes are copied into vectors because comparing the pointer would compare addresses.
    EXPECT_EQ((std::vector<std::uint8_t>{centre[0], centre[1], centre[2]}), (std::vector<std::uint8_t>{255, 255, 255}));
}

TEST(SceneryArt, PuffHasItsCoreAndAFringeOfAlpha110) {
    view_test::SceneWorld scene;
    scene.frame();
    auto& w = scene.world();
    const auto bytes = bytes_of(w, w.resource<GlowArt>().puff);
    ASSERT_EQ(bytes.size(), 16u * 16u * 4u);
    int core = 0, fringe = 0;
    // Starts at byte 3 and steps by 4, so it visits only the alpha values.
    for (std::size_t i = 3; i < bytes.size(); i += 4) {
        EXPECT_TRUE(bytes[i] == 0 || bytes[i] == 110 || bytes[i] == 200) << int(bytes[i]);
        core += bytes[i] == 200;
        fringe += bytes[i] == 110;
    }
    // The loop above would also pass on a fully transparent image; these two counts rule that out.
    EXPECT_GT(core, 0);
    EXPECT_GT(fringe, 0);
}

TEST(SceneryArt, PlantListsHoldTheVariantsInOrder) {
    view_test::SceneWorld scene;
    scene.frame();
    auto& w = scene.world();
    const auto& scenery = w.resource<SceneryArt>();
    // Nine trees are five conifers followed by four broadleaf trees, so a broadleaf variant is the
    // entry minus 5: entry 8 is variant 3. The sizes are asserted first because the entries are
    // indexed below.
    ASSERT_EQ(scenery.trees.size(), 9u);
    ASSERT_EQ(scenery.bushes.size(), 4u);
    ASSERT_EQ(scenery.grass.size(), 9u);
    // Entries are the painters' variant numbers (which add their own seed base), so
    // entry 4 is the last conifer and entry 5 the first broadleaf tree.
    const auto strip = [](const art::Canvas& c, float sway) { return art::canvas_image(art::sway_strip(c, sway)).bytes; };
    EXPECT_EQ(bytes_of(w, scenery.trees[4].full), strip(art::nature::conifer_picture(4), art::nature::TREE_SWAY));
    EXPECT_EQ(bytes_of(w, scenery.trees[5].full), strip(art::nature::broadleaf_picture(0), art::nature::TREE_SWAY));
    EXPECT_EQ(bytes_of(w, scenery.trees[8].full), strip(art::nature::broadleaf_picture(3), art::nature::TREE_SWAY));
    EXPECT_EQ(bytes_of(w, scenery.bushes[3].full), strip(art::nature::bush_picture(3), art::nature::BUSH_SWAY));
    EXPECT_EQ(bytes_of(w, scenery.grass[8].full), strip(art::nature::grass_picture(8), art::nature::GRASS_SWAY));
    // Conifers and broadleaf trees come from different painters but must share one frame size.
    for (const auto& tree : scenery.trees) EXPECT_EQ(tree.frame_size, (engine::Vec2{128.0f, 192.0f}));
    EXPECT_EQ(scenery.bushes[0].frame_size, (engine::Vec2{48.0f, 32.0f}));
    EXPECT_EQ(scenery.grass[0].frame_size, (engine::Vec2{32.0f, 24.0f}));
    const auto* stump = w.resource<engine::platform::Images>().get(scenery.stump);
    EXPECT_EQ(stump->width, 24u);
    EXPECT_EQ(stump->height, 16u);
}

// The worlds are built with different numbers, so equal bytes show that the art does not depend on
// them. The trees are compared in their quarter version here, which the test of the lists does not
// touch.
TEST(SceneryArt, TwoRunsPaintTheSameImages) {
    view_test::SceneWorld a(1), b(987654321);
    a.frame();
    b.frame();
    const auto& sa = a.world().resource<SceneryArt>();
    const auto& sb = b.world().resource<SceneryArt>();
    for (std::size_t i = 0; i < sa.trees.size(); ++i)
        EXPECT_EQ(bytes_of(a.world(), sa.trees[i].quarter), bytes_of(b.world(), sb.trees[i].quarter)) << i;
    EXPECT_EQ(bytes_of(a.world(), sa.stump), bytes_of(b.world(), sb.stump));
    EXPECT_EQ(bytes_of(a.world(), a.world().resource<GlowArt>().glow),
              bytes_of(b.world(), b.world().resource<GlowArt>().glow));
}

TEST(SurfacePictures, StumpRingsAndCutFace) {
    const art::Canvas stump = korvalde::view::scenery::stump_picture();
    ASSERT_EQ(stump.width, 24);
    ASSERT_EQ(stump.height, 16);
    const art::Ramp& wood = art::RAMPS[art::row::WOOD];
    // Two neighbouring rows are sampled over the same four columns. Both darken to the right and
    // row 5 is darker than row 4, so a ring pattern shifted by one pixel would not match.
    struct {
        std::int32_t x, y;
        std::uint32_t rgb;
    } rings[] = {{10, 4, 0xbc9259}, {11, 4, 0x966b42}, {12, 4, 0x966b42}, {13, 4, 0x734d32},
                 {10, 5, 0x734d32}, {11, 5, 0x734d32}, {12, 5, 0x523527}, {13, 5, 0x523527}};
    for (const auto& r : rings)
        EXPECT_EQ(art::get_pixel(stump, r.x, r.y), art::hex(r.rgb).word() | art::ALPHA_MASK) << r.x << "," << r.y;
    // The face is lit from the upper left: at (10, 3) l = -0.625, m = -0.288, so entry 5.
    EXPECT_EQ(art::get_pixel(stump, 10, 3), wood[5].word() | art::ALPHA_MASK);
    // The trunk reaches the bottom row; the corners stay empty.
    EXPECT_TRUE(art::is_solid(art::get_pixel(stump, 12, 15)));
    EXPECT_TRUE(art::is_empty(art::get_pixel(stump, 0, 0)));
    EXPECT_TRUE(art::is_empty(art::get_pixel(stump, 23, 0)));
}

TEST(SurfacePictures, HeadframeRopesAndCabinSize) {
    const art::Canvas frame = korvalde::view::scenery::headframe_picture();
    ASSERT_EQ(frame.width, 160);
    ASSERT_EQ(frame.height, 208);
    // The alpha bits are added by hand because a canvas pixel holds them along with the colour,
    // while hex() is given only the colour.
    const std::uint32_t light = art::hex(0x8d979e).word() | art::ALPHA_MASK;
    const std::uint32_t dark = art::hex(0x3f4653).word() | art::ALPHA_MASK;
    // The ropes' strands run in opposite phase at x 72 and 88 (world x 24 and 40).
    for (const std::int32_t y : {99, 100, 101, 170}) {
        // The twist repeats every three rows, and the right rope is one row behind the left. Row
        // 99 is light on the left only, row 100 on the right only, and row 101 is dark on both.
        // Row 170 leaves remainder 2 as well, which shows that the pattern keeps its phase further
        // down.
        EXPECT_EQ(art::get_pixel(frame, 72, y), y % 3 == 0 ? light : dark) << y;
        EXPECT_EQ(art::get_pixel(frame, 88, y), y % 3 == 1 ? light : dark) << y;
    }
    // Single pixels pin small details that a check of the canvas size alone would miss.
    const art::Canvas cabin = korvalde::view::scenery::cabin_picture();
    EXPECT_EQ(cabin.width, 168);
    EXPECT_EQ(cabin.height, 136);
    // The door handle and the chimney cap's dark underside.
    EXPECT_EQ(art::get_pixel(cabin, 94, 106), art::hex(0xf8b84a).word() | art::ALPHA_MASK);
    EXPECT_EQ(art::get_pixel(cabin, 120, 12), art::hex(0x23232e).word() | art::ALPHA_MASK);
}

}  // namespace
