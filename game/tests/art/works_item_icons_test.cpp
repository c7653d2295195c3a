// Item icons: one fixed 16 x 16 drawing per item family, in the item's own ramp.
#include <gtest/gtest.h>

#include <vector>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/ramps.hpp"
#include "game/korvalde/art/works/item_icons.hpp"

namespace korvalde::art::works {
namespace {

enum ItemIndex : std::uint8_t {
    EARTH, STONE, COAL, COPPER, IRON, GOLD, AMETHYST, FOSSIL, WOOD, PLANK, IRON_BAR, COPPER_BAR, STEEL, FITTING,
    BUSHING, GEAR, DRILL
};

constexpr std::uint32_t OUTLINE_WORD = OUTLINE_COLOUR | ALPHA_MASK;
constexpr int CLEAR = -1;
constexpr int RING = -2;
constexpr int FOREIGN = -3;

// The icon as ramp indices, so that icons of one family compare across ramps.
std::vector<int> shades(const Canvas& c, const Ramp& ramp) {
    std::vector<int> out;
    for (const std::uint32_t w : c.pixels) {
        int v = FOREIGN;
        if (w == 0) v = CLEAR;
        if (w == OUTLINE_WORD) v = RING;
        for (int k = 0; k < 6; ++k) {
            if ((ramp[static_cast<std::size_t>(k)].word() | ALPHA_MASK) == w) v = k;
        }
        out.push_back(v);
    }
    return out;
}

int shade_at(std::uint8_t item, std::int32_t x, std::int32_t y) {
    return shades(paint_item(item), item_ramp_at(item))[static_cast<std::size_t>(y * 16 + x)];
}

TEST(WorksItemIcons, EveryItemHasASixteenPixelIcon) {
    for (std::uint8_t item = 0; item < ITEM_COUNT; ++item) {
        const Canvas c = paint_item(item);
        EXPECT_EQ(c.width, 16);
        EXPECT_EQ(c.height, 16);
        // Only the item's ramp and the outline, apart from the drill's red block.
        if (item == DRILL) continue;
        for (const int v : shades(c, item_ramp_at(item))) EXPECT_NE(v, FOREIGN) << int(item);
    }
}

TEST(WorksItemIconsDeathTest, UnknownItemStops) { EXPECT_DEATH(paint_item(17), "item 17"); }

TEST(WorksItemIcons, FamiliesShareTheirDrawing) {
    const std::vector<std::vector<std::uint8_t>> families = {
        {EARTH, STONE, COAL}, {COPPER, IRON, GOLD}, {IRON_BAR, COPPER_BAR, STEEL}};
    for (const auto& family : families) {
        const auto first = shades(paint_item(family[0]), item_ramp_at(family[0]));
        for (const std::uint8_t item : family) EXPECT_EQ(shades(paint_item(item), item_ramp_at(item)), first) << int(item);
    }
    // IronBar is drawn in the steel row of the shared table, like the bracket and the drill bit.
    EXPECT_EQ(item_ramp_at(IRON_BAR), RAMPS[7]);
    EXPECT_EQ(item_ramp_at(FITTING), RAMPS[7]);
}

TEST(WorksItemIcons, LumpCrackAndSinglePrecisionEdge) {
    EXPECT_EQ(shade_at(STONE, 10, 13), 0);  // 6v rounds to 0.9999998 in single precision
    EXPECT_EQ(shade_at(STONE, 9, 13), 1);
    for (const auto& [x, y] : {std::pair{9, 8}, {10, 9}, {11, 10}}) EXPECT_EQ(shade_at(STONE, x, y), 0) << x;
    for (std::int32_t x = 5; x <= 10; ++x) {
        EXPECT_EQ(shade_at(STONE, x, 3), RING) << x;
        EXPECT_EQ(shade_at(STONE, x, 14), RING) << x;
    }
}

TEST(WorksItemIcons, NuggetsTop) {
    for (std::int32_t x = 7; x <= 9; ++x) {
        EXPECT_EQ(shade_at(GOLD, x, 3), 5) << x;
        EXPECT_EQ(shade_at(GOLD, x, 2), RING) << x;
    }
    for (std::int32_t x = 0; x < 16; ++x) {
        EXPECT_EQ(shade_at(GOLD, x, 1), CLEAR) << x;
        if (x < 7 || x > 9) {
            EXPECT_NE(shade_at(GOLD, x, 2), RING) << x;
        }
    }
}

TEST(WorksItemIcons, SpiralReachesTheTopRowWithItsOutline) {
    const auto s = shades(paint_item(FOSSIL), item_ramp_at(FOSSIL));
    bool ring_on_top = false;
    for (std::int32_t x = 0; x < 16; ++x) ring_on_top = ring_on_top || s[static_cast<std::size_t>(x)] == RING;
    EXPECT_TRUE(ring_on_top);
}

TEST(WorksItemIcons, WoodPithsAndPlankEnds) {
    for (const auto& [x, y] : {std::pair{4, 11}, {11, 11}, {7, 5}}) EXPECT_EQ(shade_at(WOOD, x, y), 1) << x;
    // Each board's lower-right pixel belongs to its lit right end, painted after the bottom row.
    for (const auto& [x, y] : {std::pair{12, 13}, {14, 9}, {13, 5}}) EXPECT_EQ(shade_at(PLANK, x, y), 4) << x;
    for (const auto& [x, y] : {std::pair{5, 12}, {8, 8}, {8, 4}}) EXPECT_EQ(shade_at(PLANK, x, y), 2) << x;
    EXPECT_EQ(shade_at(PLANK, 1, 11), 5);
    EXPECT_EQ(shade_at(PLANK, 1, 13), 1);
}

TEST(WorksItemIcons, IngotRunsAndBracket) {
    EXPECT_EQ(shade_at(STEEL, 2, 9), 5);
    EXPECT_EQ(shade_at(STEEL, 13, 10), 4);
    EXPECT_EQ(shade_at(STEEL, 1, 13), 2);
    EXPECT_EQ(shade_at(STEEL, 4, 8), 2);
    EXPECT_EQ(shade_at(STEEL, 7, 9), RING);
    EXPECT_EQ(shade_at(FITTING, 3, 2), 5);
    EXPECT_EQ(shade_at(FITTING, 12, 9), 4);
    for (const auto& [x, y] : {std::pair{5, 4}, {5, 11}, {10, 11}}) EXPECT_EQ(shade_at(FITTING, x, y), 0) << x;
}

TEST(WorksItemIcons, BushingBoreAndRim) {
    EXPECT_EQ(shade_at(BUSHING, 8, 4), 2);
    EXPECT_EQ(shade_at(BUSHING, 10, 2), 4);
    EXPECT_EQ(shade_at(BUSHING, 7, 7), CLEAR);
    EXPECT_EQ(shade_at(BUSHING, 8, 8), CLEAR);
}

TEST(WorksItemIcons, GearIsSolidWithItsAxle) {
    EXPECT_EQ(shade_at(GEAR, 7, 7), 0);
    EXPECT_NE(shade_at(GEAR, 9, 9), CLEAR);
}

TEST(WorksItemIcons, DrillBitAndBlock) {
    const Canvas c = paint_item(DRILL);
    const Ramp& steel = RAMPS[7];
    for (std::int32_t y = 0; y < 16; ++y) {
        const bool bit_row = y >= 7 && y <= 9;
        EXPECT_EQ(is_solid(get_pixel(c, 14, y)) && get_pixel(c, 14, y) != OUTLINE_WORD, bit_row) << y;
    }
    EXPECT_EQ(get_pixel(c, 14, 8), steel[2] | ALPHA_MASK);
    for (std::int32_t y = 2; y <= 14; ++y) {
        const std::uint32_t w = get_pixel(c, 5, y);
        if (y <= 5 && y >= 4) {
            EXPECT_EQ(w, RAMPS[0][5] | ALPHA_MASK) << y;
        } else if (y >= 6 && y <= 12) {
            EXPECT_EQ(w, RAMPS[0][3] | ALPHA_MASK) << y;
        } else {
            EXPECT_NE(shades(c, steel)[static_cast<std::size_t>(y * 16 + 5)], CLEAR) << y;
            EXPECT_NE(w, OUTLINE_WORD) << y;
        }
    }
    EXPECT_EQ(get_pixel(c, 5, 1), OUTLINE_WORD);
}

}  // namespace
}  // namespace korvalde::art::works
