/*
 * Paints 512 x 512 pixel chunks, 16 x 16 tiles of 32 pixels each, and checks them pixel by pixel
 * or against golden hashes. Each test sets up a world, builds a context for one chunk from it and
 * then paints either the whole chunk or single tiles into a byte buffer. Edits to the world come
 * before the context that is meant to show them. The expected pixels of rock and ledges are worked
 * out again here from the pattern maps, so a change to the painter's shading rules must be made in
 * both places.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "game/korvalde/art/terrain/painter.hpp"
#include "game/korvalde/art/terrain/strata.hpp"
#include "game/tests/art/golden.hpp"
#include "game/tests/art/pixel_checks.hpp"
#include "game/tests/art/terrain_fixtures.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace korvalde::art::terrain {
namespace {

using mine_sim::world::Marker;
using testing::in_ramp;

Canvas as_canvas(const std::vector<std::uint8_t>& bytes) {
    Canvas c(512, 512);
    // Copies the bytes as they are, so the buffer must hold no more than 512 * 512 * 4 bytes or
    // the copy runs past the canvas.
    std::memcpy(c.pixels.data(), bytes.data(), bytes.size());
    return c;
}

std::uint32_t word_at(const std::vector<std::uint8_t>& bytes, std::int32_t x, std::int32_t y) {
    std::uint32_t w = 0;
    // Copying the four bytes avoids reading the byte buffer through a wider pointer type.
    // Coordinates are not checked and must lie within 0 to 511.
    std::memcpy(&w, bytes.data() + 4 * (512 * y + x), 4);
    return w;
}

// A surface world with a dug shaft, a gallery with its furnishing and a dug hollow.
SyntheticWorld mine_world() {
    SyntheticWorld w;
    // Rows count downward, so a negative value lifts the ground: at c = 16 it is 10 * -0.15 =
    // -1.5, a row and a half above row 0.
    w.ground = [](float c) { return c < 6.0f ? 0.0f : (c - 6.0f) * -0.15f; };
    for (std::int32_t y = 0; y < 14; ++y) {
        w.set(0, y, dug_tile(y < 4 ? 0 : 1, Marker::Shaft));
        w.set(1, y, dug_tile(y < 4 ? 0 : 1, Marker::Shaft));
    }
    // Rows 8 and 9 are the open gallery and row 7 is its roof. Setting the roof to rock replaces
    // any cave or ore the noise would put there, and the post in column 3 passes through it into
    // row 7.
    for (std::int32_t x = 2; x < 14; ++x) {
        w.set(x, 9, dug_tile(1, x == 9 ? Marker::Gallery : Marker::None));
        w.set(x, 8, dug_tile(1, x == 6 ? Marker::Lamp : (x == 3 ? Marker::Post : Marker::None)));
        w.set(x, 7, x == 3 ? dug_tile(1, Marker::Post) : rock_tile(1));
    }
    w.set(9, 10, cave_tile(1));  // the deck spans a gap
    return w;
}

class TerrainPainter : public ::testing::Test {
protected:
    // A reference to the one shared set, so a fresh fixture for each test does not build the
    // costly maps again.
    const TerrainPatterns& patterns = shared_patterns();
};

TEST_F(TerrainPainter, ChunkEqualsItsTilesAndTilesStayInTheirArea) {
    const SyntheticWorld world = mine_world();
    const ChunkContext ctx = chunk_context(world.query(), 0, 0);
    const std::vector<std::uint8_t> chunk = paint_chunk(ctx, patterns);
    ASSERT_EQ(chunk.size(), CHUNK_BYTES);

    // The filler lets a pixel that no tile painted show up as a difference from the chunk.
    std::vector<std::uint8_t> tiles(CHUNK_BYTES, 0xab);
    for (std::uint32_t ty = 0; ty < 16; ++ty) {
        for (std::uint32_t tx = 0; tx < 16; ++tx) paint_tile(ctx, patterns, tx, ty, tiles);
    }
    EXPECT_TRUE(tiles == chunk);

    std::vector<std::uint8_t> one(CHUNK_BYTES, 0xcd);
    paint_tile(ctx, patterns, 5, 7, one);
    for (std::int32_t y = 0; y < 512; ++y) {
        for (std::int32_t x = 0; x < 512; ++x) {
            // Tile (5, 7) starts at pixel 5 * 32 = 160 across and 7 * 32 = 224 down. Everything
            // outside its 32 x 32 square must keep the 0xcd filler, which is what allows tiles to
            // be repainted one at a time.
            const bool inside = x >= 160 && x < 192 && y >= 224 && y < 256;
            const std::uint32_t w = word_at(one, x, y);
            ASSERT_EQ(w, inside ? word_at(chunk, x, y) : 0xcdcdcdcdu) << x << "," << y;
        }
    }
    EXPECT_GOLDEN("terrain_chunk_mine_0_0", as_canvas(chunk));
}

TEST_F(TerrainPainter, SameInputsSamePixelsOnEightThreads) {
    const SyntheticWorld world = mine_world();
    const ChunkContext ctx = chunk_context(world.query(), -1, 1);
    const std::vector<std::uint8_t> want = paint_chunk(ctx, patterns);
    std::vector<std::vector<std::uint8_t>> got(8);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < got.size(); ++t) {
        // Each thread writes only its own slot of a vector sized beforehand, and t is captured by
        // value because the loop goes on changing it. The context and patterns are shared, so
        // painting must not alter them.
        threads.emplace_back([&, t] { got[t] = paint_chunk(ctx, patterns); });
    }
    for (std::thread& t : threads) t.join();
    for (const auto& bytes : got) EXPECT_TRUE(bytes == want);
    EXPECT_GOLDEN("terrain_chunk_mine_-1_1", as_canvas(want));
}

TEST_F(TerrainPainter, AboveTheGroundOnlyBladesShow) {
    SyntheticWorld world;
    // Chunk row -2 covers tile rows -32 to -17, well clear of the ground at row 0, so every byte
    // must be zero.
    const std::vector<std::uint8_t> high = paint_chunk(chunk_context(world.query(), 3, -2), patterns);
    EXPECT_TRUE(std::all_of(high.begin(), high.end(), [](std::uint8_t b) { return b == 0; }));

    // Just above the ground: blades reach at most 11 pixels up, in the grass ramp.
    const std::vector<std::uint8_t> low = paint_chunk(chunk_context(world.query(), 3, -1), patterns);
    int blades = 0;
    for (std::int32_t y = 0; y < 512; ++y) {
        for (std::int32_t x = 0; x < 512; ++x) {
            const std::uint32_t w = word_at(low, x, y);
            if (w == 0) continue;
            ASSERT_GE(y, 512 - 11) << x << "," << y;
            ASSERT_TRUE(in_ramp(RAMPS[row::LEAF], w));
            ++blades;
        }
    }
    // Without this count the checks in the loop would also pass on an empty picture.
    EXPECT_GT(blades, 0);
}

TEST_F(TerrainPainter, DeepChunksHaveNoGroundLine) {
    SyntheticWorld world;
    const std::vector<std::uint8_t> deep = paint_chunk(chunk_context(world.query(), 2, 3), patterns);
    // Every fourth byte from the third is an alpha, and below ground each pixel must be fully
    // opaque, caves included.
    for (std::size_t i = 3; i < deep.size(); i += 4) ASSERT_EQ(deep[i], 255u);
    for (std::int32_t y = 0; y < 512; y += 3) {
        for (std::int32_t x = 0; x < 512; x += 3) ASSERT_FALSE(in_ramp(RAMPS[row::LEAF], word_at(deep, x, y)));
    }
    EXPECT_GOLDEN("terrain_chunk_deep_2_3", as_canvas(deep));
}

TEST_F(TerrainPainter, DugGroundTileKeepsNoGrass) {
    SyntheticWorld world;
    world.caves = false;
    // Tile column 4 covers pixels 128 to 159. Turf must go from the dug tile itself and, in the
    // chunk above, from the strip over it.
    world.set(4, 0, dug_tile(0));
    const std::vector<std::uint8_t> bytes = paint_chunk(chunk_context(world.query(), 0, 0), patterns);
    for (std::int32_t y = 0; y < 40; ++y) {
        for (std::int32_t x = 128; x < 160; ++x) EXPECT_FALSE(in_ramp(RAMPS[row::LEAF], word_at(bytes, x, y))) << x << "," << y;
    }
    // Beside it the turf is there.
    EXPECT_TRUE(in_ramp(RAMPS[row::LEAF], word_at(bytes, 100, 2)));

    const std::vector<std::uint8_t> above = paint_chunk(chunk_context(world.query(), 0, -1), patterns);
    // Blades reach at most 11 pixels up, so the last 12 rows cover their full height and one row
    // more.
    for (std::int32_t y = 500; y < 512; ++y) {
        for (std::int32_t x = 128; x < 160; ++x) EXPECT_EQ(word_at(above, x, y), 0u);
    }
}

TEST_F(TerrainPainter, GroundLineOutsideTheWindow) {
    SyntheticWorld world;
    world.caves = false;
    // The generated tiles still report rock from row 0 down, yet nothing may be painted: above the
    // ground line the line decides, not the tiles.
    world.ground = [](float) { return 40.0f; };  // far below chunk row 0
    const std::vector<std::uint8_t> above = paint_chunk(chunk_context(world.query(), 0, 0), patterns);
    EXPECT_TRUE(std::all_of(above.begin(), above.end(), [](std::uint8_t b) { return b == 0; }));

    world.ground = [](float) { return -40.0f; };  // far above chunk row 1
    // Chunk row 1 covers tile rows 16 to 31. With the ground at -40 it lies wholly underground, so
    // it is opaque and has no grass.
    const std::vector<std::uint8_t> below = paint_chunk(chunk_context(world.query(), 0, 1), patterns);
    for (std::size_t i = 3; i < below.size(); i += 4) ASSERT_EQ(below[i], 255u);
    for (std::int32_t y = 0; y < 512; y += 2) {
        for (std::int32_t x = 0; x < 512; x += 2) ASSERT_FALSE(in_ramp(RAMPS[row::LEAF], word_at(below, x, y)));
    }
}

TEST_F(TerrainPainter, RockWithoutCaveNeighboursIsPlainTexture) {
    SyntheticWorld world;
    world.caves = false;
    world.seed = 77;
    for (std::int32_t x = -4; x < 24; ++x) {
        // The generator would switch to class 4 at row 42 and scatter ore, so the whole
        // neighbourhood is set to plain class 3 rock.
        for (std::int32_t y = 28; y < 56; ++y) world.set(x, y, rock_tile(3));
    }
    world.set(4, 39, sky_tile());  // not cave-open, but it makes the neighbourhood not smooth
    const ChunkContext ctx = chunk_context(world.query(), 0, 2);
    std::vector<std::uint8_t> bytes(CHUNK_BYTES, 0);
    paint_tile(ctx, patterns, 5, 8, bytes);  // world tile (5, 40)
    for (std::int32_t j = 0; j < 32; ++j) {
        for (std::int32_t i = 0; i < 32; ++i) {
            const std::int32_t X = 160 + i, Y = 32 * 40 + j;
            // The pattern map is read at world pixels but the dither at tile pixels. Both keep the
            // same phase, because the dither repeats every 4 pixels and a tile is 32 wide.
            const std::uint32_t want = dither_shade(STRATA_RAMPS[3], patterns.map_at(3, X, Y),
                                                    static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j));
            ASSERT_EQ(word_at(bytes, 160 + i, 256 + j), want | ALPHA_MASK) << i << "," << j;
        }
    }
}

TEST_F(TerrainPainter, CaveFloorsAreLitLedges) {
    SyntheticWorld world;
    world.caves = false;
    for (std::int32_t x = -4; x < 24; ++x) {
        for (std::int32_t y = 28; y < 56; ++y) world.set(x, y, rock_tile(2));
    }
    world.set(6, 39, dug_tile(2));  // the open tile above
    const ChunkContext ctx = chunk_context(world.query(), 0, 2);
    std::vector<std::uint8_t> bytes(CHUNK_BYTES, 0);
    paint_tile(ctx, patterns, 6, 8, bytes);  // world tile (6, 40), a floor under the dug tile
    // Only the low 32 bits of the seed enter the grain noise, here 0x00c0ffee.
    const auto s = static_cast<std::uint32_t>(world.seed);
    int lit = 0;
    for (std::int32_t j = 0; j < 32; ++j) {
        // Only the middle 16 columns are compared, which keeps the tile's side edges out of the
        // check.
        for (std::int32_t i = 8; i < 24; ++i) {
            const std::int32_t X = 192 + i, Y = 32 * 40 + j;
            const float grain = fbm2(s ^ 7u, static_cast<float>(X) / 6.5f, static_cast<float>(Y) / 6.5f);
            // q is the depth below the ledge's uneven top edge. With a grain of 0.5 the edge lies
            // 0.8 down: row 0 gives -0.3 and is eroded, row 1 gives 0.7 and is the dark rim, row 2
            // gives 1.7 and is lit.
            const float q = (static_cast<float>(j) + 0.5f) - grain * 1.6f;
            const std::uint32_t got = word_at(bytes, 192 + i, 256 + j);
            if (q < 0.0f) continue;  // eroded: the wall behind
            if (q < 1.4f) {
                EXPECT_EQ(got, STRATA_RAMPS[2][0].word() | ALPHA_MASK);
            } else if (q < 4.5f) {
                // The added 0.26 is about one and a half of the ramp's six steps, which makes the
                // ledge brighter than plain rock. Depths from 4.5 on are not compared.
                const std::uint32_t want = dither_shade(STRATA_RAMPS[2], patterns.map_at(2, X, Y) + 0.26f,
                                                        static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j));
                EXPECT_EQ(got, want | ALPHA_MASK) << i << "," << j;
                ++lit;
            }
        }
    }
    // More than one full row of 16 must have been lit, so the loop cannot pass by skipping
    // everything.
    EXPECT_GT(lit, 16);
}

TEST_F(TerrainPainter, RepaintAfterDiggingTouchesOnlyThatTile) {
    SyntheticWorld world = mine_world();
    const ChunkContext before = chunk_context(world.query(), 0, 0);
    std::vector<std::uint8_t> bytes = paint_chunk(before, patterns);
    const std::vector<std::uint8_t> original = bytes;
    world.set(8, 10, dug_tile(1));
    // A new context is built after the edit, and the tile is painted over the old bytes rather
    // than into an empty buffer.
    const ChunkContext after = chunk_context(world.query(), 0, 0);
    paint_tile(after, patterns, 8, 11, bytes);  // the tile under the newly dug one
    bool changed = false;
    for (std::int32_t y = 0; y < 512; ++y) {
        for (std::int32_t x = 0; x < 512; ++x) {
            // Tile (8, 11) starts at pixel 256 across and 352 down. The dug tile (8, 10) above it
            // also keeps its old pixels, since only the one tile was asked for.
            const bool inside = x >= 256 && x < 288 && y >= 352 && y < 384;
            if (!inside) {
                ASSERT_EQ(word_at(bytes, x, y), word_at(original, x, y)) << x << "," << y;
            } else if (word_at(bytes, x, y) != word_at(original, x, y)) {
                changed = true;
            }
        }
    }
    // Shows that the tile's picture depends on its neighbour; a repaint that did nothing would
    // pass the loop above.
    EXPECT_TRUE(changed);
}

TEST_F(TerrainPainter, GoldenChunksOfTheGeneratedWorld) {
    // The seed is fixed because each golden hash holds for this one terrain only. The chunks take
    // in negative coordinates on both axes and a deep row, 4, which covers tile rows 64 to 79.
    const mine_sim::world::Terrain terrain = mine_sim::world::new_terrain(20261219);
    struct Chunk {
        std::int32_t cx, cy;
    };
    for (const Chunk c : {Chunk{0, 0}, Chunk{2, -1}, Chunk{-1, 1}, Chunk{1, 4}}) {
        const std::vector<std::uint8_t> bytes = paint_chunk(chunk_context(terrain, c.cx, c.cy), patterns);
        EXPECT_GOLDEN("terrain_chunk_world_" + std::to_string(c.cx) + "_" + std::to_string(c.cy), as_canvas(bytes));
    }
}

}  // namespace
}  // namespace korvalde::art::terrain

namespace korvalde::art::terrain {
namespace {

// GoogleTest runs suites whose names end in DeathTest before the others, so these checks fork the
// process before the painter test above starts its threads.
TEST(TerrainPainterDeathTest, RefusesTilesOutsideTheChunkAndShortBuffers) {
    const ChunkContext ctx;
    std::vector<std::uint8_t> small(1024);
    EXPECT_DEATH(paint_tile(ctx, shared_patterns(), 0, 0, small), "smaller than a chunk");
    // This buffer has the full size, so the tile column is the only thing wrong: valid columns run
    // from 0 to 15.
    std::vector<std::uint8_t> bytes(CHUNK_BYTES);
    EXPECT_DEATH(paint_tile(ctx, shared_patterns(), 16, 0, bytes), "outside the chunk");
}

}  // namespace
}  // namespace korvalde::art::terrain
