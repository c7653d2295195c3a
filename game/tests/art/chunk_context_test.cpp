/*
 * Checks what chunk_context gathers for one chunk: a 20 by 20 window of tiles and decorations, and
 * 512 surface heights scaled by 32. The synthetic world lets a test recompute each expected value
 * from the world it set up, while the last test reads the simulation's own terrain. The decoration
 * rule is tested by calling decoration_kind directly, with the floor and ceiling arranged by hand.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/korvalde/art/terrain/context.hpp"
#include "game/tests/art/terrain_fixtures.hpp"
#include "sim/mine_sim/world/surface.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace korvalde::art::terrain {
namespace {

TEST(ChunkContext, WindowHoldsTheChunkAndItsMargin) {
    SyntheticWorld world;
    const ChunkContext ctx = chunk_context(world.query(), -3, 2);
    EXPECT_EQ(ctx.x0, -48);
    EXPECT_EQ(ctx.y0, 32);
    EXPECT_EQ(ctx.seed, world.seed);
    // Tile offsets run from -2 to 17, so the window starts two tiles up and left of the chunk:
    // offset (-2, -2) is index 0 and (17, 17) is 19 * 20 + 19 = 399.
    for (const std::int32_t lx : {-2, 0, 7, 17}) {
        for (const std::int32_t ly : {-2, 0, 9, 17}) {
            EXPECT_EQ(ctx.tiles[static_cast<std::size_t>((ly + 2) * 20 + lx + 2)], world.at(-48 + lx, 32 + ly));
        }
    }
    // Margin tiles get decorations too, their neighbours fetched beyond the window.
    for (std::int32_t k = 0; k < 400; ++k) {
        const std::int32_t x = -48 + k % 20 - 2;
        const std::int32_t y = 32 + k / 20 - 2;
        EXPECT_EQ(ctx.decorations[static_cast<std::size_t>(k)],
                  decoration_kind(world.query(), x, y, world.at(x, y)));
    }
}

TEST(ChunkContext, SurfaceOnlyNearTheGround) {
    SyntheticWorld world;
    world.ground = [](float c) { return std::sin(c) * 3.0f - 1.0f; };
    const ChunkContext deep = chunk_context(world.query(), 0, 2);
    // The bits 0xff7fffff are the lowest finite float, the filler for a chunk that carries no
    // surface heights.
    for (const float g : deep.surface) EXPECT_EQ(std::bit_cast<std::uint32_t>(g), 0xff7fffffu);
    for (const std::int32_t cy : {1, -1, -7}) {
        const ChunkContext ctx = chunk_context(world.query(), 5, cy);
        for (std::size_t i = 0; i < 512; i += 37) {
            // Samples sit in the middle of steps of 1/32 tile, counted from column 5 * 16 = 80, so
            // i = 37 reads the ground at 37.5 / 32 + 80 = 81.171875.
            const float column = (static_cast<float>(i) + 0.5f) * 0.03125f + 80.0f;
            EXPECT_EQ(ctx.surface[i], world.ground(column) * 32.0f) << cy << " " << i;
        }
    }
}

TEST(ChunkContext, DecorationRule) {
    SyntheticWorld world;
    world.caves = false;
    // Finds a column where the tile (x, y) draws r inside [lo, hi).
    const auto column_with = [&world](std::int32_t y, float lo, float hi) {
        for (std::int32_t x = 0; x < 100000; ++x) {
            const float r = hash01(world.seed ^ 0xdecaf005ull, static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
            if (r >= lo && r < hi) return x;
        }
        return -1;
    };
    struct Case {
        std::int32_t y;
        float lo, hi;
        bool floor_solid, ceiling_solid;
        Decoration want;
    };
    // Neighbouring cases isolate one condition: the same draw gives Mushrooms on row 62 and
    // Crystals on row 63, and on row 9 Roots give way to Bare once the ceiling is open.
    const Case cases[] = {
        {62, 0.09f, 0.11f, true, true, Decoration::Mushrooms},
        {63, 0.09f, 0.11f, true, true, Decoration::Crystals},
        {9, 0.09f, 0.11f, true, true, Decoration::Roots},
        {9, 0.09f, 0.11f, true, false, Decoration::Bare},
        {20, 0.49f, 0.51f, true, true, Decoration::Bare},  // floor draws nothing, ceiling neither
        {40, 0.76f, 0.8f, true, true, Decoration::Stalagmites},
        {40, 0.66f, 0.7f, true, true, Decoration::Stalactites},
        {40, 0.76f, 0.8f, false, true, Decoration::Stalactites},
        {30, 0.2f, 0.25f, false, true, Decoration::Roots},
        {40, 0.2f, 0.25f, false, true, Decoration::Bare},
        {40, 0.9f, 1.0f, false, false, Decoration::Bare},
    };
    for (const Case& k : cases) {
        const std::int32_t x = column_with(k.y, k.lo, k.hi);
        ASSERT_GE(x, 0);
        SyntheticWorld w = world;
        w.set(x, k.y, cave_tile(2));
        // Rows grow downwards, so the floor is at y + 1 and the ceiling at y - 1.
        if (!k.floor_solid) w.set(x, k.y + 1, cave_tile(2));
        if (!k.ceiling_solid) w.set(x, k.y - 1, cave_tile(2));
        EXPECT_EQ(decoration_kind(w.query(), x, k.y, w.at(x, k.y)), k.want) << "row " << k.y << " r~" << k.lo;
    }
    // Only natural caves are decorated.
    const std::int32_t x = column_with(63, 0.0f, 0.1f);
    // Each tile is passed in without being placed in the world, so the neighbours stay the same
    // and the kind of tile alone has to rule out a decoration.
    for (const Tile& t : {dug_tile(4), sky_tile(), rock_tile(4)}) {
        EXPECT_EQ(decoration_kind(world.query(), x, 63, t), Decoration::Bare);
    }
}

TEST(ChunkContext, ReadsTheSimulationTerrain) {
    mine_sim::world::Terrain terrain = mine_sim::world::new_terrain(42);
    const ChunkContext ctx = chunk_context(terrain, 0, 0);
    EXPECT_EQ(ctx.seed, 42u);
    EXPECT_EQ(ctx.tiles[0], mine_sim::world::tile_at(terrain, -2, -2));
    EXPECT_EQ(ctx.surface[100], mine_sim::world::surface_height(terrain, 100.5f * 0.03125f) * 32.0f);
    // A snapshot: later edits do not reach it.
    const Tile before = ctx.tiles[static_cast<std::size_t>(5 * 20 + 5)];
    // World tile (3, 3) is window cell (5, 5) because of the two-tile margin, hence index 5 * 20 +
    // 5 = 105.
    mine_sim::world::set_tile(terrain, 3, 3, dug_tile(0));
    EXPECT_EQ(ctx.tiles[static_cast<std::size_t>(5 * 20 + 5)], before);
    EXPECT_EQ(chunk_context(terrain, 0, 0).tiles[static_cast<std::size_t>(5 * 20 + 5)], dug_tile(0));
}

}  // namespace
}  // namespace korvalde::art::terrain
