// The self-test run in the game as main builds it, on the manual clock at 1/60 s a frame:
// its lines, what it leaves behind, its clicks and its stops.
#include "game/korvalde/cli/selftest.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/camera.hpp"
#include "engine/ui/node.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/viewport.hpp"
#include "game/korvalde/save/settings.hpp"
#include "game/korvalde/ui/hud.hpp"
#include "game/korvalde/ui/nodes.hpp"
#include "game/korvalde/ui/panels/panel_buttons.hpp"
#include "game/korvalde/ui/panels/panel_nodes.hpp"
#include "game/korvalde/ui/plugin.hpp"
#include "game/korvalde/ui/tools/tools.hpp"
#include "game/tests/cli/game_fixture.hpp"
#include "sim/mine_sim/demo/demo.hpp"
#include "sim/mine_sim/factory/action.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace {

namespace fs = std::filesystem;
using cli_test::HeadlessGame;
using cli_test::TempFolder;
using engine::Entity;
using engine::World;
using korvalde::cli::ClickPhase;
using korvalde::cli::SELFTEST_CHECKS;
using korvalde::cli::SELFTEST_LAST_FRAME;
using korvalde::ui::tools::Tools;
using mine_sim::data::Kind;

constexpr double FRAME = 1.0 / 60.0;

// Runs `hook` (frame number, world) before every frame, until the run ends or one frame
// after the script's last; returns standard output. `frames` counts the frames run.
std::string run(HeadlessGame& game, const std::function<void(std::uint32_t, World&)>& hook = {},
                std::uint32_t* frames = nullptr) {
    testing::internal::CaptureStdout();
    std::uint32_t n = 0;
    for (; n <= SELFTEST_LAST_FRAME + 1 && !game.app->exit_code(); ++n) {
        if (hook) hook(n, game.world());
        game.frame(n == 0 ? 0.0 : FRAME);
    }
    if (frames != nullptr) *frames = n;
    return testing::internal::GetCapturedStdout();
}

// The ten lines with every result "ok", except the checks listed as failed.
std::string lines(const std::vector<std::size_t>& failed = {}) {
    std::string out;
    for (std::size_t i = 0; i < SELFTEST_CHECKS.size(); ++i) {
        const bool ok = std::find(failed.begin(), failed.end(), i) == failed.end();
        out += "SELFTEST " + std::string(SELFTEST_CHECKS[i]) + ": " + (ok ? "ok" : "FAILED") + "\n";
    }
    return out;
}

std::size_t sawmills(const World& world) {
    const auto& buildings = world.resource<mine_sim::factory::Factory>().buildings;
    return static_cast<std::size_t>(
        std::count_if(buildings.begin(), buildings.end(), [](const auto& b) { return b.kind == Kind::Sawmill; }));
}

TEST(Selftest, TenChecksOnANewWorldThenOnItsSaveThatHoldsTheSawmill) {
    TempFolder folder;
    const std::string file = (folder.path() / "w.json").string();
    {
        HeadlessGame game({"--seed", "5", "--save", file, "--selftest"});
        std::uint32_t frames = 0;
        EXPECT_EQ(run(game, {}, &frames), lines());
        EXPECT_EQ(frames, SELFTEST_LAST_FRAME + 1);  // the exit comes in the last frame
        EXPECT_EQ(game.app->exit_code(), 0);
        World& world = game.world();
        EXPECT_EQ(sawmills(world), 1u);
        EXPECT_EQ(world.resource<korvalde::save::Settings>().fps, 60u);  // put back
        EXPECT_EQ(korvalde::save::read_settings(korvalde::save::settings_path()).fps, 60u);
        EXPECT_EQ(world.resource<korvalde::ui::Pace>().speed, 4.0f);  // the rest stays as the test left it
        const auto& tab = world.resource<Tools>().tab;
        ASSERT_TRUE(tab.has_value());
        EXPECT_EQ(tab->view, korvalde::ui::tools::PanelTab::View::Inspect);
    }
    // The saved world holds that sawmill: the check needs a second one from the click.
    std::size_t loaded = 0;
    HeadlessGame game({"--save", file, "--selftest"}, [&](World& world) { loaded = sawmills(world); });
    EXPECT_EQ(run(game), lines());
    EXPECT_EQ(loaded, 1u);
    EXPECT_EQ(sawmills(game.world()), 2u);
}

