/*
 * Tests the choice of world at start: a new one, one read from a save, or a new one after a save
 * that failed to load. A file that cannot be used is either moved aside to a .broken.json name, or
 * left untouched with saving switched off, which an empty path shows. The tests look at the
 * returned Loaded, the log and the disk; the last one runs the load as a system inside an app.
 */
#include "engine/core/log.hpp"
#include "game/korvalde/save/files.hpp"
#include "game/korvalde/save/load_world.hpp"
#include "game/korvalde/save/notices.hpp"
#include "game/tests/save/save_fixture.hpp"
#include "sim/mine_sim/snapshot/write_json.hpp"

using namespace korvalde::save;
using namespace save_test;
using mine_sim::snapshot::new_snapshot;
using mine_sim::snapshot::snapshot_text;

namespace {

class LoadWorld : public TempDir {
protected:
    // This override replaces the base SetUp, so the base has to be called by hand.
    void SetUp() override {
        TempDir::SetUp();
        // Turns off printing only: the lines are still gathered in log.lines, which the tests
        // read.
        log.print = false;
    }
    Loaded load(std::optional<std::uint64_t> seed, std::optional<std::string> save) {
        return load_save(seed, save, mine_sim::config::SimConfig{}, log);
    }
    std::size_t warnings() const {
        std::size_t n = 0;
        // The comparison adds 1 for a warning and 0 for any other level.
        for (const auto& [level, text] : log.lines) n += level == engine::Level::Warn;
        return n;
    }
    engine::Log log;
};

}  // namespace

TEST_F(LoadWorld, NoSaveGivesANewWorldSilently) {
    const Loaded l = load(std::nullopt, std::nullopt);
    EXPECT_EQ(l.path, data() / "world.json");
    EXPECT_FALSE(l.notice);
    EXPECT_EQ(l.snapshot.clock.tick, 0u);
    // The 1 is widened before the shift, since shifting a 32-bit int by 32 is undefined.
    EXPECT_LT(l.snapshot.seed, std::uint64_t{1} << 32);
    EXPECT_TRUE(log.lines.empty());
    // Loading alone must not create the data folder.
    EXPECT_FALSE(fs::exists(data()));
}

TEST_F(LoadWorld, SeedOption) {
    const Loaded unsaved = load(5, std::nullopt);
    // No path means that the run is not saved, so a bare --seed cannot overwrite the usual
    // world.json.
    EXPECT_FALSE(unsaved.path);
    EXPECT_EQ(unsaved.snapshot, new_snapshot(5, mine_sim::config::SimConfig{}));

    // With --save too, the named file is not read, whatever it holds.
    const fs::path file = dir / "named.json";
    spill(file, "not json at all");
    const Loaded saved = load(5, file.string());
    EXPECT_EQ(saved.path, file);
    EXPECT_FALSE(saved.notice);
    EXPECT_EQ(saved.snapshot.seed, 5u);
    EXPECT_EQ(slurp(file), "not json at all");
    EXPECT_FALSE(fs::exists(dir / "named.broken.json"));
}

TEST_F(LoadWorld, ReadableSaveLoads) {
    auto s = new_snapshot(77, mine_sim::config::SimConfig{});
    // A tick other than 0 tells the loaded world from a new one with the same seed.
    s.clock.tick = 1234;
    spill(data() / "world.json", snapshot_text(s));
    const Loaded l = load(std::nullopt, std::nullopt);
    EXPECT_EQ(l.snapshot, s);
    EXPECT_FALSE(l.notice);
    EXPECT_EQ(l.path, data() / "world.json");
}

TEST_F(LoadWorld, UnreadableSaveIsMovedAsideWithANotice) {
    struct Case {
        std::string bytes;
        std::string reason;
    };
    // An edited save whose next_id would give a standing building's id to the next one.
    auto colliding = new_snapshot(77, mine_sim::config::SimConfig{});
    // The two buildings get ids 1 and 2 and stand apart, at x 40 and 80. The highest id is 2, so
    // next_id would have to be at least 3; the 1 set below is refused.
    for (const std::uint32_t id : {1u, 2u}) {
        mine_sim::factory::Building b;
        b.id = id;
        b.place = mine_sim::factory::Place{mine_sim::factory::Place::Ground{static_cast<std::int32_t>(40 * id), 0}};
        colliding.factory.buildings.push_back(b);
    }
    colliding.factory.next_id = 1;
    // The reason appears word for word in both the notice and the log. The tick limit
    // 9007199254740992 is 2^53, up to which a double holds every whole number. In the trailing
    // characters case the object fills columns 1 to 22, the space is 23 and the x is 24.
    const Case cases[] = {
        {snapshot_text(colliding), "next_id 1 is not above building id 2"},
        {R"({"version":2,"seed":1,"clock":{"tick":18446744073709551615}})",
         "invalid value: integer `18446744073709551615`, expected u64 at most 9007199254740992"},
        {"{}", "chýba verzia uloženia"},
        {R"({"version":3})", "neznáma verzia uloženia 3"},
        {R"({"version":2,"seed":1} x)", "trailing characters at line 1 column 24"},
        {R"({"version":1})", "poškodené uloženie verzie 1"},
        {"", "EOF while parsing a value at line 1 column 0"},
        {R"({"version":2,"seed":1,"clock":{"tick":5.5}})", "invalid type: floating point `5.5`, expected u64"},
    };
    const fs::path save = data() / "world.json";
    const fs::path broken = data() / "world.broken.json";
    // A backup is in the way from the start, and each later round finds the one made before it.
    // The new backup has to replace it, so just the latest broken save is kept.
    spill(broken, "an older broken save");
    for (const Case& c : cases) {
        // Cleared each round so that the size check below counts the lines of one load.
        log.lines.clear();
        spill(save, c.bytes);
        const Loaded l = load(std::nullopt, std::nullopt);
        EXPECT_EQ(l.notice, std::string(LOAD_FAILED) + c.reason);
        EXPECT_EQ(l.path, save);
        // The file is moved, not copied, which leaves the path free for the new world.
        EXPECT_FALSE(fs::exists(save));
        EXPECT_EQ(slurp(broken), c.bytes);
        EXPECT_EQ(l.snapshot.clock.tick, 0u);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].first, engine::Level::Warn);
        EXPECT_EQ(log.lines[0].second, "korvalde::save: save not loaded: " + c.reason + "; kept as " + broken.string());
    }
    EXPECT_EQ(names_in(data()), (std::vector<std::string>{"world.broken.json"}));
}

