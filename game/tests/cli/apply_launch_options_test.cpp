#include "game/korvalde/cli/apply_launch_options.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "engine/platform/camera.hpp"
#include "game/korvalde/cli/shot_target.hpp"
#include "game/korvalde/view/camera/camera_rig.hpp"
#include "game/tests/cli/game_fixture.hpp"
#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/events.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace {

using namespace std::chrono_literals;
using korvalde::cli::hour_ticks;
using korvalde::cli::warp_ticks;
using korvalde::view::CameraRig;
using cli_test::HeadlessGame;
using mine_sim::factory::Building;
using mine_sim::factory::Place;
using mine_sim::factory::Stage;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// Info lines of the log that start with `prefix`.
std::ptrdiff_t info_lines(const engine::World& world, std::string_view prefix) {
    const auto& lines = world.resource<engine::Log>().lines;
    return std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
        return l.first == engine::Level::Info && l.second.rfind(prefix, 0) == 0;
    });
}

TEST(Warp, TicksAndWhatIsNotCarriedOut) {
    struct {
        double warp;
        std::optional<std::uint64_t> ticks;
    } cases[] = {
        {10.0, 300},        {10.01, 300},  // 300.3 is truncated
        {0.02, 0},          {0.0, std::nullopt},
        {-5.0, std::nullopt}, {NaN, std::nullopt},
        {60000.0, 1800000},  // exactly 100 days of 600 s
        {60000.5, std::nullopt}, {INF, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(warp_ticks(c.warp, 600.0), c.ticks) << c.warp;
}

TEST(Hour, TicksToTheTimeOfDay) {
    struct {
        std::uint64_t tick;
        double hour;
        std::uint64_t ticks;
    } cases[] = {
        {0, 6.0, 16380}, {0, 12.0, 2879}, {0, 0.0, 11879}, {0, 24.0, 11879},
        {16380, 6.0, 0},  // already just below a quarter of the day
        {0, 30.0, 16380}, {0, 18.0, 7379}, {0, -6.0, 7379},  // 7379.99… truncated
        {300, 6.0, 16080},  // phase 0.3566…
        {0, NaN, 0},      {0, INF, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(hour_ticks(c.tick, c.hour, 600.0), c.ticks) << c.tick << " " << c.hour;
}

TEST(LogTexts, NumbersAndDurations) {
    EXPECT_EQ(korvalde::cli::plain_number_text(60.0), "60");
    EXPECT_EQ(korvalde::cli::plain_number_text(2.5), "2.5");
    EXPECT_EQ(korvalde::cli::plain_number_text(0.02), "0.02");
    EXPECT_EQ(korvalde::cli::plain_number_text(1e20), "100000000000000000000");
    EXPECT_EQ(korvalde::cli::plain_number_text(1e-7), "0.0000001");
    struct {
        std::chrono::nanoseconds d;
        const char* text;
    } cases[] = {
        {1500ms, "1.5s"}, {850250us, "850.25ms"}, {1s, "1s"}, {12us, "12\xC2\xB5s"},
        {12345ns, "12.345\xC2\xB5s"}, {7ns, "7ns"}, {0ns, "0ns"}, {61000000001ns, "61.000000001s"},
    };
    for (const auto& c : cases) EXPECT_EQ(korvalde::cli::duration_text(c.d), c.text) << c.text;
}

TEST(ApplyLaunchOptions, WarpRunsTicksDropsTheirEventsAndLogsOnce) {
    HeadlessGame game({"--seed", "5", "--warp", "10"});
    game.frame();
    auto& world = game.world();
    EXPECT_EQ(world.resource<mine_sim::Clock>().tick, 300u);
    EXPECT_TRUE(world.messages<mine_sim::SimEvent>().empty());
    EXPECT_EQ(info_lines(world, "korvalde::cli: simulated 10 s in "), 1);
}

// An event pending before the options apply, as a stand-in for what a loaded world may leave.
void pending_event(engine::World& world) { world.write_message(mine_sim::SimEvent{mine_sim::SimEvent::TileHit{}}); }

TEST(ApplyLaunchOptions, WarpsThatRunNoTick) {
    // A warp above 0 drops the pending events and logs even without a tick; the others do nothing.
    struct {
        const char* warp;
        bool carried_out;
    } cases[] = {{"0.02", true}, {"-1", false}, {"nan", false}, {"inf", false}, {"60001", false}};
    for (const auto& c : cases) {
        HeadlessGame game({"--seed", "5", "--warp", c.warp}, pending_event);
        game.frame();
        auto& world = game.world();
        EXPECT_EQ(world.resource<mine_sim::Clock>().tick, 0u) << c.warp;
        EXPECT_EQ(world.messages<mine_sim::SimEvent>().empty(), c.carried_out) << c.warp;
        EXPECT_EQ(info_lines(world, "korvalde::cli: simulated 0.02 s in "), c.carried_out ? 1 : 0) << c.warp;
        EXPECT_EQ(world.resource<engine::Log>().contains(engine::Level::Info, "simulated "), c.carried_out) << c.warp;
    }
}

TEST(ApplyLaunchOptions, PlayDuringWarpStepsTheScriptedPlayerFirst) {
    // 270 ticks, so the frame's own scripted step (on ticks 300 and 301) stays out of it.
    HeadlessGame game({"--seed", "5", "--warp", "9", "--play"});
    game.frame();
    const auto& factory = game.world().resource<mine_sim::factory::Factory>();
    // One step only (before tick 0): the research chain is queued, nothing is built yet.
    EXPECT_FALSE(factory.queue.empty());
    EXPECT_TRUE(factory.buildings.empty());
}

TEST(ApplyLaunchOptions, HourMovesTheClockAfterTheWarp) {
    HeadlessGame game({"--seed", "5", "--hour", "6"});
    game.frame();
    EXPECT_EQ(game.world().resource<mine_sim::Clock>().tick, 16380u);
    HeadlessGame warped({"--seed", "5", "--hour", "6", "--warp", "10"});
    warped.frame();
    EXPECT_EQ(warped.world().resource<mine_sim::Clock>().tick, 300u + 16080u);
}

TEST(ApplyLaunchOptions, OffScreenTargetOnlyInTheCapturingModes) {
    struct {
        std::vector<std::string_view> args;
        bool target;
    } cases[] = {
        {{"--seed", "1"}, false},
        {{"--seed", "1", "--bench", "5"}, true},
        {{"--seed", "1", "--shot", "s.png", "--size", "800x600"}, true},
        {{"--seed", "1", "--selftest"}, true},
    };
    for (const auto& c : cases) {
        HeadlessGame game(c.args);
        game.frame();
        auto& world = game.world();
        const auto* shot = world.try_resource<korvalde::cli::ShotTarget>();
        ASSERT_EQ(shot != nullptr, c.target) << c.args.size();
        const auto& camera = *world.get<engine::platform::Camera2d>(world.single<engine::platform::Camera2d>());
        if (!c.target) {
            EXPECT_TRUE(camera.target.is_window());
            continue;
        }
        EXPECT_EQ(camera.target.image, shot->image);
        const auto* image = world.resource<engine::platform::Images>().get(shot->image);
        ASSERT_NE(image, nullptr);
        const auto& window = world.resource<engine::platform::Window>();
        EXPECT_EQ(image->width, window.physical_width);
        EXPECT_EQ(image->height, window.physical_height);
        EXPECT_TRUE(image->render_target);
    }
}

// The rig as the launch options leave it, before the camera's own systems first run.
CameraRig launched_rig(HeadlessGame& game) {
    auto rig = std::make_shared<CameraRig>();
    game.app->add_systems(engine::PostStartup, engine::system("test_read_rig", [rig](engine::World& w) {
                                                   *rig = w.resource<CameraRig>();
                                               }).after("apply_launch_options"));
    game.frame();
    return *rig;
}

TEST(ApplyLaunchOptions, CameraPlacement) {
    const CameraRig defaults{};
    // What the view starts with when no option moves the camera.
    EXPECT_EQ(defaults.target, (engine::Vec2{8.0f, 40.0f}));
    EXPECT_EQ(defaults.position, (engine::Vec2{8.0f, 40.0f}));
    EXPECT_EQ(defaults.zoom, 2.0f);
    EXPECT_EQ(defaults.zoom_now, 2.0f);
    EXPECT_FALSE(defaults.zoom_set);
    EXPECT_FALSE(defaults.follow.has_value());
    EXPECT_FALSE(defaults.anchor.has_value());
    struct {
        std::vector<std::string_view> args;
        std::function<void(CameraRig&)> expect;
    } cases[] = {
        {{}, [](CameraRig&) {}},
        {{"--at", "10,5"}, [](CameraRig& r) { r.target = r.position = {320.0f, -160.0f}; }},
        {{"--follow", "2"}, [](CameraRig& r) { r.follow = 2; }},
        {{"--at", "1,1", "--follow", "0"},
         [](CameraRig& r) { r.target = r.position = {32.0f, -32.0f}; r.follow = 0; }},
        {{"--zoom", "3"}, [](CameraRig& r) { r.zoom = r.zoom_now = 3.0f; r.zoom_set = true; }},
        // A tile whose pixel position overflows leaves the camera alone.
        {{"--at", "1e38,0"}, [](CameraRig&) {}},
        {{"--at", "0,-2e37"}, [](CameraRig&) {}},
        // No ready drill in a new world: nothing changes.
        {{"--follow-drill"}, [](CameraRig&) {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string_view> args{"--seed", "2"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        HeadlessGame game(args);
        CameraRig expected = defaults;
        c.expect(expected);
        EXPECT_EQ(launched_rig(game), expected) << (c.args.empty() ? "" : c.args[0]);
    }
}

// A drill on the right side of the first gallery, `at` tiles along it.
void add_drill(engine::World& world, float at, Stage stage) {
    auto& factory = world.resource_mut<mine_sim::factory::Factory>();
    Building b;
    b.id = factory.next_id++;
    b.kind = mine_sim::data::Kind::Drill;
    b.place = Place{Place::Gallery{0, 1, at}};
    b.stage = stage;
    factory.buildings.push_back(b);
}

// A drill site first, then two ready drills: the camera goes to the first ready one.
void add_drills(engine::World& world) {
    add_drill(world, 1.0f, Stage{Stage::Site{0.5f}});
    add_drill(world, 4.0f, Stage{Stage::Ready{}});
    add_drill(world, 7.0f, Stage{Stage::Ready{}});
}

TEST(ApplyLaunchOptions, FollowDrillLooksAtTheFirstReadyDrill) {
    HeadlessGame game({"--seed", "2", "--follow-drill", "--follow", "1"}, add_drills);
    const CameraRig rig = launched_rig(game);
    auto& world = game.world();
    // The ready drill at 4 tiles on the right: sprite from x = 6 * 32 - 112 = 80 and the
    // level's floor, 112 by 64 px; the camera looks at its middle.
    const float floor = static_cast<float>(world.resource<mine_sim::mine::Mine>().levels[0].floor);
    const engine::Vec2 middle{80.0f + 56.0f, -32.0f * floor + 32.0f};
    EXPECT_EQ(rig.target, middle);
    EXPECT_EQ(rig.position, middle);
    EXPECT_EQ(rig.follow, 1u);  // --follow comes after the drill

    HeadlessGame both({"--seed", "2", "--follow-drill", "--at", "3,4"}, add_drills);
    EXPECT_EQ(launched_rig(both).target, (engine::Vec2{96.0f, -128.0f}));
}

TEST(ApplyLaunchOptions, FollowDrillIgnoresAConstructionSite) {
    HeadlessGame game({"--seed", "2", "--follow-drill"},
                      [](engine::World& world) { add_drill(world, 4.0f, Stage{Stage::Site{0.5f}}); });
    EXPECT_EQ(launched_rig(game), CameraRig{});
}

}  // namespace
