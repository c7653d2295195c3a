#include <unistd.h>

#include <variant>

#include "game/korvalde/save/files.hpp"
#include "game/korvalde/save/settings.hpp"
#include "game/tests/save/save_fixture.hpp"

using namespace korvalde::save;
using namespace save_test;

class SaveFiles : public TempDir {};

TEST(SaveFileNames, SideNames) {
    struct Case {
        const char* path;
        const char* extension;
        const char* want;
    };
    const Case cases[] = {
        {"world.json", "tmp", "world.tmp"},
        {"world.json", "broken.json", "world.broken.json"},
        {"world.json", "previous.json", "world.previous.json"},
        {"world", "tmp", "world.tmp"},
        {"saves.d/world", "tmp", "saves.d/world.tmp"},
        {"a/b.c.json", "tmp", "a/b.c.tmp"},
        {".hidden", "tmp", ".hidden.tmp"},
        {"settings.json", "tmp", "settings.tmp"},
    };
    for (const Case& c : cases) EXPECT_EQ(with_extension(c.path, c.extension), fs::path(c.want)) << c.path;

    EXPECT_EQ(temporary_path("world.json"), fs::path("world.tmp"));
    EXPECT_EQ(temporary_path("x.tmp"), fs::path("x.tmp.tmp"));
    EXPECT_EQ(temporary_path("dir/x"), fs::path("dir/x.tmp"));
}

TEST_F(SaveFiles, DataDirFollowsAppdata) {
    EXPECT_EQ(data_dir(), dir / "Korvalde");
    ::unsetenv("APPDATA");
    EXPECT_EQ(data_dir(), fs::path(".") / "Korvalde");
}

TEST_F(SaveFiles, WithoutAppdataTheFirstWriteMakesKorvaldeUnderTheWorkingFolder) {
    ::unsetenv("APPDATA");
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    const auto world = write_atomic(data_dir() / "world.json", "world");
    const auto settings = write_atomic(settings_path(), "settings");
    fs::current_path(before);
    ASSERT_FALSE(world);
    ASSERT_FALSE(settings);
    EXPECT_EQ(slurp(dir / "Korvalde" / "world.json"), "world");
    EXPECT_EQ(slurp(dir / "Korvalde" / "settings.json"), "settings");
    EXPECT_EQ(names_in(dir / "Korvalde"), (std::vector<std::string>{"settings.json", "world.json"}));
}

TEST_F(SaveFiles, WriteAtomicCreatesFoldersAndLeavesNoTemporaryFile) {
    const fs::path target = dir / "a" / "b" / "world.json";
    ASSERT_FALSE(write_atomic(target, "first"));
    EXPECT_EQ(slurp(target), "first");
    ASSERT_FALSE(write_atomic(target, "second, longer"));
    EXPECT_EQ(slurp(target), "second, longer");
    EXPECT_EQ(names_in(target.parent_path()), (std::vector<std::string>{"world.json"}));

    // A target named like the temporary file goes through the whole name plus ".tmp".
    const fs::path tmp_named = dir / "x.tmp";
    ASSERT_FALSE(write_atomic(tmp_named, "data"));
    EXPECT_EQ(slurp(tmp_named), "data");
    EXPECT_FALSE(fs::exists(dir / "x.tmp.tmp"));

    const fs::path bare = dir / "noext";
    ASSERT_FALSE(write_atomic(bare, "z"));
    EXPECT_EQ(slurp(bare), "z");
    EXPECT_FALSE(fs::exists(dir / "noext.tmp"));
}

TEST_F(SaveFiles, WriteAtomicFailures) {
    // The parent folder cannot be made: a file stands in its place.
    spill(dir / "blocker", "keep");
    const auto e = write_atomic(dir / "blocker" / "world.json", "x");
    ASSERT_TRUE(e.has_value());
    EXPECT_FALSE(e->text.empty());
    EXPECT_EQ(slurp(dir / "blocker"), "keep");

    // The rename fails onto a folder: the folder stays, the new content waits complete in tmp.
    fs::create_directories(dir / "world.json" / "inside");
    ASSERT_TRUE(write_atomic(dir / "world.json", "complete").has_value());
    EXPECT_TRUE(fs::is_directory(dir / "world.json" / "inside"));
    EXPECT_EQ(slurp(dir / "world.tmp"), "complete");

    // The temporary file cannot be written: the previous save stays as it was.
    const fs::path kept = dir / "kept" / "world.json";
    spill(kept, "previous save");
    fs::create_directories(dir / "kept" / "world.tmp" / "inside");
    ASSERT_TRUE(write_atomic(kept, "never seen").has_value());
    EXPECT_EQ(slurp(kept), "previous save");
}

TEST_F(SaveFiles, ReadFile) {
    spill(dir / "f", std::string("a\0b", 3));
    EXPECT_EQ(std::get<std::string>(read_file(dir / "f")), std::string("a\0b", 3));
    const auto missing = read_file(dir / "none");
    ASSERT_TRUE(std::holds_alternative<FileError>(missing));
    EXPECT_EQ(std::get<FileError>(missing).text, "No such file or directory");
}
