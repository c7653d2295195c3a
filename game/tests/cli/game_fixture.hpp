#pragma once
// The game as main builds it, but driven frame by frame on a manual clock without opening
// the window (the Window resource stands in), with APPDATA in a temporary folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/app.hpp"
#include "engine/platform/window.hpp"
#include "game/korvalde/cli/launch_options.hpp"
#include "game/korvalde/cli/start_up.hpp"

namespace cli_test {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path_ = fs::temp_directory_path() /
                ("korvalde-cli-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// APPDATA points at a temporary folder while it lives.
class TempAppData {
public:
    TempAppData() {
        if (const char* old = std::getenv("APPDATA")) old_ = old;
        ::setenv("APPDATA", folder_.path().c_str(), 1);
    }
    ~TempAppData() {
        if (old_) ::setenv("APPDATA", old_->c_str(), 1);
        else ::unsetenv("APPDATA");
    }
    const fs::path& path() const { return folder_.path(); }

private:
    TempFolder folder_;
    std::optional<std::string> old_;
};

struct HeadlessGame {
    TempAppData data;
    double seconds = 0.0;
    std::unique_ptr<engine::App> app = std::make_unique<engine::App>();

    // `before_launch` runs in Startup: after the world is loaded, before the options apply.
    explicit HeadlessGame(const std::vector<std::string_view>& args,
                          std::function<void(engine::World&)> before_launch = {}) {
        const korvalde::LaunchOptions options = korvalde::parse_launch_options(args);
        app->insert_resource(engine::ClockSource::manual(&seconds));
        app->world().resource_mut<engine::Log>().print = false;
        korvalde::cli::add_default_plugins(*app, korvalde::cli::primary_window(options));
        korvalde::cli::insert_start_resources(*app, mine_sim::config::SimConfig{}, options);
        korvalde::cli::add_game_plugins(*app);
        app->add_systems(engine::FixedUpdate, engine::system("run_sim_tick", korvalde::cli::run_sim_tick));
        if (before_launch) app->add_systems(engine::Startup, engine::system("test_setup", std::move(before_launch)));
    }

    engine::World& world() { return app->world(); }
    // One frame after `dt` seconds of real time (the first frame has no delta).
    void frame(double dt = 0.0) {
        seconds += dt;
        app->update();
    }
};

}  // namespace cli_test
