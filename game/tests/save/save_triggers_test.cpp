/*
 * Runs the save plugin through whole frames at chosen times and checks when the world file is
 * written, what it holds and what the player is told when that fails. Tests write messages such as
 * SaveNow or NewWorld, run a frame, then look at the folder, the log and the notice in SaveState.
 * The first frame loads or makes the world, so a test runs one before it touches the world or the
 * state.
 */
#include "game/korvalde/save/messages.hpp"
#include "game/korvalde/save/notices.hpp"
#include "game/korvalde/save/save_world.hpp"
#include "game/korvalde/save/settings.hpp"
#include "game/tests/save/save_fixture.hpp"
#include "sim/mine_sim/snapshot/decode.hpp"
#include "sim/mine_sim/snapshot/write_json.hpp"

using namespace korvalde::save;
using namespace save_test;

namespace {

class SaveTriggers : public TempDir {
protected:
    fs::path save() const { return dir / "w" / "world.json"; }
    korvalde::save::LoadRequest saving_to(const fs::path& p) {
        korvalde::save::LoadRequest o;
        o.save = p.string();
        return o;
    }
    // Whether the frame wrote the save: the file is removed before it.
    bool saved_in_frame(SaveApp& app, double at) {
        // Removing a file that is not there is no error, so this also works before the first save.
        fs::remove(save());
        app.frame_at(at);
        return fs::exists(save());
    }
};

std::uint64_t seed_of(const std::string& text) { return mine_sim::snapshot::decode_snapshot(text).value().seed; }

std::size_t replaced(SaveApp& app) { return app.world().messages<WorldReplaced>().size(); }

}  // namespace

TEST_F(SaveTriggers, EachTriggerSavesOncePerFrame) {
    SaveApp app(saving_to(save()));
    // Starting with no save file makes a world but does not write it.
    EXPECT_FALSE(saved_in_frame(app, 0.0));
    EXPECT_FALSE(saved_in_frame(app, 1.0));

    app.world().write_message(SaveNow{});
    app.world().write_message(SaveNow{});
    EXPECT_TRUE(saved_in_frame(app, 2.0));
    EXPECT_EQ(app.state().last_save, 2.0f);
    // The pending requests were cleared by the save, so the next frame does not save again.
    EXPECT_FALSE(saved_in_frame(app, 3.0));

    // The autosave: strictly more than 30 s after the last trigger.
    EXPECT_FALSE(saved_in_frame(app, 32.0));
    // The last save was at 2.0, so 32.0 is exactly 30 s later and still too early, while 32.5 is
    // 30.5 s later. The count then restarts from 32.5: 62.5 is again exactly 30 s and 62.75 is
    // past it.
    EXPECT_TRUE(saved_in_frame(app, 32.5));
    EXPECT_FALSE(saved_in_frame(app, 62.5));
    EXPECT_TRUE(saved_in_frame(app, 62.75));

    // The saved world is the world as it is now.
    app.world().resource_mut<mine_sim::Clock>().tick = 4321;
    // Only 1.25 s have passed since the save at 62.75, so the autosave is not due and the exit
    // alone must cause this one.
    app.world().write_message(engine::AppExit::success());
    EXPECT_TRUE(saved_in_frame(app, 64.0));
    EXPECT_EQ(app.app.exit_code(), 0);
    EXPECT_EQ(mine_sim::snapshot::decode_snapshot(slurp(save())).value().clock.tick, 4321u);
    EXPECT_EQ(names_in(save().parent_path()), (std::vector<std::string>{"world.json"}));
}

