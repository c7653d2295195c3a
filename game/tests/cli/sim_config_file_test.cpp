/*
 * Checks how the simulation config file is loaded: which inputs give the defaults silently, which
 * also give a note, and that values from a good file are used. load_text writes the given bytes to
 * a temporary config.json and returns the config with the notes made about it.
 */
#include "game/korvalde/cli/load_sim_config.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/tests/cli/game_fixture.hpp"

namespace {

using cli_test::TempFolder;
using mine_sim::config::SimConfig;

struct Loaded {
    SimConfig config;
    std::string notes;
};

Loaded load_text(const std::string& bytes) {
    TempFolder folder;
    const auto file = folder.path() / "config.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the loader opens the file. Binary mode keeps line ends and bad bytes as given.
    std::ofstream(file, std::ios::binary) << bytes;
    std::ostringstream notes;
    SimConfig config = korvalde::cli::load_sim_config(file, notes);
    return {config, notes.str()};
}

TEST(SimConfigFile, SilentDefaults) {
    TempFolder folder;
    std::ostringstream notes;
    EXPECT_EQ(korvalde::cli::load_sim_config(folder.path() / "missing.json", notes), SimConfig{});
    EXPECT_EQ(korvalde::cli::load_sim_config(folder.path(), notes), SimConfig{});  // a folder
    // Both calls above write to the same stream, so one check covers the missing file and the
    // folder.
    EXPECT_EQ(notes.str(), "");
    for (const std::string text : {"{}", " {}\r\n\t"}) {
        const Loaded loaded = load_text(text);
        EXPECT_EQ(loaded.config, SimConfig{}) << text;
        EXPECT_EQ(loaded.notes, "") << text;
    }
}

// Not UTF-8 is unreadable like any other broken file: a note, then the defaults.
TEST(SimConfigFile, NoteOnTextThatIsNotUtf8) {
    // The second text also sets walk_speed, yet plain defaults come back: one bad byte rejects the
    // whole file.
    for (const std::string text :
         {"{\"seconds_per_day\": 6\xFF}", "{\"x\": \"\xFF\", \"walk_speed\": 3}", "\xC0\xAF"}) {
        const Loaded loaded = load_text(text);
        EXPECT_EQ(loaded.config, SimConfig{}) << text;
        EXPECT_NE(loaded.notes.find("config.json: not valid UTF-8; using defaults\n"), std::string::npos) << text;
    }
}

TEST(SimConfigFile, ReadValuesAreUsed) {
    const Loaded loaded = load_text("{\"seconds_per_day\": 120}\n");
    SimConfig want;
    want.seconds_per_day = 120.0f;
    EXPECT_EQ(loaded.config, want);
    EXPECT_EQ(loaded.notes, "");
}

TEST(SimConfigFile, NoteOnErrorsAndDefaults) {
    TempFolder folder;
    const auto file = folder.path() / "config.json";
    std::ofstream(file, std::ios::binary) << "{\"seconds_per_day\": 120}\n x";
    std::ostringstream notes;
    EXPECT_EQ(korvalde::cli::load_sim_config(file, notes), SimConfig{});  // nothing of it is used
    EXPECT_EQ(notes.str(), file.generic_string() + ": trailing characters at line 2 column 2; using defaults\n");
}

}  // namespace
