#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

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

    // A save path that is a folder: the rename fails, the folder stays and no tmp is left.
    fs::create_directories(dir / "world.json" / "inside");
    ASSERT_TRUE(write_atomic(dir / "world.json", "complete").has_value());
    EXPECT_TRUE(fs::is_directory(dir / "world.json" / "inside"));
    EXPECT_FALSE(fs::exists(dir / "world.tmp"));

    // The temporary file cannot be opened (a folder holds its name): the previous save stays
    // as it was, and the folder, which is not ours, too.
    const fs::path kept = dir / "kept" / "world.json";
    spill(kept, "previous save");
    fs::create_directories(dir / "kept" / "world.tmp" / "inside");
    ASSERT_TRUE(write_atomic(kept, "never seen").has_value());
    EXPECT_EQ(slurp(kept), "previous save");
    EXPECT_TRUE(fs::is_directory(dir / "kept" / "world.tmp" / "inside"));
}

// A disk that fills up mid-write (here a file size limit, in a child process so the limit
// stays there): the write fails, the previous save stays and no tmp is left behind.
TEST_F(SaveFiles, AWriteCutShortLeavesNoTemporaryFile) {
    const fs::path target = dir / "full" / "world.json";
    spill(target, "previous save");
    const auto write_past_the_limit = [&target] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const auto e = write_atomic(target, std::string(100000, 'x'));
        std::_Exit(e && e->text == "File too large" ? 0 : 1);
    };
    EXPECT_EXIT(write_past_the_limit(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(slurp(target), "previous save");
    EXPECT_EQ(names_in(target.parent_path()), (std::vector<std::string>{"world.json"}));
}

TEST_F(SaveFiles, ReadFile) {
    spill(dir / "f", std::string("a\0b", 3));
    EXPECT_EQ(read_file(dir / "f").value(), std::string("a\0b", 3));
    const auto missing = read_file(dir / "none");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().text, "No such file or directory");
}
