/*
 * Moves the simulation between the engine world and a Snapshot, and makes the Snapshot of a new
 * world. Capturing gathers the miner entities and copies the resources; applying removes the old
 * miners, replaces the resources and spawns the miners again. Terrain is carried only as seed,
 * edits and pads, so the edits change between a keyed container and a flat list on the way.
 */
#include "sim/mine_sim/snapshot/snapshot.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/world.hpp"
#include "sim/mine_sim/new_world.hpp"

namespace mine_sim::snapshot {

std::vector<EditsEntry> edits_to_list(const world::TerrainEdits& edits) {
    std::vector<EditsEntry> list;
    list.reserve(edits.size());
    for (const auto& [key, tiles] : edits) {
        EditsEntry entry{key.cx, key.cy, {}};
        entry.tiles.assign(tiles.begin(), tiles.end());
        list.push_back(std::move(entry));
    }
    return list;
}

world::TerrainEdits edits_from_list(const std::vector<EditsEntry>& list) {
    world::TerrainEdits edits;
    for (const EditsEntry& entry : list) {
        // A chunk listed again reaches the same entry, so its tiles are merged: (4, 10) followed
        // later by (4, 11) and (6, 3) leaves 4 at 11 and 6 at 3.
        world::ChunkEdits& chunk = edits[world::ChunkKey{entry.cx, entry.cy}];
        for (const auto& [index, tile] : entry.tiles) chunk[index] = tile;
    }
    return edits;
}

Snapshot capture_snapshot(const engine::World& world) {
    Snapshot s;
    // Only entities that hold all three components are captured.
    for (auto [entity, m, body, bag] : world.query<const miner::Miner, const miner::Body, const miner::Bag>())
        s.miners.push_back(MinerEntry{m, body, bag});
    // Sorting by id makes the list independent of the order in which the query visits entities;
    // miners with equal ids keep that order.
    std::stable_sort(s.miners.begin(), s.miners.end(),
                     [](const MinerEntry& a, const MinerEntry& b) { return a.miner.id < b.miner.id; });
    const auto& terrain = world.resource<world::Terrain>();
    s.seed = terrain.seed;
    s.edits = edits_to_list(terrain.edits);
    s.pads = terrain.pads;
    s.clock = world.resource<Clock>();
    s.mine = world.resource<mine::Mine>();
    s.store = world.resource<Store>();
    s.factory = world.resource<factory::Factory>();
    s.version = CURRENT_VERSION;
    return s;
}

void apply_snapshot(Snapshot snapshot, engine::World& world) {
    // The entities are collected first, so that nothing is despawned while the query is still
    // being walked.
    std::vector<engine::Entity> old;
    for (auto [entity, m] : world.query<const miner::Miner>()) old.push_back(entity);
    for (const engine::Entity e : old) world.despawn(e);
    world.insert_resource(
        world::terrain_from_parts(snapshot.seed, edits_from_list(snapshot.edits), std::move(snapshot.pads)));
    world.insert_resource(snapshot.clock);
    world.insert_resource(std::move(snapshot.mine));
    world.insert_resource(std::move(snapshot.store));
    world.insert_resource(std::move(snapshot.factory));
    for (MinerEntry& m : snapshot.miners) {
        // At rest: the view's interpolation starts from where the miner stands.
        const miner::Previous previous{m.body.x, m.body.y};
        world.spawn_with(std::move(m.miner), std::move(m.body), std::move(m.bag), previous);
    }
}

Snapshot new_snapshot(std::uint64_t seed, const config::SimConfig& config) {
    NewWorld made = new_world(seed, config);
    Snapshot s;
    s.version = CURRENT_VERSION;
    s.seed = seed;
    s.clock = made.clock;
    s.mine = std::move(made.mine);
    s.store = std::move(made.store);
    s.factory = std::move(made.factory);
    for (miner::NewMiner& m : made.miners)
        s.miners.push_back(MinerEntry{std::move(m.miner), std::move(m.body), std::move(m.bag)});
    // The terrain itself is dropped: applying makes it again from the seed and these edits.
    s.edits = edits_to_list(made.terrain.edits);
    return s;
}

}  // namespace mine_sim::snapshot
