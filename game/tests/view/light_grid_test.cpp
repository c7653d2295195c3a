// The light grid: its extent, the tiles' own light, splats, the spread and the encoding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "game/korvalde/art/ramps.hpp"
#include "game/korvalde/view/light/flicker.hpp"
#include "game/korvalde/view/light/light_grid.hpp"
#include "game/tests/view/sky_light_world.hpp"

namespace korvalde::view::light {
namespace {

using mine_sim::world::Marker;
using mine_sim::world::Tile;

constexpr float SPLAT_HALFWAY = 0.61557221f;  // 0.25 ^ 0.35

// A w x h grid at tile (0, 0) with no light, passing `pass` everywhere.
LightGrid dark_grid(std::int32_t w, std::int32_t h, float pass) {
    LightGrid g;
    g.width = w;
    g.height = h;
    g.cells.assign(static_cast<std::size_t>(w * h), Rgb{});
    g.transmission.assign(static_cast<std::size_t>(w * h), pass);
    return g;
}

float red(const LightGrid& g, std::int32_t x, std::int32_t y) { return g.cells[g.index(x, y)][0]; }

TEST(LightGridExtent, TheViewsTilesAndTwelveMoreCutToTheMap) {
    struct Case {
        engine::Rect view;
        GridExtent expected;
    };
    constexpr std::int32_t LOW = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t HIGH = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        // Two tiles of view: columns and rows 0..2 grown by 12 (y up, rows down).
        {{{0.0f, -64.0f}, {64.0f, 0.0f}}, {-12, -12, 27, 27}},
        // The game's 1440 x 860 view at zoom 1 above the mine.
        {{{-720.0f, -10.0f}, {720.0f, 850.0f}}, {-35, -39, 70, 52}},
        // Wider than 184 tiles or taller than 104: cut at the right and the bottom.
        {{{0.0f, -8000.0f}, {8000.0f, 0.0f}}, {-12, -12, 208, 128}},
        // Views past the 32-bit tile range saturate instead of wrapping.
        {{{-3.0e38f, -10.0f}, {0.0f, 10.0f}}, {LOW, -13, 208, 26}},
        {{{0.0f, 3.0e38f}, {3.0e38f, 3.0e38f}}, {-12, LOW, 208, 13}},
        {{{3.0e38f, 0.0f}, {3.0e38f, 1.0f}}, {HIGH - 12, -13, 13, 26}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.view.min.x);
        EXPECT_EQ(grid_extent(k.view), k.expected);
    }
}

TEST(LightSplat, WeightsAtATileCentreAndHalfway) {
    LightGrid g = dark_grid(4, 4, PASS_SOLID);
    // Exactly at the centre of cell (1, 2): weight 1 there, 0 around it.
    splat_light(g, 1.5f, 2.5f, {1.0f, 0.5f, 0.25f});
    for (std::int32_t y = 0; y < 4; ++y)
        for (std::int32_t x = 0; x < 4; ++x) EXPECT_EQ(red(g, x, y), x == 1 && y == 2 ? 1.0f : 0.0f) << x << y;
    EXPECT_EQ(g.cells[g.index(1, 2)], (Rgb{1.0f, 0.5f, 0.25f}));

    // Halfway between four centres: 0.25 flattened to about 0.616 in all four.
    LightGrid h = dark_grid(4, 4, PASS_SOLID);
    splat_light(h, 2.0f, 2.0f, {1.0f, 1.0f, 1.0f});
    for (const auto& [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}, {2, 2}}) EXPECT_NEAR(red(h, x, y), SPLAT_HALFWAY, 1e-6f);
    EXPECT_EQ(red(h, 0, 0), 0.0f);
    // Lights combine by maximum, never by sum.
    splat_light(h, 2.0f, 2.0f, {0.5f, 0.5f, 0.5f});
    EXPECT_NEAR(red(h, 1, 1), SPLAT_HALFWAY, 1e-6f);
}

TEST(LightSplat, PointsOutsideTheGridLightOnlyTheCellsInside) {
    LightGrid g = dark_grid(4, 4, PASS_SOLID);
    g.x0 = 10;
    g.y0 = 20;
    splat_light(g, 10.0f, 22.0f, {1.0f, 1.0f, 1.0f});  // halfway from column 9 (outside) to 10
    EXPECT_NEAR(red(g, 0, 1), SPLAT_HALFWAY, 1e-6f);
    EXPECT_NEAR(red(g, 0, 2), SPLAT_HALFWAY, 1e-6f);
    for (const float far : {-3.0e38f, 3.0e38f, std::numeric_limits<float>::quiet_NaN()}) splat_light(g, far, far, {9.0f, 9.0f, 9.0f});
    for (const Rgb& cell : g.cells) EXPECT_LE(cell[0], SPLAT_HALFWAY);
}

