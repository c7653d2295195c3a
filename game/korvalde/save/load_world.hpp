#pragma once
// Putting a world in place at start: the save when it reads, else a new world.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "sim/mine_sim/config/sim_config.hpp"
#include "sim/mine_sim/snapshot/snapshot.hpp"

namespace engine {
class World;
struct Log;
}  // namespace engine

namespace korvalde::save {

struct Loaded {
    mine_sim::snapshot::Snapshot snapshot;
    std::optional<std::filesystem::path> path;  // where this run saves
    std::optional<std::string> notice;
};

// The save's path and seed come from the LoadRequest. A save that does
// not read is moved to its "broken.json" side name; when it can be neither moved nor
// copied there, or is not a regular file, the run does not save over it.
Loaded load_save(const std::optional<std::uint64_t>& seed, const std::optional<std::string>& save,
                 const mine_sim::config::SimConfig& config, engine::Log& log);

// PreStartup, exclusive: needs LoadRequest and SimConfig; applies the world and inserts SaveState.
void load_world(engine::World& world);

}  // namespace korvalde::save
