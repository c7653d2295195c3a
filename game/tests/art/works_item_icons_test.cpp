// Item icons: one fixed 16 x 16 drawing per item family, in the item's own ramp.
#include <gtest/gtest.h>

#include <vector>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/ramps.hpp"
#include "game/korvalde/art/works/item_icons.hpp"
#include "game/tests/art/pixel_checks.hpp"

namespace korvalde::art::works {
namespace {

using mine_sim::Item;
using testing::OUTLINE_WORD;
using testing::index_in;

// Checks the item icons as grids of ramp indices, with three negative codes for pixels outside the
// item's ramp. Because the codes are below zero they cannot collide with an index, and icons in
// different ramps become comparable. Most tests ask for one pixel by item, column and row, which
// paints the icon afresh on each call. The drill is the exception: it mixes two ramps, so its test
// reads the canvas itself.
constexpr int CLEAR = -1;
constexpr int RING = -2;
constexpr int FOREIGN = -3;

// The icon as ramp indices, so that icons of one family compare across ramps.
std::vector<int> shades(const Canvas& c, const Ramp& ramp) {
    std::vector<int> out;
    for (const std::uint32_t w : c.pixels) {
        const int k = index_in(ramp, w);
        // The ramp lookup comes first, so a colour found in the ramp counts as a shade before it
        // is tested as empty or outline.
        out.push_back(k >= 0 ? k : (w == 0 ? CLEAR : (w == OUTLINE_WORD ? RING : FOREIGN)));
    }
    return out;
}

int shade_at(Item item, std::int32_t x, std::int32_t y) {
    // Pixels are stored row by row: column 10 in row 13 is entry 13 * 16 + 10 = 218. A column of
    // 16 would silently read the next row, so keep both within 0 to 15.
    return shades(paint_item(item), item_ramp(item))[static_cast<std::size_t>(y * 16 + x)];
}

TEST(WorksItemIcons, EveryItemHasASixteenPixelIcon) {
    for (std::uint8_t item = 0; item < ITEM_COUNT; ++item) {
        const Canvas c = paint_item(item);
        EXPECT_EQ(c.width, 16);
        EXPECT_EQ(c.height, 16);
        // Only the item's ramp and the outline, apart from the drill's red block.
        if (item == static_cast<std::uint8_t>(Item::Drill)) continue;
        for (const int v : shades(c, item_ramp_at(item))) EXPECT_NE(v, FOREIGN) << int(item);
    }
}

// Valid items are 0 to 16, so 17 is the first index past the end. The message must name the index.
TEST(WorksItemIconsDeathTest, UnknownItemStops) { EXPECT_DEATH(paint_item(17), "item 17"); }

TEST(WorksItemIcons, FamiliesShareTheirDrawing) {
    const std::vector<std::vector<Item>> families = {
        {Item::Earth, Item::Stone, Item::Coal}, {Item::Copper, Item::Iron, Item::Gold}, {Item::IronBar, Item::CopperBar, Item::Steel}};
    for (const auto& family : families) {
        const auto first = shades(paint_item(family[0]), item_ramp(family[0]));
        for (const Item item : family) EXPECT_EQ(shades(paint_item(item), item_ramp(item)), first) << int(item);
    }
    // IronBar is drawn in the steel row of the shared table, like the bracket and the drill bit.
    EXPECT_EQ(item_ramp(Item::IronBar), RAMPS[7]);
    EXPECT_EQ(item_ramp(Item::Fitting), RAMPS[7]);
}

TEST(WorksItemIcons, LumpCrackAndSinglePrecisionEdge) {
    EXPECT_EQ(shade_at(Item::Stone, 10, 13), 0);  // 6v rounds to 0.9999998 in single precision
    EXPECT_EQ(shade_at(Item::Stone, 9, 13), 1);
    // The crack runs diagonally down to the right in the darkest shade.
    for (const auto& [x, y] : {std::pair{9, 8}, {10, 9}, {11, 10}}) EXPECT_EQ(shade_at(Item::Stone, x, y), 0) << x;
    for (std::int32_t x = 5; x <= 10; ++x) {
        // With outline in rows 3 and 14, the lump's body in these columns lies within rows 4 to
        // 13.
        EXPECT_EQ(shade_at(Item::Stone, x, 3), RING) << x;
        EXPECT_EQ(shade_at(Item::Stone, x, 14), RING) << x;
    }
}

TEST(WorksItemIcons, NuggetsTop) {
    for (std::int32_t x = 7; x <= 9; ++x) {
        EXPECT_EQ(shade_at(Item::Gold, x, 3), 5) << x;
        EXPECT_EQ(shade_at(Item::Gold, x, 2), RING) << x;
    }
    for (std::int32_t x = 0; x < 16; ++x) {
        EXPECT_EQ(shade_at(Item::Gold, x, 1), CLEAR) << x;
        // The outline grows only up, down and sideways, not diagonally: the top row spans columns
        // 7 to 9, so columns 6 and 10 get no ring in row 2.
        if (x < 7 || x > 9) {
            EXPECT_NE(shade_at(Item::Gold, x, 2), RING) << x;
        }
    }
}

TEST(WorksItemIcons, SpiralReachesTheTopRowWithItsOutline) {
    const auto s = shades(paint_item(Item::Fossil), item_ramp(Item::Fossil));
    bool ring_on_top = false;
    // The first 16 entries are row 0. One outline pixel there is enough.
    for (std::int32_t x = 0; x < 16; ++x) ring_on_top = ring_on_top || s[static_cast<std::size_t>(x)] == RING;
    EXPECT_TRUE(ring_on_top);
}

TEST(WorksItemIcons, WoodPithsAndPlankEnds) {
    for (const auto& [x, y] : {std::pair{4, 11}, {11, 11}, {7, 5}}) EXPECT_EQ(shade_at(Item::Wood, x, y), 1) << x;
    // Each board's lower-right pixel belongs to its lit right end, painted after the bottom row.
    for (const auto& [x, y] : {std::pair{12, 13}, {14, 9}, {13, 5}}) EXPECT_EQ(shade_at(Item::Plank, x, y), 4) << x;
    for (const auto& [x, y] : {std::pair{5, 12}, {8, 8}, {8, 4}}) EXPECT_EQ(shade_at(Item::Plank, x, y), 2) << x;
    EXPECT_EQ(shade_at(Item::Plank, 1, 11), 5);
    EXPECT_EQ(shade_at(Item::Plank, 1, 13), 1);
}

TEST(WorksItemIcons, IngotRunsAndBracket) {
    EXPECT_EQ(shade_at(Item::Steel, 2, 9), 5);
    EXPECT_EQ(shade_at(Item::Steel, 13, 10), 4);
    EXPECT_EQ(shade_at(Item::Steel, 1, 13), 2);
    EXPECT_EQ(shade_at(Item::Steel, 4, 8), 2);
    EXPECT_EQ(shade_at(Item::Steel, 7, 9), RING);
    EXPECT_EQ(shade_at(Item::Fitting, 3, 2), 5);
    EXPECT_EQ(shade_at(Item::Fitting, 12, 9), 4);
    // Shade 0 is a painted colour, so these dark spots are opaque, unlike the bushing's bore.
    for (const auto& [x, y] : {std::pair{5, 4}, {5, 11}, {10, 11}}) EXPECT_EQ(shade_at(Item::Fitting, x, y), 0) << x;
}

TEST(WorksItemIcons, BushingBoreAndRim) {
    EXPECT_EQ(shade_at(Item::Bushing, 8, 4), 2);
    EXPECT_EQ(shade_at(Item::Bushing, 10, 2), 4);
    // The bore must be wide enough that the outline along its inner edge leaves the centre empty.
    EXPECT_EQ(shade_at(Item::Bushing, 7, 7), CLEAR);
    EXPECT_EQ(shade_at(Item::Bushing, 8, 8), CLEAR);
}

TEST(WorksItemIcons, GearIsSolidWithItsAxle) {
    EXPECT_EQ(shade_at(Item::Gear, 7, 7), 0);
    EXPECT_NE(shade_at(Item::Gear, 9, 9), CLEAR);
}

TEST(WorksItemIcons, DrillBitAndBlock) {
    const Canvas c = paint_item(Item::Drill);
    const Ramp& steel = RAMPS[7];
    for (std::int32_t y = 0; y < 16; ++y) {
        const bool bit_row = y >= 7 && y <= 9;
        // In column 14 only the tip of the bit is painted, three pixels high; an outline pixel
        // does not count.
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
            // Against the steel ramp a red pixel would be FOREIGN, not CLEAR, so this only proves
            // that rows 2, 3, 13 and 14 are painted. The next check rules out the outline.
            EXPECT_NE(shades(c, steel)[static_cast<std::size_t>(y * 16 + 5)], CLEAR) << y;
            EXPECT_NE(w, OUTLINE_WORD) << y;
        }
    }
    EXPECT_EQ(get_pixel(c, 5, 1), OUTLINE_WORD);
}

}  // namespace
}  // namespace korvalde::art::works
