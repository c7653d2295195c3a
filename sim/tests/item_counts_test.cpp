/*
 * Checks the arithmetic on per-item counts: taking a limited number, covering, adding,
 * subtracting, scaling and totalling. Inputs and expected results are mostly built with
 * counts_from, so the other checks lean on its summing of repeated items. Results are compared as
 * whole count sets, so a stray item in an unrelated slot fails a test too. Sums wrap at 32 bits,
 * while subtract_counts ends the process if asked for more than is there.
 */
#include <gtest/gtest.h>

#include <string>

#include "sim/mine_sim/item.hpp"

using namespace mine_sim;

TEST(ItemCounts, NamesFollowTheIndex) {
    std::string names;
    for (const Item item : ALL_ITEMS) names += std::string(item_name(item)) + " ";
    EXPECT_EQ(names,
              "Earth Stone Coal Copper Iron Gold Amethyst Fossil Wood Plank IronBar CopperBar Steel Fitting Bushing "
              "Gear Drill ");
    // Position and index must agree, or a loop over ALL_ITEMS and a lookup by item would reach
    // different slots.
    for (std::size_t i = 0; i < ITEM_COUNT; ++i) EXPECT_EQ(item_index(ALL_ITEMS[i]), i);
    EXPECT_EQ(zero_counts(), ItemCounts{});
}

TEST(ItemCounts, Taking) {
    struct Case { const char* name; ItemCounts (*take)(const ItemCounts&, std::uint32_t); ItemCounts from;
                  std::uint32_t n; ItemCounts want; };
    // Eight items in all. Taking 3 by value gives the Gear, then both Coal, and leaves the Stone;
    // asking for 10 returns all eight instead of failing.
    const ItemCounts mixed = counts_from({{Item::Stone, 5}, {Item::Coal, 2}, {Item::Gear, 1}});
    const ItemCounts earthy = counts_from({{Item::Earth, 4}, {Item::Stone, 4}, {Item::Wood, 9}});
    const Case cases[] = {
        {"valuable 3", take_valuable, mixed, 3, counts_from({{Item::Gear, 1}, {Item::Coal, 2}})},
        {"valuable 10", take_valuable, mixed, 10, mixed},
        {"valuable 0", take_valuable, mixed, 0, {}},
        {"in order 6", take_in_order, earthy, 6, counts_from({{Item::Earth, 4}, {Item::Stone, 2}})},
        {"in order 0", take_in_order, earthy, 0, {}},
        {"in order all", take_in_order, earthy, 100, earthy},
        // Stone is worth more than Earth, and every ore more than Stone.
        {"valuable ores", take_valuable, counts_from({{Item::Earth, 3}, {Item::Stone, 3}, {Item::Fossil, 1}}), 3,
         counts_from({{Item::Fossil, 1}, {Item::Stone, 2}})},
    };
    for (const Case& c : cases) {
        // Taking only reports what would be taken. The copy proves that the source keeps its
        // items, so a caller has to subtract them itself.
        const ItemCounts before = c.from;
        EXPECT_EQ(c.take(c.from, c.n), c.want) << c.name;
        EXPECT_EQ(c.from, before) << c.name;
    }
}

TEST(ItemCounts, Covering) {
    const ItemCounts a = counts_from({{Item::Stone, 3}, {Item::Plank, 2}});
    EXPECT_TRUE(counts_cover(a, a));
    EXPECT_TRUE(counts_cover({}, {}));
    EXPECT_TRUE(counts_cover(a, {}));
    // Covering is judged item by item: five items in total do not make up for a third Plank.
    EXPECT_FALSE(counts_cover(a, counts_from({{Item::Plank, 3}})));
    EXPECT_FALSE(counts_cover(a, counts_from({{Item::Drill, 1}})));
}

TEST(ItemCounts, Arithmetic) {
    EXPECT_EQ(counts_from({{Item::Plank, 2}, {Item::Plank, 3}}), counts_from({{Item::Plank, 5}}));
    // 3 - 5 stops at 0 here, where subtract_counts would end the process.
    EXPECT_EQ(saturating_sub_counts(counts_from({{Item::Stone, 3}}), counts_from({{Item::Stone, 5}})), ItemCounts{});
    EXPECT_EQ(saturating_sub_counts(counts_from({{Item::Stone, 5}, {Item::Coal, 1}}), counts_from({{Item::Stone, 2}})),
              counts_from({{Item::Stone, 3}, {Item::Coal, 1}}));
    // Gold and Wood are each absent on one side, so their minimum is 0 and only Iron remains.
    EXPECT_EQ(min_counts(counts_from({{Item::Iron, 4}, {Item::Gold, 1}}), counts_from({{Item::Iron, 2}, {Item::Wood, 7}})),
              counts_from({{Item::Iron, 2}}));
    EXPECT_EQ(scale_counts(counts_from({{Item::Steel, 3}, {Item::Gear, 1}}), 4),
              counts_from({{Item::Steel, 12}, {Item::Gear, 4}}));

    ItemCounts c = counts_from({{Item::Stone, 3}});
    subtract_counts(c, counts_from({{Item::Stone, 3}}));
    EXPECT_EQ(c, ItemCounts{});
    add_counts(c, counts_from({{Item::Wood, 2}, {Item::Earth, 1}}));
    EXPECT_EQ(total_count(c), 3u);
    EXPECT_FALSE(counts_empty(c));
    EXPECT_TRUE(counts_empty({}));
}

TEST(ItemCounts, SumsWrap) {
    ItemCounts c = counts_from({{Item::Coal, 0xFFFFFFFFu}});
    // 0xFFFFFFFF + 2 is 2^32 + 1, which leaves 1 in 32 bits.
    add_counts(c, counts_from({{Item::Coal, 2}}));
    EXPECT_EQ(c[Item::Coal], 1u);
    EXPECT_EQ(scale_counts(counts_from({{Item::Coal, 0x80000001u}}), 2)[Item::Coal], 2u);
    EXPECT_EQ(total_count(counts_from({{Item::Coal, 0xFFFFFFFFu}, {Item::Iron, 1}})), 0u);
    // Empty means no items at all, even when the wrapping total happens to be zero.
    EXPECT_FALSE(counts_empty(counts_from({{Item::Coal, 0xFFFFFFFFu}, {Item::Iron, 1}})));
}

TEST(ItemCountsDeathTest, TakingMoreThanThereIsStops) {
    // The statement under EXPECT_DEATH runs in a child process, so a matching message there counts
    // as a pass.
    ItemCounts c = counts_from({{Item::Stone, 3}});
    EXPECT_DEATH(subtract_counts(c, counts_from({{Item::Stone, 4}})), "took more than there was");
}
