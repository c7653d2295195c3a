// The app: frame order, plugins, exit codes and runners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/app.hpp"

namespace {

using engine::App;
using engine::World;

struct Trail {
    std::vector<std::string> labels;
};

// Gives each schedule one system that appends that schedule's label, so the trail shows the order
// in which the schedules ran. The label is captured by value because the loop variable is gone by
// the time the systems run.
void record_every_schedule(App& app) {
    app.init_resource<Trail>();
    for (const engine::Label label :
         {engine::PreStartup, engine::Startup, engine::PostStartup, engine::First, engine::PreUpdate,
          engine::FixedUpdate, engine::Update, engine::PostUpdate, engine::Last, engine::Render}) {
        app.add_systems(label, engine::system("record", [label](World& w) {
            w.resource_mut<Trail>().labels.emplace_back(label);
        }));
    }
}

TEST(App, StartupRunsOnceThenTheFrameSchedulesInOrder) {
    App app;
    double now = 0.0;
    // The manual clock reads now through the pointer, so each assignment to now below moves the
    // app's time for the next update.
    app.world().insert_resource(engine::ClockSource::manual(&now));
    app.world().resource_mut<engine::FixedTime>().timestep = 0.25f;
    record_every_schedule(app);
    app.update();
    now = 0.2;  // below the step: no fixed update
    app.update();
    // With a step of 0.25, the 0.3 s gathered so far hold one whole step, so FixedUpdate appears
    // once, between PreUpdate and Update.
    now = 0.3;  // one fixed step
    app.update();
    const std::vector<std::string> frame{"First", "PreUpdate", "Update", "PostUpdate", "Last", "Render"};
    std::vector<std::string> want{"PreStartup", "Startup", "PostStartup"};
    want.insert(want.end(), frame.begin(), frame.end());
    want.insert(want.end(), frame.begin(), frame.end());
    want.insert(want.end(), {"First", "PreUpdate", "FixedUpdate", "Update", "PostUpdate", "Last", "Render"});
    EXPECT_EQ(app.world().resource<Trail>().labels, want);
    EXPECT_EQ(app.frames(), 3u);
}

// Nothing is added to the app here, so the constructor alone must supply these resources and the
// Render schedule.
TEST(App, HasTheCoreResources) {
    App app;
    const World& w = app.world();
    EXPECT_TRUE(w.has_resource<engine::RealTime>());
    EXPECT_TRUE(w.has_resource<engine::VirtualTime>());
    EXPECT_TRUE(w.has_resource<engine::FixedTime>());
    EXPECT_TRUE(w.has_resource<engine::ClockSource>());
    EXPECT_TRUE(w.has_resource<engine::Log>());
    EXPECT_TRUE(w.has_resource<engine::TaskPool>());
    EXPECT_TRUE(w.has_schedule(engine::Render));
}

struct Config {
    int value = 1;
};

struct ConfigPlugin : engine::Plugin {
    std::string name() const override { return "game::ConfigPlugin"; }
    void build(App& app) override { app.init_resource<Config>(); }
};

struct OuterPlugin : engine::Plugin {
    std::string name() const override { return "game::OuterPlugin"; }
    void build(App& app) override { app.add_plugin<ConfigPlugin>(); }
};

// OuterPlugin pulls in ConfigPlugin, whose init_resource would create a Config with value 1. The
// value 5 inserted earlier must survive, so a game can set its configuration before adding
// plugins.
TEST(App, PluginsBuildOnceAndKeepInsertedResources) {
    App app;
    app.insert_resource(Config{5});
    app.add_plugin<OuterPlugin>();
    EXPECT_TRUE(app.has_plugin("game::OuterPlugin"));
    EXPECT_TRUE(app.has_plugin("game::ConfigPlugin"));
    EXPECT_FALSE(app.has_plugin("game::Other"));
    EXPECT_EQ(app.world().resource<Config>().value, 5);
}

// The first add already brings in ConfigPlugin through OuterPlugin, so adding it directly is the
// second time. The nested route counts just like a direct one.
TEST(AppDeath, AddingAPluginTwiceStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            App app;
            app.add_plugin<OuterPlugin>();
            app.add_plugin<ConfigPlugin>();
        },
        "fatal: plugin added twice: game::ConfigPlugin");
}

// Three exit messages are set up for frame 3: 7, then success from the same system, then 9 from a
// later schedule. The earliest written wins, and the frame count staying at 3 shows that run
// starts no further frame.
TEST(App, TheFirstExitMessageSetsTheCode) {
    App app;
    EXPECT_FALSE(app.exit_code().has_value());
    int frame = 0;
    app.add_systems(engine::Update, engine::system("quit", [&](World& w) {
        if (++frame == 3) {
            w.write_message(engine::AppExit{7});
            w.write_message(engine::AppExit::success());
        }
    }));
    app.add_systems(engine::Last, engine::system("late_quit", [&](World& w) {
        if (frame >= 3) w.write_message(engine::AppExit{9});
    }));
    EXPECT_EQ(app.run(), 7);
    EXPECT_EQ(frame, 3);
    EXPECT_EQ(app.exit_code(), 7);
}

// No exit message is written, so 42 can only come from the runner's return value, and the two
// counted frames from its own update calls.
TEST(App, ACustomRunnerDecidesTheResult) {
    App app;
    int frames = 0;
    app.add_systems(engine::Update, engine::system("count", [&](World&) { ++frames; }));
    app.set_runner([](App& a) {
        a.update();
        a.update();
        return 42;
    });
    EXPECT_EQ(app.run(), 42);
    EXPECT_EQ(frames, 2);
}

// Startup is read here rather than Update because it belongs to the first frame's earliest work:
// the queued insert must be applied before it, or the system would find no Config.
TEST(App, CommandsQueuedBeforeAFrameApplyAtItsStart) {
    App app;
    app.world().queue([](World& w) { w.insert_resource(Config{3}); });
    int seen = 0;
    app.add_systems(engine::Startup,
                    engine::system("see", [&](World& w) { seen = w.resource<Config>().value; }));
    app.update();
    EXPECT_EQ(seen, 3);
}

}  // namespace
