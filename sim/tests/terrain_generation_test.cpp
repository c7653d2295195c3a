#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <cmath>
#include <vector>

#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/world/digging.hpp"
#include "sim/mine_sim/world/generator.hpp"
#include "sim/mine_sim/world/surface.hpp"
#include "sim/mine_sim/world/terrain.hpp"
#include "sim/mine_sim/world/trees.hpp"
#include "sim/tests/factory_fixtures.hpp"

using namespace mine_sim;
using namespace mine_sim::world;

namespace {

Tile tile(bool open, bool sky, bool dug, std::uint8_t material, std::uint8_t ore) {
    return Tile{open, sky, dug, material, Marker::None, ore};
}

// Depth of a tile below its column's natural ground, as the generator sees it.
float depth(std::uint64_t seed, std::int32_t x, std::int32_t y) {
    const float top = column_top([seed](float c) { return natural_surface(seed, c); }, x);
    return static_cast<float>(y) - top;
}

}  // namespace

TEST(TerrainGeneration, Seed42Tiles) {
    struct Case { std::int32_t x, y; Tile want; };
    const Case cases[] = {
        {0, -1, tile(true, true, false, 0, ORE_NONE)},
        {0, 0, tile(false, false, false, 1, ORE_NONE)},
        {10, 3, tile(false, false, false, 0, ORE_COPPER)},
        {12, 4, tile(false, false, false, 0, ORE_COAL)},
        {37, 11, tile(false, false, false, 1, ORE_IRON)},
        {20, 32, tile(false, false, false, 2, ORE_GOLD)},
        {-36, 53, tile(false, false, false, 3, ORE_AMETHYST)},
        {-83, 39, tile(false, false, false, 2, ORE_FOSSIL)},
        {38, 8, tile(true, false, false, 1, ORE_NONE)},
        {50, 20, tile(false, false, false, 2, ORE_NONE)},
        {123, 77, tile(false, false, false, 3, ORE_NONE)},
    };
    for (const Case& c : cases) EXPECT_EQ(generate_tile(42, c.x, c.y), c.want) << "(" << c.x << ", " << c.y << ")";
}

TEST(TerrainGeneration, Seed42Surface) {
    struct Case { float c; float want; };
    const Case natural[] = {{0.0f, 0.0f}, {17.0f, 0.0f}, {30.0f, 0.0527201407f}, {43.0f, -0.570362389f},
                            {-50.0f, 0.894767344f}};
    for (const Case& c : natural) EXPECT_EQ(natural_surface(42, c.c), c.want) << c.c;

    Terrain terrain = new_terrain(42);
    terrain.pads.push_back(Pad{20, 26, -2});
    const Case padded[] = {{23.0f, -2.0f}, {27.0f, -1.86357999f}, {30.5f, 0.0197050143f}};
    for (const Case& c : padded) EXPECT_EQ(surface_height(terrain, c.c), c.want) << c.c;
}

TEST(TerrainGeneration, SurfaceWithPads) {
    Terrain terrain = new_terrain(7);
    terrain.pads.push_back(Pad{60, 66, -5});
    for (float c = 60.0f; c <= 66.0f; c += 0.25f) EXPECT_EQ(surface_height(terrain, c), -5.0f) << c;
    for (float c = 30.0f; c <= 100.0f; c += 0.5f) {
        if (c > 56.0f && c < 70.0f) continue;  // within 4 columns of the pad
        EXPECT_EQ(surface_height(terrain, c), natural_surface(7, c)) << c;
    }
    // An extra pad is considered after the terrain's own.
    EXPECT_EQ(surface_height_with(terrain, 80.0f, Pad{78, 82, 3}), 3.0f);
    EXPECT_EQ(surface_height_with(terrain, 80.0f, std::nullopt), surface_height(terrain, 80.0f));
    // The first pad that covers a column decides it, also where an earlier one lies beside
    // it; an extra pad decides a column beside the terrain's own.
    terrain.pads.push_back(Pad{62, 70, 1});
    EXPECT_EQ(surface_height(terrain, 64.0f), -5.0f);
    EXPECT_EQ(surface_height(terrain, 68.0f), 1.0f);
    EXPECT_EQ(surface_height_with(terrain, 72.0f, Pad{72, 75, 9}), 9.0f);
}

