/*
 * Orders the miners by id and hands the one being stepped a copy of the others' phases and bags.
 * Sort first: other_miners takes a position in the list, not an id.
 */
#include "sim/mine_sim/miner/roster.hpp"

#include <algorithm>

namespace mine_sim::miner {

void sort_roster(std::vector<RosterEntry>& roster) {
    const auto by_id = [](const RosterEntry& a, const RosterEntry& b) { return a.id < b.id; };
    // A crew of a few: an insertion sort (as stable) spares stable_sort's buffer every tick.
    if (roster.size() > 32) {
        std::stable_sort(roster.begin(), roster.end(), by_id);
        return;
    }
    // Swaps only on a strictly smaller id, which keeps equal ids in their order.
    for (std::size_t i = 1; i < roster.size(); ++i)
        for (std::size_t j = i; j > 0 && by_id(roster[j], roster[j - 1]); --j) std::swap(roster[j], roster[j - 1]);
}

std::vector<OtherMiner> other_miners(std::span<const RosterEntry> roster, std::size_t index) {
    std::vector<OtherMiner> others;
    others.reserve(roster.size());
    for (std::size_t i = 0; i < roster.size(); ++i) {
        if (i != index) others.push_back({roster[i].phase, roster[i].bag});
    }
    return others;
}

}  // namespace mine_sim::miner
