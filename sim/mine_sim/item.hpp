#pragma once
// Goods and counts of goods. Every stock, bag, cost and ledger total is an ItemCounts.
// Sums and products wrap modulo 2^32 (play never gets near that); removal is either
// checked or saturating, never a silent wrap below zero.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace mine_sim {

// The index of an item is its position; every item table follows it.
enum class Item : std::uint8_t {
    Earth, Stone, Coal, Copper, Iron, Gold, Amethyst, Fossil, Wood,
    Plank, IronBar, CopperBar, Steel, Fitting, Bushing, Gear, Drill
};

inline constexpr std::size_t ITEM_COUNT = 17;
inline constexpr std::array<Item, ITEM_COUNT> ALL_ITEMS{
    Item::Earth, Item::Stone,   Item::Coal,      Item::Copper, Item::Iron,    Item::Gold,
    Item::Amethyst, Item::Fossil, Item::Wood,    Item::Plank,  Item::IronBar, Item::CopperBar,
    Item::Steel, Item::Fitting, Item::Bushing,   Item::Gear,   Item::Drill};

constexpr std::size_t item_index(Item item) { return static_cast<std::size_t>(item); }

constexpr std::string_view item_name(Item item) {
    constexpr std::array<std::string_view, ITEM_COUNT> names{
        "Earth", "Stone", "Coal",    "Copper",    "Iron",  "Gold",    "Amethyst", "Fossil", "Wood",
        "Plank", "IronBar", "CopperBar", "Steel", "Fitting", "Bushing", "Gear",   "Drill"};
    return names[item_index(item)];
}

// One entry of an item list, the form the data tables write costs and recipes in.
struct ItemAmount {
    Item item = Item::Earth;
    std::uint32_t amount = 0;
    bool operator==(const ItemAmount&) const = default;
};

struct ItemCounts {
    std::array<std::uint32_t, ITEM_COUNT> counts{};

    constexpr std::uint32_t& operator[](Item item) { return counts[item_index(item)]; }
    constexpr const std::uint32_t& operator[](Item item) const { return counts[item_index(item)]; }
    bool operator==(const ItemCounts&) const = default;
};

ItemCounts zero_counts();
// Adds the entries in list order; an item listed twice gets the sum.
constexpr ItemCounts counts_from(std::span<const ItemAmount> list) {
    ItemCounts counts;
    for (const ItemAmount& entry : list) counts[entry.item] += entry.amount;
    return counts;
}
constexpr ItemCounts counts_from(std::initializer_list<ItemAmount> list) {
    return counts_from(std::span<const ItemAmount>(list.begin(), list.size()));
}
// add_counts and total_count run every tick for every building and bag: inline, and in a
// loop the compiler turns into whole vector steps (the counts wrap, so order is free).
inline constexpr std::size_t VECTOR_ITEMS = ITEM_COUNT / 4 * 4;
inline void add_counts(ItemCounts& counts, const ItemCounts& other) {
    for (std::size_t i = 0; i < VECTOR_ITEMS; ++i) counts.counts[i] += other.counts[i];
    for (std::size_t i = VECTOR_ITEMS; i < ITEM_COUNT; ++i) counts.counts[i] += other.counts[i];
}
// Item by item in index order; stops the program when a count is smaller than the other's.
void subtract_counts(ItemCounts& counts, const ItemCounts& other);
ItemCounts saturating_sub_counts(const ItemCounts& a, const ItemCounts& b);
ItemCounts min_counts(const ItemCounts& a, const ItemCounts& b);
ItemCounts scale_counts(const ItemCounts& counts, std::uint32_t factor);
inline std::uint32_t total_count(const ItemCounts& counts) {
    std::uint32_t total = 0;
    for (std::size_t i = 0; i < VECTOR_ITEMS; ++i) total += counts.counts[i];
    for (std::size_t i = VECTOR_ITEMS; i < ITEM_COUNT; ++i) total += counts.counts[i];
    return total;
}
bool counts_empty(const ItemCounts& counts);
// True when every count is at least the other's.
bool counts_cover(const ItemCounts& counts, const ItemCounts& other);
// At most n units, filling items in index order (Earth first). `counts` is not changed.
ItemCounts take_in_order(const ItemCounts& counts, std::uint32_t n);
// At most n units, most valuable first: products down to Wood, then ores from Fossil to
// Coal, then Stone, then Earth. `counts` is not changed.
ItemCounts take_valuable(const ItemCounts& counts, std::uint32_t n);

}  // namespace mine_sim
