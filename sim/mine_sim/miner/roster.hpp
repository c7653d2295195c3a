#pragma once
// The miners as one tick sees them: a list in ascending id, refreshed after each miner's
// step so that later miners see what earlier ones decided.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/entity.hpp"
#include "sim/mine_sim/item.hpp"
#include "sim/mine_sim/miner/phase.hpp"

namespace mine_sim::miner {

struct RosterEntry {
    // Built in place from the components: a temporary entry moved in was a hot spot.
    RosterEntry(const Phase& p, engine::Entity e, std::uint32_t i, const ItemCounts& b)
        : phase(p), entity(e), id(i), bag(b) {}

    Phase phase;
    engine::Entity entity;
    std::uint32_t id = 0;
    ItemCounts bag;
};

// What a miner knows of another: its phase (its claims) and its bag.
struct OtherMiner {
    Phase phase;
    ItemCounts bag;
};

// Stable by id: saves may repeat ids, and then the earlier entity goes first.
void sort_roster(std::vector<RosterEntry>& roster);

// Every entry but `index`, in roster order.
std::vector<OtherMiner> other_miners(std::span<const RosterEntry> roster, std::size_t index);

}  // namespace mine_sim::miner