// Every trigger of one frame gives one save: a failing save logs once per frame.
TEST_F(SaveTriggers, FailedSavesAreLoggedAndShownUntilASaveSucceeds) {
    // The save goes to w/world.json, and a plain file named w keeps its folder from being made.
    spill(dir / "w", "a file where the folder should be");
    SaveApp app(saving_to(save()));
    app.frame_at(0.0);
    app.world().write_message(SaveNow{});
    app.world().write_message(engine::AppExit::success());
    // At 31.0 the autosave is due as well, so three triggers meet in this frame and still log one
    // failure.
    app.frame_at(31.0);
    EXPECT_EQ(app.logged(engine::Level::Error, "korvalde::save: saving failed: "), 1u);
    EXPECT_EQ(app.app.exit_code(), 0);  // a failed save on the way out does not change the exit
    ASSERT_TRUE(app.state().notice);
    const std::string notice = *app.state().notice;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // notice begins with the prefix.
    EXPECT_EQ(notice.rfind(std::string(SAVE_FAILED), 0), 0u);
    EXPECT_GT(notice.size(), SAVE_FAILED.size());
    // The log line and the notice must give the same reason after their different prefixes.
    EXPECT_EQ(app.logged(engine::Level::Error, "saving failed: " + notice.substr(SAVE_FAILED.size())), 1u);

    // With the blocking file gone, the next save can make the folder, and its success takes the
    // notice away.
    fs::remove(dir / "w");
    app.world().write_message(SaveNow{});
    app.frame_at(32.0);
    EXPECT_FALSE(app.state().notice);
    EXPECT_TRUE(fs::exists(save()));
}

TEST_F(SaveTriggers, LoadNoticeClearsOnTheNextSave) {
    // An empty object is valid JSON but not a world, so loading fails and sets a notice.
    spill(save(), "{}");
    SaveApp app(saving_to(save()));
    app.frame_at(0.0);
    ASSERT_TRUE(app.state().notice);
    // No message is sent; the autosave, due after 30 s, is what clears the notice.
    app.frame_at(31.0);
    EXPECT_FALSE(app.state().notice);
    // The rejected text is kept under its own name and the later save does not touch it.
    EXPECT_EQ(slurp(dir / "w" / "world.broken.json"), "{}");
}

TEST_F(SaveTriggers, SeededRunWithoutSaveWritesNothing) {
    korvalde::save::LoadRequest o;
    // A seed without a save path leaves the state without a path, so there is nowhere to write.
    o.seed = 5;
    SaveApp app(o);
    app.frame_at(0.0);
    EXPECT_FALSE(app.state().path);
    app.world().write_message(SaveNow{});
    app.world().write_message(NewWorld{});
    // A save request, a new world request and an overdue autosave all fall in this frame.
    app.frame_at(40.0);
    EXPECT_FALSE(app.state().notice);
    EXPECT_EQ(replaced(app), 1u);
    // A changed seed shows that the world was really replaced, although nothing could be saved.
    EXPECT_NE(app.world().resource<mine_sim::world::Terrain>().seed, 5u);
    EXPECT_TRUE(names_in(dir).empty());
}

TEST_F(SaveTriggers, NewWorldKeepsOnePreviousCopy) {
    SaveApp app(saving_to(save()));
    app.frame_at(0.0);
    const std::uint64_t first = app.world().resource<mine_sim::world::Terrain>().seed;
    // No save yet: the copy is skipped, the new world is made and saved.
    app.world().write_message(NewWorld{});
    // Two requests in one frame replace the world once.
    app.world().write_message(NewWorld{});
    app.frame_at(1.0);
    EXPECT_EQ(replaced(app), 1u);
    EXPECT_FALSE(app.state().notice);
    const std::string old_world = mine_sim::snapshot::snapshot_text(mine_sim::snapshot::capture_snapshot(app.world()));
    // The new world reaches the disk in the same frame that made it.
    EXPECT_EQ(slurp(save()), old_world);
    // The first save happened before the new world, so the copy holds the world before it.
    EXPECT_EQ(seed_of(slurp(dir / "w" / "world.previous.json")), first);

    app.world().write_message(NewWorld{});
    app.frame_at(2.0);
    // The copy now holds the second world; the first one is gone, as a single previous copy is
    // kept.
    EXPECT_EQ(slurp(dir / "w" / "world.previous.json"), old_world);
    EXPECT_EQ(slurp(save()), mine_sim::snapshot::snapshot_text(mine_sim::snapshot::capture_snapshot(app.world())));
    EXPECT_EQ(names_in(dir / "w"), (std::vector<std::string>{"world.json", "world.previous.json"}));
}

