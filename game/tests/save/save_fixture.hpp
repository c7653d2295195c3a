/*
 * Gives a test its own empty folder, points APPDATA at it and puts the old value back afterwards,
 * so saves and settings land where the test can look. SaveApp then builds an app on a clock the
 * test sets by hand, and one call to frame_at is one frame at that time. An app has to be made
 * inside the test body, after SetUp, because building it already reads the settings under APPDATA.
 */
#pragma once
// A temporary folder that also serves as APPDATA, and a headless app with persistence.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/app.hpp"
#include "game/korvalde/save/load_request.hpp"
#include "game/korvalde/save/save_plugin.hpp"
#include "game/korvalde/save/save_state.hpp"
#include "sim/mine_sim/config/sim_config.hpp"

namespace save_test {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so a missing file and an empty one look the
// same here.
inline std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void spill(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    // The unnamed stream closes at the end of this statement, so the bytes are in the file before
    // spill returns.
    std::ofstream(p, std::ios::binary) << bytes;
}

// Every file name in the folder, sorted.
inline std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    // The order of a directory_iterator is unspecified; sorting lets tests compare against a fixed
    // list.
    std::sort(out.begin(), out.end());
    return out;
}

class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id separates test programs running at once, the counter separates tests
        // within one program.
        dir = fs::temp_directory_path() /
              ("korvalde-save-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Copied into a string because the pointer from getenv may not survive the setenv below.
        if (const char* old = std::getenv("APPDATA")) old_appdata = old;
        ::setenv("APPDATA", dir.c_str(), 1);
    }
    void TearDown() override {
        if (old_appdata) {
            ::setenv("APPDATA", old_appdata->c_str(), 1);
        } else {
            ::unsetenv("APPDATA");
        }
        fs::remove_all(dir);
    }

    // The data folder under APPDATA.
    fs::path data() const { return dir / "Korvalde"; }

    fs::path dir;
    std::optional<std::string> old_appdata;
};

// An app with persistence on a manual clock; frames are run by the test.
struct SaveApp {
    // The clock is given the address of this member, so it is declared before the app to outlive
    // it, and a SaveApp must stay where it was built.
    double now = 0.0;
    engine::App app;

    explicit SaveApp(korvalde::save::LoadRequest request, mine_sim::config::SimConfig config = {}) {
        app.insert_resource(engine::ClockSource::manual(&now));
        app.insert_resource(std::move(request));
        app.insert_resource(config);
        app.world().resource_mut<engine::Log>().print = false;
        app.add_plugin<korvalde::save::SavePlugin>();
    }

    engine::World& world() { return app.world(); }
    const korvalde::save::SaveState& state() { return world().resource<korvalde::save::SaveState>(); }
    void frame_at(double seconds) {
        now = seconds;
        app.update();
    }
    // Counts over the whole life of the app, not just the last frame.
    std::size_t logged(engine::Level level, std::string_view needle) {
        std::size_t n = 0;
        for (const auto& [l, text] : world().resource<engine::Log>().lines)
            if (l == level && text.find(needle) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace save_test