TEST(LightSpread, FadesPerTileBySolidOrOpenAndDiagonallyByTheRootTwoPower) {
    for (const float pass : {PASS_SOLID, PASS_OPEN}) {
        SCOPED_TRACE(pass);
        LightGrid g = dark_grid(9, 9, pass);
        splat_light(g, 4.5f, 4.5f, {1.0f, 1.0f, 1.0f});
        spread_light(g);
        EXPECT_EQ(red(g, 4, 4), 1.0f);
        // Every direction alike: 66 % (solid) or 89.5 % (open) per tile.
        for (const auto& [x, y] : {std::pair{5, 4}, {3, 4}, {4, 3}, {4, 5}}) EXPECT_FLOAT_EQ(red(g, x, y), pass);
        EXPECT_FLOAT_EQ(red(g, 7, 4), pass * pass * pass);
        EXPECT_FLOAT_EQ(red(g, 5, 5), std::pow(pass, 1.41421f));
        EXPECT_FLOAT_EQ(red(g, 0, 0), std::pow(pass, 4.0f * 1.41421f));
    }
    // Light goes around corners within the two repetitions: up a column, back left along
    // a row, then down again, cutting each corner by a diagonal step.
    LightGrid u = dark_grid(5, 5, 0.0f);
    for (const auto& [x, y] : {std::pair{4, 4}, {4, 3}, {4, 2}, {4, 1}, {4, 0}, {3, 0}, {2, 0}, {1, 0}, {0, 0},
                               {0, 1}, {0, 2}, {0, 3}, {0, 4}})
        u.transmission[u.index(x, y)] = 0.5f;
    splat_light(u, 4.5f, 4.5f, {1.0f, 1.0f, 1.0f});
    spread_light(u);
    EXPECT_NEAR(red(u, 0, 4), std::pow(0.5f, 8.0f) * std::pow(0.5f, 2.0f * 1.41421f), 1e-9f);
}

TEST(LightTiles, EachTileGivesItsOwnLightAndTransmission) {
    mine_sim::world::Terrain terrain = mine_sim::world::new_terrain(99);
    view_test::fill_chunks(terrain, 0, 0, 15, 79, view_test::SOLID);
    const Tile sky{true, true, false, 0, Marker::None, 0};
    const Tile amethyst{false, false, false, 2, Marker::None, mine_sim::world::ORE_AMETHYST};
    const Tile coal{false, false, false, 2, Marker::None, mine_sim::world::ORE_COAL};
    const Tile lamp{true, false, true, 1, Marker::Lamp, 0};
    const Tile cave{true, false, false, 1, Marker::None, 0};
    // Cave tiles whose seeded hash makes a crystal (deep) and glowing moss, over solid rock.
    const std::uint64_t seed = terrain.seed ^ 0xdecaf005ull;
    std::int32_t crystal_y = 63, moss_y = 20;
    while (art::hash01(seed, 3, static_cast<std::uint32_t>(crystal_y)) >= 0.16f) ++crystal_y;
    while (art::hash01(seed, 4, static_cast<std::uint32_t>(moss_y)) >= 0.26f) moss_y += 2;
    ASSERT_LT(crystal_y, 79);
    ASSERT_LT(moss_y, 62);
    view_test::put_tile(terrain, 0, 1, sky);
    view_test::put_tile(terrain, 1, 1, amethyst);
    view_test::put_tile(terrain, 2, 1, coal);
    view_test::put_tile(terrain, 3, 1, lamp);
    view_test::put_tile(terrain, 4, 1, view_test::GALLERY);
    view_test::put_tile(terrain, 3, crystal_y, cave);
    view_test::put_tile(terrain, 4, moss_y, cave);
    view_test::put_tile(terrain, 5, moss_y, cave);  // open below: no glow
    view_test::put_tile(terrain, 5, moss_y + 1, cave);

    const float t = 2.5f;
    const Rgb ambient{0.8f, 0.7f, 0.6f};
    LightGrid g;
    fill_tiles(g, {0, 0, 16, 80}, terrain, ambient, t);
    ASSERT_EQ(g.cells.size(), 16u * 80u);
    const auto cell = [&](std::int32_t x, std::int32_t y) { return g.cells[g.index(x, y)]; };
    const auto pass = [&](std::int32_t x, std::int32_t y) { return g.transmission[g.index(x, y)]; };
    EXPECT_EQ(cell(0, 1), ambient);
    EXPECT_EQ(pass(0, 1), PASS_SKY);
    EXPECT_EQ(cell(1, 1), (Rgb{0.05f, 0.015f, 0.09f}));
    EXPECT_EQ(pass(1, 1), PASS_SOLID);
    EXPECT_EQ(cell(2, 1), (Rgb{}));
    const float f = flicker(7.0f * 3.0f + 1.0f, t);
    EXPECT_EQ(cell(3, 1), (Rgb{1.5f * f, 0.92f * f, 0.42f * f}));
    EXPECT_EQ(pass(3, 1), PASS_OPEN);
    EXPECT_EQ(cell(4, 1), (Rgb{}));
    EXPECT_EQ(pass(4, 1), PASS_OPEN);
    EXPECT_EQ(cell(3, crystal_y), (Rgb{0.26f, 0.1f, 0.42f}));
    const float g_moss = 0.85f + 0.15f * std::sin(3.0f * 4.0f + static_cast<float>(moss_y) + 0.9f * t);
    EXPECT_NEAR(cell(4, moss_y)[1], 0.46f * g_moss, 1e-6f);
    EXPECT_EQ(cell(5, moss_y), (Rgb{}));
    EXPECT_EQ(pass(5, moss_y), PASS_OPEN);
}

