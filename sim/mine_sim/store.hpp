#pragma once
// The store resource: what lies in the store, the world's running totals and the recent
// unloads from which the user interface shows the unload rate.
#include <cstdint>
#include <deque>

#include "sim/mine_sim/item.hpp"

namespace mine_sim {

struct Ledger {
    ItemCounts mined;  // from the ground and the forest (the starting stock counts as mined)
    ItemCounts made;   // batch outputs and what demolitions give back
    ItemCounts used;   // construction, study costs and batch inputs
    bool operator==(const Ledger&) const = default;
};

// One miner's bag emptied into the store.
struct Unload {
    std::uint64_t tick = 0;    // Clock.tick of the unload
    std::uint32_t amount = 0;  // items unloaded
    bool operator==(const Unload&) const = default;
};

// Ticks of unloads kept in `Store::recent` behind the current tick (three minutes).
inline constexpr std::uint64_t RECENT_WINDOW_TICKS = 5400;

// What a new world starts with: Stone 10 and Wood 10.
inline ItemCounts starting_stock() { return counts_from({{Item::Stone, 10}, {Item::Wood, 10}}); }

struct Store {
    ItemCounts stock = starting_stock();
    Ledger ledger{starting_stock(), {}, {}};
    std::uint64_t dug = 0;      // tiles dug out by miners and drills
    std::uint64_t drilled = 0;  // of those, by drills
    std::deque<Unload> recent;  // oldest first; only the last RECENT_WINDOW_TICKS are kept
    bool operator==(const Store&) const = default;
};

// Items unloaded per minute over the recent window: at least 30 s, at most 180 s.
float store_rate(const Store& store, std::uint64_t tick);

}  // namespace mine_sim