TEST_F(SaveTriggers, NewWorldIsNotStartedWhenTheOldOneCannotBeKept) {
    spill(dir / "w", "blocks the folder");
    SaveApp app(saving_to(save()));
    app.frame_at(0.0);
    const std::uint64_t seed = app.world().resource<mine_sim::world::Terrain>().seed;
    app.world().write_message(NewWorld{});
    app.frame_at(1.0);
    EXPECT_EQ(replaced(app), 0u);
    EXPECT_EQ(app.world().resource<mine_sim::world::Terrain>().seed, seed);
    ASSERT_TRUE(app.state().notice);
    // The notice joins two prefixes: the new world was not started, because saving the old one
    // failed.
    EXPECT_EQ(app.state().notice->rfind(std::string(NEW_WORLD_FAILED) + std::string(SAVE_FAILED), 0), 0u);
    EXPECT_EQ(app.logged(engine::Level::Warn, "new world not started: "), 1u);

    // The save works but its copy cannot be written.
    fs::remove(dir / "w");
    // A folder with something in it cannot be replaced by a file, so the copy fails while the save
    // itself succeeds.
    fs::create_directories(dir / "w" / "world.previous.json" / "full");
    app.world().write_message(NewWorld{});
    app.frame_at(2.0);
    EXPECT_EQ(replaced(app), 0u);
    EXPECT_EQ(app.world().resource<mine_sim::world::Terrain>().seed, seed);
    ASSERT_TRUE(app.state().notice);
    EXPECT_EQ(app.state().notice->rfind(std::string(NEW_WORLD_FAILED) + std::string(COPY_FAILED), 0), 0u);
    // The save was written before the copy failed and holds the world that is still being played.
    EXPECT_EQ(seed_of(slurp(save())), seed);
}

TEST_F(SaveTriggers, PluginRegistrations) {
    SaveApp app(saving_to(save()));
    engine::World& w = app.world();
    EXPECT_TRUE(app.app.has_plugin("korvalde::save::SavePlugin"));
    EXPECT_TRUE(w.has_resource<Settings>());
    EXPECT_TRUE(w.has_resource<engine::Messages<SaveNow>>());
    EXPECT_TRUE(w.has_resource<engine::Messages<NewWorld>>());
    EXPECT_TRUE(w.has_resource<engine::Messages<WorldReplaced>>());
    // The state appears during the first frame, so SaveApp::state() must not be called before one
    // has run.
    EXPECT_FALSE(w.has_resource<SaveState>());
    EXPECT_EQ(w.schedule(engine::PreStartup).order(), (std::vector<std::string>{"load_world"}));
    EXPECT_EQ(w.schedule(engine::Update).order(), (std::vector<std::string>{"start_new_world", "save_settings"}));
    EXPECT_EQ(w.schedule(engine::Last).order(), (std::vector<std::string>{"save_triggers"}));
}

TEST_F(SaveTriggers, ASavedWorldStartsTheNextRun) {
    std::string saved;
    {
        SaveApp app(saving_to(save()));
        app.frame_at(0.0);
        // Values a fresh world would not have, so the second run can match them only by loading
        // the file.
        app.world().resource_mut<mine_sim::Clock>().tick = 99;
        app.world().resource_mut<mine_sim::Store>().dug = 12;
        app.world().write_message(engine::AppExit::success());
        app.frame_at(0.5);
        saved = slurp(save());
    }
    // The first app is destroyed by now; the file is the only link between the two runs.
    SaveApp next(saving_to(save()));
    next.frame_at(0.0);
    EXPECT_FALSE(next.state().notice);
    EXPECT_EQ(next.world().resource<mine_sim::Clock>().tick, 99u);
    // Comparing the whole text covers all that a snapshot holds, and shows that loading and one
    // frame change none of it.
    EXPECT_EQ(mine_sim::snapshot::snapshot_text(mine_sim::snapshot::capture_snapshot(next.world())), saved);
}
