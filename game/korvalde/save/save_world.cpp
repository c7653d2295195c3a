/*
 * Saves the world when save_triggers finds a reason: a request, a coming exit or the autosave
 * interval. save_world captures and writes it, and leaves the outcome in the notice of SaveState.
 */
#include "game/korvalde/save/save_world.hpp"

#include "engine/core/app.hpp"
#include "game/korvalde/save/files.hpp"
#include "game/korvalde/save/messages.hpp"
#include "game/korvalde/save/notices.hpp"
#include "game/korvalde/save/save_state.hpp"
#include "sim/mine_sim/snapshot/write_json.hpp"

namespace korvalde::save {

std::optional<std::string> save_world(engine::World& world) {
    const SaveState& state = world.resource<SaveState>();
    // Returns before the notice is touched, so the text of a failed load stays visible in a run
    // that does not save.
    if (!state.path) return std::nullopt;
    const std::string text = mine_sim::snapshot::snapshot_text(mine_sim::snapshot::capture_snapshot(world));
    const std::optional<FileError> failed = write_atomic(*state.path, text);
    SaveState& out = world.resource_mut<SaveState>();
    if (!failed) {
        out.notice.reset();
        return std::nullopt;
    }
    world.resource_mut<engine::Log>().error(LOG_TARGET, "saving failed: " + failed->text);
    out.notice = std::string(SAVE_FAILED) + failed->text;
    return failed->text;
}

namespace {

template <class M>
bool pending(const engine::World& world) {
    // A message type that was not registered counts as nothing pending.
    const auto* messages = world.try_resource<engine::Messages<M>>();
    return messages != nullptr && !messages->empty();
}

}  // namespace

void save_triggers(engine::World& world) {
    const float now = world.resource<engine::RealTime>().elapsed_f32();
    const bool due = pending<SaveNow>(world) || pending<engine::AppExit>(world) ||
                     now - world.resource<SaveState>().last_save > AUTOSAVE_SECONDS;
    if (!due) return;
    // Set whatever the result, so a failing autosave is tried again after a full interval and not
    // in each frame.
    world.resource_mut<SaveState>().last_save = now;
    // A request left in the queue would still count as pending at the next call and save again.
    world.messages<SaveNow>().clear();
    static_cast<void>(save_world(world));  // a failure is logged and shown by save_world itself
}

}  // namespace korvalde::save
