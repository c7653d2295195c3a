#include "sim/mine_sim/snapshot/invariants.hpp"

#include <set>
#include <variant>

namespace mine_sim::snapshot {

namespace {

std::string building(std::uint32_t id) { return "building " + std::to_string(id) + ": "; }

bool beyond(std::int32_t v, std::int32_t lo) { return v < lo || v > GROUND_LIMIT; }

}  // namespace

std::optional<std::string> check_snapshot(const Snapshot& snapshot) {
    // The miners walk and mark the shaft row by row up to its bottom, and galleries column by
    // column: a row or length far outside play would take them billions of steps.
    if (beyond(snapshot.mine.shaft, -GROUND_LIMIT))
        return "mine shaft row " + std::to_string(snapshot.mine.shaft) + " lies outside the play area";
    for (std::size_t i = 0; i < snapshot.mine.levels.size(); ++i) {
        const mine::Level& level = snapshot.mine.levels[i];
        if (beyond(level.floor, -GROUND_LIMIT) || beyond(level.len[0], 0) || beyond(level.len[1], 0))
            return "mine level " + std::to_string(i) + " lies outside the play area";
    }
    std::set<std::uint32_t> ids;
    for (const factory::Building& b : snapshot.factory.buildings) {
        if (!ids.insert(b.id).second) return "duplicate building id " + std::to_string(b.id);
        if (const auto* g = std::get_if<factory::Place::Gallery>(&b.place.value)) {
            if (g->level >= snapshot.mine.levels.size())
                return building(b.id) + "gallery level " + std::to_string(g->level) + " does not exist";
            if (g->side > 1) return building(b.id) + "gallery side " + std::to_string(g->side) + " is neither 0 nor 1";
        } else {
            const auto& ground = std::get<factory::Place::Ground>(b.place.value);
            if (ground.x < -GROUND_LIMIT || ground.x > GROUND_LIMIT || ground.y < -GROUND_LIMIT ||
                ground.y > GROUND_LIMIT)
                return building(b.id) + "ground place " + std::to_string(ground.x) + ", " + std::to_string(ground.y) +
                       " lies outside the play area";
        }
    }
    // The next construction takes next_id: at or below a standing id it would collide.
    if (!ids.empty() && *ids.rbegin() >= snapshot.factory.next_id)
        return "next_id " + std::to_string(snapshot.factory.next_id) + " is not above building id " +
               std::to_string(*ids.rbegin());
    return std::nullopt;
}

}  // namespace mine_sim::snapshot