// The walker's height skips the noise on the flat ground, where it only decides the sign
// of a zero: everywhere else it is the surface height itself.
TEST(TerrainGeneration, WalkingHeightIsTheSurfaceHeightUpToTheSignOfZero) {
    Terrain terrain = new_terrain(42);
    terrain.pads.push_back(Pad{-14, -3, -1});  // on the flat, and beside it
    terrain.pads.push_back(Pad{20, 26, 0});
    int zeros = 0;
    for (float c = -60.0f; c <= 60.0f; c += 0.125f) {
        const float want = surface_height(terrain, c);
        EXPECT_EQ(walking_height(terrain, c), want) << c;  // == takes -0 for +0
        zeros += want == 0.0f ? 1 : 0;
    }
    EXPECT_GT(zeros, 100);
    EXPECT_TRUE(std::isnan(walking_height(terrain, std::nanf(""))));
}

TEST(TerrainGeneration, Seed42TreeColumns) {
    std::vector<std::int32_t> trees;
    for (std::int32_t x = -40; x <= 40; ++x)
        if (natural_tree(42, x)) trees.push_back(x);
    const std::vector<std::int32_t> want{-39, -36, -34, -33, -32, -29, -28, -26, -25,
                                         -24, -23, -22, -20, -19, -15, 29, 33};
    EXPECT_EQ(trees, want);
    // Only the low 32 bits of the seed count.
    for (std::int32_t x = -40; x <= 40; ++x) EXPECT_EQ(natural_tree(42, x), natural_tree(42 | (7ull << 40), x));
}

TEST(TerrainGeneration, InvariantsOverManySeeds) {
    // Lowest depth at which each ore may appear (exclusive), by ore value.
    const float min_depth[] = {0.0f, 3.0f, 2.0f, 11.0f, 26.0f, 52.0f, 5.0f};
    std::uint32_t seen[ORE_MAX + 1] = {};
    for (const std::uint64_t seed : {0ull, 1ull, 42ull, 0xDEADBEEFCAFEull, ~0ull}) {
        for (std::int32_t x = -17; x <= 16; ++x) {
            EXPECT_TRUE(generate_tile(seed, x, -1).sky) << seed << " " << x;
            const Tile ground = generate_tile(seed, x, 0);
            EXPECT_FALSE(ground.sky || ground.open) << seed << " " << x;
            EXPECT_EQ(ground.ore, ORE_NONE) << seed << " " << x;
        }
        for (std::int32_t x = -13; x <= 14; ++x) EXPECT_FALSE(natural_tree(seed, x)) << seed << " " << x;
        for (std::int32_t x = -150; x <= 150; x += 3) {
            for (std::int32_t y = -20; y <= 140; ++y) {
                const Tile t = generate_tile(seed, x, y);
                EXPECT_FALSE(t.dug);
                EXPECT_EQ(t.marker, Marker::None);
                EXPECT_LE(t.material, MATERIAL_MAX);
                EXPECT_LE(t.ore, ORE_MAX);
                if (t.sky) {
                    EXPECT_TRUE(t.open);
                    EXPECT_EQ(t.material, 0);
                }
                if (t.open) {
                    EXPECT_EQ(t.ore, ORE_NONE);  // caves never hold ore
                }
                if (t.ore == ORE_NONE || t.ore > ORE_MAX) continue;
                ++seen[t.ore];
                const float d = depth(seed, x, y);
                EXPECT_GT(d, min_depth[t.ore]) << seed << " (" << x << ", " << y << ") ore " << int{t.ore};
                if (t.ore == ORE_FOSSIL) {
                    EXPECT_LT(d, 120.0f) << seed << " (" << x << ", " << y << ")";
                }
            }
        }
    }
    for (std::uint8_t ore = ORE_COAL; ore <= ORE_MAX; ++ore) EXPECT_GT(seen[ore], 0u) << "ore " << int{ore};
}

