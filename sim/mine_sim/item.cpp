/*
 * Item-by-item arithmetic on fixed arrays of counts, with each item handled independently of the
 * others. The two take functions share one greedy walk and differ only in the order they pass to
 * it.
 */
#include "sim/mine_sim/item.hpp"

#include <algorithm>

#include "engine/core/fail.hpp"

namespace mine_sim {
namespace {

// Must name each item exactly once: a missing item would not be taken, and a repeated one would
// have its first share overwritten.
constexpr std::array<Item, ITEM_COUNT> VALUE_ORDER{
    Item::Drill, Item::Gear,     Item::Bushing, Item::Fitting, Item::Steel,  Item::CopperBar,
    Item::IronBar, Item::Plank,  Item::Wood,    Item::Fossil,  Item::Amethyst, Item::Gold,
    Item::Iron,  Item::Copper,   Item::Coal,    Item::Stone,   Item::Earth};

// Takes as much of each item as the remaining allowance permits. With 5 Earth, 4 Stone and n = 7
// in index order, it picks 5 Earth and 2 Stone. If n exceeds the stock, everything is chosen.
ItemCounts take_visiting(const ItemCounts& counts, std::uint32_t n, const std::array<Item, ITEM_COUNT>& order) {
    ItemCounts choice;
    std::uint32_t remaining = n;
    for (const Item item : order) {
        const std::uint32_t c = std::min(counts[item], remaining);
        choice[item] = c;
        remaining -= c;
    }
    return choice;
}

}  // namespace

ItemCounts zero_counts() { return {}; }

// Items before the failing one are already reduced when it stops, so callers that can fall short
// test with counts_cover first.
void subtract_counts(ItemCounts& counts, const ItemCounts& other) {
    for (std::size_t i = 0; i < ITEM_COUNT; ++i) {
        if (counts.counts[i] < other.counts[i]) engine::fail("took more than there was");
        counts.counts[i] -= other.counts[i];
    }
}

// Taking 5 from 3 gives 0 rather than wrapping.
ItemCounts saturating_sub_counts(const ItemCounts& a, const ItemCounts& b) {
    ItemCounts r;
    for (std::size_t i = 0; i < ITEM_COUNT; ++i)
        r.counts[i] = a.counts[i] > b.counts[i] ? a.counts[i] - b.counts[i] : 0;
    return r;
}

ItemCounts min_counts(const ItemCounts& a, const ItemCounts& b) {
    ItemCounts r;
    for (std::size_t i = 0; i < ITEM_COUNT; ++i) r.counts[i] = std::min(a.counts[i], b.counts[i]);
    return r;
}

ItemCounts scale_counts(const ItemCounts& counts, std::uint32_t factor) {
    ItemCounts r;
    for (std::size_t i = 0; i < ITEM_COUNT; ++i) r.counts[i] = counts.counts[i] * factor;
    return r;
}

// Every count zero: the wrapping total can be zero for counts that are not.
bool counts_empty(const ItemCounts& counts) {
    return std::all_of(counts.counts.begin(), counts.counts.end(), [](std::uint32_t c) { return c == 0; });
}

bool counts_cover(const ItemCounts& counts, const ItemCounts& other) {
    for (std::size_t i = 0; i < ITEM_COUNT; ++i)
        if (counts.counts[i] < other.counts[i]) return false;
    return true;
}

ItemCounts take_in_order(const ItemCounts& counts, std::uint32_t n) { return take_visiting(counts, n, ALL_ITEMS); }

ItemCounts take_valuable(const ItemCounts& counts, std::uint32_t n) { return take_visiting(counts, n, VALUE_ORDER); }

}  // namespace mine_sim
