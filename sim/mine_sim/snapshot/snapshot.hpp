#pragma once
// The whole world as it is saved: everything of the simulation that is not derived again
// at start. Capturing copies from the engine world; applying moves into it.
#include <cstdint>
#include <utility>
#include <vector>

#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/config/sim_config.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/miner/miner.hpp"
#include "sim/mine_sim/store.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace engine {
class World;
}

namespace mine_sim::snapshot {

inline constexpr std::uint32_t CURRENT_VERSION = 2;

struct MinerEntry {
    miner::Miner miner;
    miner::Body body;
    miner::Bag bag;
    bool operator==(const MinerEntry&) const = default;
};

// One edited chunk: its key and its (tile index, packed tile) pairs.
struct EditsEntry {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    std::vector<std::pair<std::uint8_t, std::uint16_t>> tiles;
    bool operator==(const EditsEntry&) const = default;
};

struct Snapshot {
    std::uint32_t version = CURRENT_VERSION;
    std::uint64_t seed = 0;
    Clock clock;
    mine::Mine mine;
    Store store;
    factory::Factory factory;
    std::vector<MinerEntry> miners;  // ascending miner id when captured
    std::vector<EditsEntry> edits;   // ascending chunk, then tile index
    std::vector<world::Pad> pads;    // in the terrain's order
    bool operator==(const Snapshot&) const = default;
};

std::vector<EditsEntry> edits_to_list(const world::TerrainEdits& edits);
// The reverse; a chunk or tile listed again overrides the earlier one.
world::TerrainEdits edits_from_list(const std::vector<EditsEntry>& list);

// Needs Terrain, Clock, Mine, Store and Factory; a missing one stops the program.
Snapshot capture_snapshot(const engine::World& world);
// Replaces the simulation resources and every miner entity.
void apply_snapshot(Snapshot snapshot, engine::World& world);
// A new world of that seed; touches no engine world.
Snapshot new_snapshot(std::uint64_t seed, const config::SimConfig& config);

}  // namespace mine_sim::snapshot