// The click at 304 and 306 with the hand emptied just before the release: it places
// nothing. With a sawmill in the world already, counting any sawmill would pass.
TEST(Selftest, AClickThatPlacesNothingFailsAlsoWithASawmillStanding) {
    for (const bool standing : {false, true}) {
        HeadlessGame game({"--seed", "5", "--selftest"}, [standing](World& world) {
            if (!standing) return;
            const auto place = mine_sim::demo::find_demo_site(
                world.resource<mine_sim::factory::Factory>(), world.resource<mine_sim::world::Terrain>(),
                world.resource<mine_sim::mine::Mine>(), Kind::Sawmill);
            mine_sim::factory::apply_action(world, mine_sim::factory::Action{
                                                       mine_sim::factory::Action::Construct{*place, Kind::Sawmill}});
        });
        const std::string out = run(game, [](std::uint32_t n, World& world) {
            if (n == 307) world.resource_mut<Tools>().selected = korvalde::ui::tools::NO_KIND;
        });
        EXPECT_EQ(out, lines({8, 9})) << standing;  // nothing placed, so nothing to open either
        EXPECT_EQ(sawmills(game.world()), standing ? 1u : 0u);
        EXPECT_EQ(game.app->exit_code(), 0);
    }
}

// A panel rebuild between two frames leaves a button without layout for one frame: the
// click waits for it, and the lines stay the same. (The panel never rebuilds while a
// button is held, so not between press and release.)
TEST(Selftest, APickButtonSpawnedInTheFrameOfTheClickIsClickedOnceLaidOut) {
    for (const std::uint32_t frame : {230u, 231u}) {  // before the move, before the press
        HeadlessGame game({"--seed", "5", "--selftest"});
        bool pressed = false;
        const std::string out = run(game, [&](std::uint32_t n, World& world) {
            if (n != frame) return;
            const auto old =
                korvalde::cli::selftest_find(world, &korvalde::ui::panels::PickButton::kind, std::uint8_t{0});
            ASSERT_TRUE(old.has_value());
            const Entity panel = world.get<engine::Parent>(*old)->entity;
            const engine::ui::Node node = *world.get<engine::ui::Node>(*old);
            world.despawn_recursive(*old);
            const Entity fresh = korvalde::ui::spawn_button(world, panel, node, [&pressed](World& w) {
                pressed = true;
                korvalde::ui::panels::pick_building(w, Kind::Sawmill);
            });
            world.insert(fresh, korvalde::ui::panels::PickButton{0});
            ASSERT_FALSE(world.has<engine::ui::ComputedNode>(fresh));
        });
        EXPECT_EQ(out, lines()) << frame;
        EXPECT_TRUE(pressed) << frame;
    }
}

TEST(Selftest, ClickNodeAtTheCentreOnTheCameraImageOnlyWhenLaidOut) {
    HeadlessGame game({"--seed", "5", "--selftest"});
    game.frame();
    World& world = game.world();
    const Entity gear = world.single<korvalde::ui::GearButton>();
    const auto& box = *world.get<engine::ui::ComputedNode>(gear);
    ASSERT_TRUE(box.shown);
    const Entity camera = world.single<engine::platform::Camera2d>();
    const auto target = engine::ui::pointer_target(world.get<engine::platform::Camera2d>(camera)->target);
    ASSERT_EQ(target.kind, engine::ui::PointerTarget::Kind::Image);

    const auto pointer = korvalde::cli::selftest_pointer();
    auto& messages = world.messages<engine::ui::PointerInput>();
    struct {
        ClickPhase phase;
        engine::ui::PointerInput::Action action;
    } phases[] = {{ClickPhase::Move, engine::ui::PointerInput::Action::Move},
                  {ClickPhase::Press, engine::ui::PointerInput::Action::Press},
                  {ClickPhase::Release, engine::ui::PointerInput::Action::Release}};
    for (const auto& p : phases) {
        const std::size_t next = messages.next_id();
        ASSERT_TRUE(korvalde::cli::click_node(world, pointer, gear, p.phase));
        std::vector<engine::ui::PointerInput> written;
        messages.for_each_from(next, [&](const engine::ui::PointerInput& m) { written.push_back(m); });
        ASSERT_EQ(written.size(), 1u);
        EXPECT_EQ(written[0].pointer, pointer);
        EXPECT_EQ(written[0].action, p.action);
        EXPECT_EQ(written[0].button, engine::ui::PointerButton::Primary);
        EXPECT_EQ(written[0].location, (engine::ui::Location{target, {box.x + box.width / 2, box.y + box.height / 2}}));
        if (p.phase == ClickPhase::Move) {
            EXPECT_EQ(written[0].delta, (engine::Vec2{1.0f, 1.0f}));
        }
    }

    // The frame-rate button inside the hidden settings panel, and a button not laid out yet.
    const Entity hidden = korvalde::cli::click_target(world, korvalde::cli::ClickTarget::FpsOption);
    const Entity fresh = korvalde::ui::spawn_button(world, engine::Entity{}, engine::ui::Node{}, [](World&) {});
    const std::size_t next = messages.next_id();
    EXPECT_FALSE(korvalde::cli::click_node(world, pointer, hidden, ClickPhase::Move));
    EXPECT_FALSE(korvalde::cli::click_node(world, pointer, fresh, ClickPhase::Move));
    EXPECT_EQ(messages.next_id(), next);
}