TEST(TerrainGeneration, HardnessAndYield) {
    EXPECT_EQ(hardness(tile(false, false, false, 0, ORE_COAL)), 1.8f * 1.4f);
    const float by_material[] = {1.8f, 2.5f, 3.8f, 5.4f, 7.5f};
    for (std::uint8_t m = 0; m <= MATERIAL_MAX; ++m) EXPECT_EQ(hardness(tile(false, false, false, m, 0)), by_material[m]);

    struct Case { std::uint8_t material, ore; ItemAmount want; };
    const Case cases[] = {
        {0, ORE_NONE, {Item::Earth, 1}},   {1, ORE_NONE, {Item::Earth, 1}},   {2, ORE_NONE, {Item::Stone, 1}},
        {4, ORE_NONE, {Item::Stone, 1}},   {0, ORE_COAL, {Item::Coal, 3}},    {3, ORE_COPPER, {Item::Copper, 3}},
        {1, ORE_IRON, {Item::Iron, 4}},    {2, ORE_GOLD, {Item::Gold, 1}},    {3, ORE_AMETHYST, {Item::Amethyst, 1}},
        {2, ORE_FOSSIL, {Item::Fossil, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(tile_yield(tile(false, false, false, c.material, c.ore)), c.want);
}

TEST(TerrainGenerationDeathTest, HardnessOfImpossibleMaterialStops) {
    EXPECT_DEATH(hardness(tile(false, false, false, 5, 0)), "material");
}

namespace {

// A sawmill site on the ground at column x; trees only look at where it stands.
factory::Building sawmill_at(std::int32_t x) {
    return fixtures::building(1, data::Kind::Sawmill, fixtures::ground(x), factory::Stage{});
}

}  // namespace

TEST(TerrainGeneration, TreeGrowth) {
    const std::int32_t x = 29;  // a natural tree for seed 42
    ASSERT_TRUE(natural_tree(42, x));
    factory::Factory f;
    EXPECT_EQ(tree_at(f, 42, x, 123), 1.0f);
    EXPECT_EQ(tree_at(f, 42, 30, 123), std::nullopt);
    EXPECT_EQ(tree_at(f, 42, 0, 0), std::nullopt);

    f.stumps[x] = 0;
    struct Case { std::uint64_t tick; float want; };
    const Case cases[] = {{0, 0.0f}, {22500, 0.5f}, {44999, static_cast<float>(44999.0 / 30.0 / 1500.0)},
                          {45000, 1.0f}, {90000, 1.0f}};
    for (const Case& c : cases) EXPECT_EQ(tree_at(f, 42, x, c.tick), c.want) << c.tick;

    // A stump saved ahead of the clock counts as just felled, never as a grown tree.
    f.stumps[x] = 1000000;
    EXPECT_EQ(tree_at(f, 42, x, 5), 0.0f);
    f.stumps[x] = ~0ull;
    EXPECT_EQ(tree_at(f, 42, x, 0), 0.0f);
}

TEST(TerrainGeneration, StumpUnderBuildingNeverGrows) {
    const std::int32_t x = 29;
    factory::Factory f;
    f.stumps[x] = 0;
    // A Sawmill is 6 wide: its footprint plus one column on each side covers bx-1 .. bx+6.
    struct Case { std::int32_t bx; bool covers; };
    const Case cases[] = {{30, true}, {23, true}, {22, false}, {31, false}, {29, true}};
    for (const Case& c : cases) {
        f.buildings = {sawmill_at(c.bx)};
        EXPECT_EQ(tree_at(f, 42, x, 90000), c.covers ? 0.0f : 1.0f) << c.bx;
    }
    // A building at the far edge of the column range must not overflow the footprint test.
    f.buildings = {sawmill_at(INT32_MAX)};
    EXPECT_EQ(tree_at(f, 42, x, 90000), 1.0f);
    // A grown tree with no stump stands even under a building.
    f.stumps.clear();
    f.buildings = {sawmill_at(27)};
    EXPECT_EQ(tree_at(f, 42, x, 0), 1.0f);
}