TEST_F(LoadWorld, NamedSaveWithoutExtension) {
    const fs::path save = dir / "mysave";
    spill(save, "[");
    const Loaded l = load(std::nullopt, save.string());
    EXPECT_EQ(l.path, save);
    EXPECT_EQ(slurp(dir / "mysave.broken.json"), "[");
    ASSERT_TRUE(l.notice);
    // rfind with position 0 can match at the start only, so this is a prefix test; the end of the
    // parser's message is left open.
    EXPECT_EQ(l.notice->rfind(std::string(LOAD_FAILED) + "EOF while parsing", 0), 0u) << *l.notice;
}

// Nothing is ever written over a save that could not be kept aside.
TEST_F(LoadWorld, SaveThatCannotBeKeptAsideIsNotSavedOver) {
    const fs::path save = data() / "world.json";
    spill(save, "{}");
    // A folder with something in it cannot be replaced by renaming a file onto it, so moving the
    // save aside fails.
    fs::create_directories(data() / "world.broken.json" / "full");
    const Loaded l = load(std::nullopt, std::nullopt);
    EXPECT_FALSE(l.path);
    EXPECT_EQ(l.notice, std::string(LOAD_FAILED) + "chýba verzia uloženia" + std::string(NOT_SAVING));
    EXPECT_EQ(slurp(save), "{}");
    ASSERT_EQ(warnings(), 1u);
    EXPECT_NE(log.lines[0].second.find("save not loaded: chýba verzia uloženia; could not be kept as "),
              std::string::npos);
    EXPECT_NE(log.lines[0].second.find("this run does not save"), std::string::npos);
}

TEST_F(LoadWorld, FolderAsSaveIsLeftAlone) {
    const fs::path folder = dir / "folder.json";
    fs::create_directories(folder / "content");
    const Loaded l = load(std::nullopt, folder.string());
    EXPECT_FALSE(l.path);
    EXPECT_EQ(l.notice, std::string(LOAD_FAILED) + "not a regular file" + std::string(NOT_SAVING));
    EXPECT_TRUE(fs::is_directory(folder / "content"));
    // The backup name is free here, so nothing blocks a move; a folder is still not moved aside.
    EXPECT_FALSE(fs::exists(dir / "folder.broken.json"));
    EXPECT_EQ(warnings(), 1u);
}

// Only a missing file means "no save": a path that cannot be looked at is a failed load.
TEST_F(LoadWorld, UnreachableSaveIsAFailedLoad) {
    // The name has 305 characters, over the 255-byte limit of common file systems, so looking it
    // up fails with an error other than "not found".
    const fs::path save = dir / (std::string(300, 'n') + ".json");
    const Loaded l = load(std::nullopt, save.string());
    EXPECT_FALSE(l.path);
    ASSERT_TRUE(l.notice);
    EXPECT_EQ(*l.notice, std::string(LOAD_FAILED) + "File name too long" + std::string(NOT_SAVING));
    EXPECT_EQ(warnings(), 1u);
}

TEST_F(LoadWorld, LoadWorldSystemInsertsTheState) {
    spill(data() / "world.json", "{}");
    // The request names neither seed nor file, so world.json in the data folder is used. Although
    // that save is unreadable, the frame must still leave a full world, with three miners and
    // terrain.
    SaveApp app(korvalde::save::LoadRequest{});
    app.frame_at(0.0);
    EXPECT_EQ(app.state().path, data() / "world.json");
    EXPECT_EQ(app.state().notice, std::string(LOAD_FAILED) + "chýba verzia uloženia");
    EXPECT_EQ(app.state().last_save, 0.0f);
    EXPECT_EQ(app.world().count<mine_sim::miner::Miner>(), 3u);
    EXPECT_TRUE(app.world().has_resource<mine_sim::world::Terrain>());
    EXPECT_EQ(app.logged(engine::Level::Warn, "save not loaded: chýba verzia uloženia; kept as "), 1u);
}