TEST(Selftest, FindsTheFirstEntityWithTheWantedValue) {
    HeadlessGame game({"--seed", "5"});
    game.frame();
    const World& world = game.world();
    using korvalde::cli::selftest_find;
    for (const float speed : {0.0f, 1.0f, 2.0f, 4.0f}) {
        const auto e = selftest_find(world, &korvalde::ui::Speed::value, speed);
        ASSERT_TRUE(e.has_value()) << speed;
        EXPECT_EQ(world.get<korvalde::ui::Speed>(*e)->value, speed);
    }
    EXPECT_FALSE(selftest_find(world, &korvalde::ui::Speed::value, 3.0f).has_value());
    EXPECT_TRUE(selftest_find(world, korvalde::ui::Fact::Fps).has_value());
    EXPECT_TRUE(selftest_find(world, &korvalde::ui::panels::DockButton::tab,
                              korvalde::ui::tools::PanelTab::build())
                    .has_value());
    // The Build view is not open: no pick buttons yet.
    EXPECT_FALSE(selftest_find(world, &korvalde::ui::panels::PickButton::kind, std::uint8_t{0}).has_value());
}

TEST(Selftest, NothingWithoutTheOption) {
    HeadlessGame game({"--seed", "5"});
    EXPECT_EQ(run(game), "");
    EXPECT_FALSE(game.app->exit_code().has_value());
    std::size_t custom = 0;
    for (auto [e, id] : game.world().query<const engine::ui::PointerId>()) {
        if (id.kind == engine::ui::PointerId::Kind::Custom) ++custom;
    }
    EXPECT_EQ(custom, 0u);
    EXPECT_EQ(game.world().resource<korvalde::ui::Pace>().speed, 1.0f);
}

template <class C>
void despawn_all(World& world) {
    std::vector<Entity> all;
    for (auto [e, c] : world.query<const C>()) all.push_back(e);
    for (const Entity e : all) world.despawn_recursive(e);
}

// What the script needs and does not find stops the program, in the frame it needs it.
TEST(SelftestDeathTest, StopsWhenWhatItNeedsIsMissing) {
    struct Case {
        const char* name;
        std::uint32_t frame;
        std::function<void(World&)> take_away;
        const char* message;
    };
    const Case cases[] = {
        {"window", 10, [](World& w) { w.remove_resource<engine::platform::Window>(); }, "needs the primary window"},
        {"pause button", 149, despawn_all<korvalde::ui::Speed>, "finds no pause button"},
        {"gear button", 170, despawn_all<korvalde::ui::GearButton>, "exactly one entity with korvalde::ui::GearButton"},
        {"second camera", 149, [](World& w) { w.spawn_with(engine::platform::Camera2d{}); },
         "exactly one entity with engine::platform::Camera2d"},
        {"build tab", 200, despawn_all<korvalde::ui::panels::DockButton>, "finds no Build dock button"},
    };
    for (const Case& c : cases) {
        EXPECT_DEATH(
            {
                HeadlessGame game({"--seed", "5", "--selftest"});
                run(game, [&](std::uint32_t n, World& world) {
                    if (n == c.frame) c.take_away(world);
                });
            },
            c.message)
            << c.name;
    }
}

}  // namespace
