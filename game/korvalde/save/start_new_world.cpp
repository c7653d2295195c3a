/*
 * Replaces the running world in a fixed order: save the old one, copy that save aside, apply the
 * new snapshot, then announce it. The copy comes after the save so that it holds the old world's
 * latest state. A failure in either of the first two steps goes through refuse and leaves the
 * world as it was.
 */
#include "game/korvalde/save/start_new_world.hpp"

#include <system_error>

#include "engine/core/app.hpp"
#include "game/korvalde/save/files.hpp"
#include "game/korvalde/save/messages.hpp"
#include "game/korvalde/save/notices.hpp"
#include "game/korvalde/save/save_state.hpp"
#include "game/korvalde/save/save_world.hpp"
#include "game/korvalde/save/time_seed.hpp"
#include "sim/mine_sim/config/sim_config.hpp"
#include "sim/mine_sim/snapshot/snapshot.hpp"

namespace korvalde::save {

namespace fs = std::filesystem;

namespace {

// Copies the save to its "previous.json" side name. No save yet is no failure.
std::optional<std::string> keep_previous(const fs::path& path) {
    std::error_code ec;
    // Just a missing file ends here; when the status fails for another reason, read_file below is
    // tried and its error reported.
    if (fs::status(path, ec).type() == fs::file_type::not_found) return std::nullopt;
    const auto bytes = read_file(path);
    if (!bytes) return bytes.error().text;
    if (auto e = write_atomic(with_extension(path, "previous.json"), bytes.value())) return e->text;
    return std::nullopt;
}

void refuse(engine::World& world, const std::string& reason) {
    world.resource_mut<engine::Log>().warn(LOG_TARGET, "new world not started: " + reason);
    world.resource_mut<SaveState>().notice = std::string(NEW_WORLD_FAILED) + reason;
}

}  // namespace

void start_new_world(engine::World& world) {
    auto& requests = world.messages<NewWorld>();
    if (requests.empty()) return;
    // Cleared before the work, so several presses give one new world and a refused request is not
    // retried next frame.
    requests.clear();

    if (auto failed = save_world(world)) {
        refuse(world, std::string(SAVE_FAILED) + *failed);
        return;
    }
    if (const auto& path = world.resource<SaveState>().path) {
        if (auto failed = keep_previous(*path)) {
            refuse(world, std::string(COPY_FAILED) + *failed);
            return;
        }
    }
    const mine_sim::config::SimConfig config = world.resource<mine_sim::config::SimConfig>();
    mine_sim::snapshot::apply_snapshot(mine_sim::snapshot::new_snapshot(time_seed(), config), world);
    world.write_message(WorldReplaced{});
    // Without this the file would hold the old world until the next autosave.
    world.write_message(SaveNow{});
}

}  // namespace korvalde::save
