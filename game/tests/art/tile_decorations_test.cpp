/*
 * Checks what paint_decoration draws over a single tile: cave pieces, floor pebbles, shaft ladders
 * and mine furnishings. Each test builds a Scene, a window of rock with a fixed seed, changes a
 * tile or its neighbour, and paints that tile onto an empty canvas of 32 by 32 pixels. Neighbours
 * have to be set before painting, because the tiles above and below decide some of the pictures.
 * Results are compared with golden pictures, single pixels, or a second scene that differs in one
 * respect.
 */
#include <gtest/gtest.h>

#include "game/korvalde/art/terrain/decorations.hpp"
#include "game/korvalde/art/terrain/strata.hpp"
#include "game/tests/art/golden.hpp"
#include "game/tests/art/pixel_checks.hpp"
#include "game/tests/art/terrain_fixtures.hpp"

namespace korvalde::art::terrain {
namespace {

using testing::solid;
using mine_sim::world::Marker;

// A context of chunk (0, 0) whose window is rock, with one tile set by the test.
struct Scene {
    ChunkContext ctx;
    Scene() {
        ctx.seed = 0xabcdef0123456789ull;
        ctx.tiles.fill(rock_tile(2));
    }
    // The window is 20 tiles wide and begins two tiles left of and above the chunk's origin. With
    // the origin at 0, tile (4, 6) has index (6 + 2) * 20 + (4 + 2) = 166. Keep ax within x0 - 2
    // to x0 + 17, or the index lands in another row.
    std::size_t index(std::int32_t ax, std::int32_t ay) const {
        return static_cast<std::size_t>((ay - ctx.y0 + 2) * 20 + (ax - ctx.x0 + 2));
    }
    // Both arrays are written, so a call without the last argument also resets the tile's
    // decoration to Bare.
    void set(std::int32_t ax, std::int32_t ay, const Tile& t, Decoration d = Decoration::Bare) {
        ctx.tiles[index(ax, ay)] = t;
        ctx.decorations[index(ax, ay)] = d;
    }
    Canvas paint(std::int32_t ax, std::int32_t ay) const {
        Canvas c(32, 32);
        paint_decoration(ctx, c, ctx.tiles[index(ax, ay)], ax, ay);
        return c;
    }
};

bool any_visible(const Canvas& c) {
    return std::any_of(c.pixels.begin(), c.pixels.end(), [](std::uint32_t w) { return is_visible(w); });
}

TEST(TileDecorations, StrandLengths) {
    Canvas none(16, 16);
    // A length of 0.9 is less than one row and paints nothing; the length of 1 below paints
    // exactly one.
    paint_strands(none, 8.0f, 0.0f, 0.9f, 1.0f, 3.0f, RAMPS[row::SLATE]);
    EXPECT_EQ(none, Canvas(16, 16));

    Canvas one(16, 16);
    paint_strands(one, 8.0f, 4.0f, 1.0f, 1.0f, 2.0f, RAMPS[row::SLATE]);
    for (std::int32_t y = 0; y < 16; ++y) {
        for (std::int32_t x = 0; x < 16; ++x) {
            const bool row = y == 4 && x >= 6 && x <= 10;
            // The shade falls from left to right: 0.54 at column 6, 0.34 at the centre column 8,
            // and 0.14 at column 10.
            const float v = static_cast<float>(x - 8) / 2.0f * -0.2f + 0.42f - 0.08f;
            EXPECT_EQ(get_pixel(one, x, y), row ? solid(ramp_shade(RAMPS[row::SLATE], v)) : 0u) << x << "," << y;
        }
    }
    // Standing spikes have their base on the row above y.
    Canvas up(16, 16);
    paint_strands(up, 8.0f, 16.0f, 6.0f, -1.0f, 2.0f, RAMPS[row::SLATE]);
    EXPECT_TRUE(is_solid(get_pixel(up, 8, 15)));
    // From y = 16 with length 6 and direction -1, the spike covers rows 15 up to 10, so row 9
    // stays empty.
    EXPECT_TRUE(is_solid(get_pixel(up, 8, 10)));
    EXPECT_EQ(get_pixel(up, 8, 9), 0u);
}

TEST(TileDecorations, EachCaveDecoration) {
    const Decoration kinds[] = {Decoration::Stalactites, Decoration::Stalagmites, Decoration::Mushrooms,
                                Decoration::Roots, Decoration::Crystals};
    const char* names[] = {"stalactites", "stalagmites", "mushrooms", "roots", "crystals"};
    for (std::size_t k = 0; k < 5; ++k) {
        Scene scene;
        scene.set(4, 6, cave_tile(3), kinds[k]);
        const Canvas c = scene.paint(4, 6);
        EXPECT_TRUE(any_visible(c)) << names[k];
        EXPECT_EQ(c, scene.paint(4, 6));  // a repaint gives the same pieces
        EXPECT_GOLDEN(std::string("terrain_decoration_") + names[k], c);
    }
    // A cave tile adds nothing by itself, so the pixels seen above come from the decoration.
    Scene bare;
    bare.set(4, 6, cave_tile(3), Decoration::Bare);
    EXPECT_FALSE(any_visible(bare.paint(4, 6)));
}

TEST(TileDecorations, PebblesOnlyOnDugFloors) {
    Scene scene;
    scene.set(3, 5, dug_tile(1));
    const Canvas floor = scene.paint(3, 5);
    EXPECT_TRUE(any_visible(floor));
    // Pebbles keep to the lowest eight rows, 24 to 31, next to the rock below.
    for (std::int32_t y = 0; y < 24; ++y) {
        for (std::int32_t x = 0; x < 32; ++x) EXPECT_EQ(get_pixel(floor, x, y), 0u);
    }
    EXPECT_GOLDEN("terrain_decoration_pebbles", floor);

    scene.set(3, 6, dug_tile(1));  // open below: no floor to lie on
    EXPECT_FALSE(any_visible(scene.paint(3, 5)));

    // A dug shaft tile gets the ladder and no pebbles.
    Scene shaft;
    // The tile below is rock, so this dug tile has a floor to lie on; equal pictures mean that the
    // shaft marker alone keeps the pebbles away.
    shaft.set(0, 5, dug_tile(1, Marker::Shaft));
    Scene undug;
    undug.set(0, 5, Tile{true, false, false, 1, Marker::Shaft, 0});
    EXPECT_EQ(shaft.paint(0, 5), undug.paint(0, 5));
}

TEST(TileDecorations, ShaftLandingsEveryThirdRow) {
    for (const std::int32_t ay : {0, 3, 4, 6, 9, 10}) {
        for (const std::int32_t ax : {0, 1}) {
            Scene scene;
            scene.set(ax, ay, dug_tile(1, Marker::Shaft));
            const Canvas c = scene.paint(ax, ay);
            // Rows 3, 6 and 9 get a landing. Row 0 is also divisible by 3 but has none.
            const bool landing = ay > 0 && ay % 3 == 0;
            EXPECT_EQ(get_pixel(c, 16, 0) == solid(RAMPS[row::WOOD][4]), landing) << ax << "," << ay;
            // Rungs toward the other shaft column, the rail in its own place.
            EXPECT_EQ(get_pixel(c, ax == 0 ? 28 : 3, 12), solid(RAMPS[row::WOOD][2]));
            EXPECT_TRUE(is_solid(get_pixel(c, ax == 0 ? 22 : 8, 20)));
            if (ay == 6) {
                EXPECT_GOLDEN("terrain_shaft_landing_" + std::to_string(ax), c);
            }
        }
    }
}

TEST(TileDecorations, FurnishingShapesDoNotDependOnTheSeed) {
    struct Case {
        const char* name;
        Marker marker;
        bool solid_above;
    };
    const Case cases[] = {{"deck", Marker::Gallery, false},
                          {"frame_upper", Marker::Post, true},
                          {"frame_lower", Marker::Post, false},
                          {"lamp", Marker::Lamp, true}};
    for (const Case& k : cases) {
        // Not dug, so no seeded pebbles join the furnishing.
        Scene a;
        a.set(7, 9, Tile{true, false, false, 1, k.marker, 0});
        // The tile above is rock unless it is dug here, which is how the same Post marker gives
        // the upper and the lower frame.
        if (!k.solid_above) a.set(7, 8, dug_tile(1));
        Scene b = a;
        b.ctx.seed = 99;
        const Canvas ca = a.paint(7, 9);
        const Canvas cb = b.paint(7, 9);
        // Only the covered pixels are compared, so the seed may still change their shades.
        for (std::size_t i = 0; i < ca.pixels.size(); ++i) {
            ASSERT_EQ(is_visible(ca.pixels[i]), is_visible(cb.pixels[i])) << k.name << " " << i;
        }
        EXPECT_GOLDEN(std::string("terrain_furnishing_") + k.name, ca);
    }
    Scene lamp;
    lamp.set(2, 4, dug_tile(1, Marker::Lamp));
    const Canvas c = lamp.paint(2, 4);
    EXPECT_EQ(get_pixel(c, 16, 13), solid(RAMPS[row::FIRE][5]));
    EXPECT_EQ(get_pixel(c, 16, 6), solid(RAMPS[row::STEEL][4]));
    EXPECT_EQ(get_pixel(c, 16, 5), solid(RAMPS[row::STEEL][2]));
    EXPECT_EQ(get_pixel(c, 16, 4), solid(RAMPS[row::STEEL][3]));
    // This pixel and (20, 17) lie four columns and four rows to either side of the fire pixel at
    // (16, 13).
    EXPECT_EQ(get_pixel(c, 12, 9), solid(RAMPS[row::STEEL][1]));
    EXPECT_EQ(get_pixel(c, 20, 17), solid(RAMPS[row::STEEL][2]));
}

TEST(TileDecorations, CaveDecorationUnderTheDeck) {
    Scene both;
    both.set(5, 5, Tile{true, false, false, 1, Marker::Gallery, 0}, Decoration::Stalactites);
    Scene deck_only = both;
    deck_only.ctx.decorations[deck_only.index(5, 5)] = Decoration::Bare;
    const Canvas c = both.paint(5, 5);
    const Canvas d = deck_only.paint(5, 5);
    EXPECT_NE(c, d);
    // The deck's rows 0 to 10 hide the stalactites, so the difference found above has to lie in
    // row 11 or lower.
    for (std::int32_t y = 0; y < 11; ++y) {
        for (std::int32_t x = 0; x < 32; ++x) EXPECT_EQ(get_pixel(c, x, y), get_pixel(d, x, y));
    }
}

}  // namespace
}  // namespace korvalde::art::terrain
