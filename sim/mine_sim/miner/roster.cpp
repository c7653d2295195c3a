#include "sim/mine_sim/miner/roster.hpp"

#include <algorithm>

namespace mine_sim::miner {

void sort_roster(std::vector<RosterEntry>& roster) {
    std::stable_sort(roster.begin(), roster.end(),
                     [](const RosterEntry& a, const RosterEntry& b) { return a.id < b.id; });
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