TEST(LightEncoding, SquareRootOfLightAndFloorTruncated) {
    // No light at all still shows the floor: 26, 29, 37.
    EXPECT_EQ(encode_light(0.0f, LIGHT_FLOOR[0]), 26);
    EXPECT_EQ(encode_light(0.0f, LIGHT_FLOOR[1]), 29);
    EXPECT_EQ(encode_light(0.0f, LIGHT_FLOOR[2]), 37);
    EXPECT_EQ(encode_light(0.25f - 0.011f, 0.011f), 127);
    EXPECT_EQ(encode_light(1.0f, 0.011f), 255);
    EXPECT_EQ(encode_light(40.0f, 0.022f), 255);  // clipped at 1
}

TEST(MinerLight, OneSplatOnTheLadderTwoWhenWalking) {
    mine_sim::miner::Body body;
    body.x = 2.0f;
    body.y = 4.0f;
    body.lift = 0.5f;
    body.facing = -1.0f;
    const mine_sim::miner::Previous previous{0.0f, 0.0f};
    const float t = 10.0f;
    const float f = flicker(2.0f, 0.4f * t);  // on the body's x and 0.4 of real time
    const Rgb lantern{1.22f * f, 1.02f * f, 0.72f * f};

    const MinerLight walking = miner_light(body, previous, 0.5f, t);
    ASSERT_EQ(walking.count, 2u);
    // Halfway between the ticks: (1, 2), the lantern 1.15 above the raised feet...
    EXPECT_EQ(walking.splats[0], (Splat{1.0f, 2.0f - 0.5f - 1.15f, lantern}));
    // ...and its light thrown 1.3 tiles ahead, to the left.
    const Rgb ahead{0.95f * f * 1.22f, 0.95f * f * 1.02f, 0.95f * f * 0.72f};
    EXPECT_FLOAT_EQ(walking.splats[1].x, -0.3f);
    EXPECT_FLOAT_EQ(walking.splats[1].y, 0.5f);
    for (std::size_t c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(walking.splats[1].color[c], ahead[c]);

    body.climbing = true;
    const MinerLight climbing = miner_light(body, previous, 0.5f, t);
    ASSERT_EQ(climbing.count, 1u);
    EXPECT_EQ(climbing.splats[0], walking.splats[0]);
}

TEST(LanternLight, NightOnlyLanternsLightOnlyAtNight) {
    const Lantern post{{1.0f, 0.8f, 0.5f}, true};
    const Lantern always{{1.0f, 0.8f, 0.5f}, false};
    const engine::Vec2 at{80.0f, -48.0f};  // tile (2.5, 1.5)
    const float t = 3.0f;
    const float f = flicker(80.0f, t);
    EXPECT_EQ(lantern_light(post, at, 0.0f, t).color, (Rgb{}));
    EXPECT_EQ(lantern_light(post, at, 1.0f, t), (Splat{2.5f, 1.5f, {f, 0.8f * f, 0.5f * f}}));
    EXPECT_EQ(lantern_light(always, at, 0.0f, t), lantern_light(post, at, 1.0f, t));
}

}  // namespace
}  // namespace korvalde::view::light
