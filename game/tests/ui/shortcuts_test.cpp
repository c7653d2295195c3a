// The global keys, the game speed handed to virtual time, and the window settings.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/platform/window.hpp"
#include "engine/ui/node.hpp"
#include "game/korvalde/save/save_state.hpp"
#include "game/korvalde/save/settings.hpp"
#include "game/korvalde/ui/hud.hpp"
#include "game/korvalde/ui/plugin.hpp"
#include "game/korvalde/ui/tools/tools.hpp"
#include "game/tests/ui/ui_fixture.hpp"

namespace {

using namespace korvalde::ui;
using engine::Entity;
using engine::ui::Display;
using ui_test::KeyCode;
using ui_test::UiGame;

// Pace holds the running speed and the speed to resume at, so pausing from 2 gives {0, 2}. Taps
// are queued and read in one frame, with Space handled before the digits: from {0, 4}, Digit2 then
// Space first resumes at 4 and then picks 2. Handled in the order pressed, the same taps would end
// paused at {0, 2}. The numpad digits change nothing.
TEST(SpeedKeys, EachKeyOfTheFrameInOrder) {
    const struct {
        Pace before;
        std::vector<KeyCode> keys;
        Pace after;
    } cases[] = {
        {{2, 2}, {KeyCode::Space}, {0, 2}},
        {{0, 2}, {KeyCode::Space}, {2, 2}},
        {{0, 4}, {KeyCode::Digit1}, {1, 1}},
        {{1, 1}, {KeyCode::Digit3}, {4, 4}},
        {{1, 1}, {KeyCode::Space, KeyCode::Digit2}, {2, 2}},  // pause, then speed 2
        {{0, 4}, {KeyCode::Space, KeyCode::Digit2}, {2, 2}},  // resume at 4, then speed 2
        {{0, 4}, {KeyCode::Digit2, KeyCode::Space}, {2, 2}},  // the order of the table, not of the keys
        {{1, 1}, {KeyCode::Numpad2, KeyCode::Numpad3}, {1, 1}},
    };
    UiGame game;
    game.frame();
    for (const auto& c : cases) {
        // One game serves the whole table, so the starting pace is written anew and no case
        // depends on the one before it.
        game.world().resource_mut<Pace>() = c.before;
        for (const KeyCode k : c.keys) game.tap(k);
        game.frame();
        EXPECT_EQ(game.world().resource<Pace>(), c.after) << c.before.speed << " " << static_cast<int>(c.keys[0]);
    }
    // The speed reaches virtual time by the next frame at the latest.
    game.frame();
    // A reference into the world, read again after later frames. The last case left the pace at
    // {1, 1}, hence unpaused at speed 1.
    const auto& time = game.world().resource<engine::VirtualTime>();
    EXPECT_FALSE(time.paused);
    EXPECT_EQ(time.relative_speed, 1.0f);
    // Pausing sets the flag and leaves relative_speed at 1, although the pace itself now has speed
    // 0. Two frames are run because virtual time may take up the change a frame late.
    game.tap(KeyCode::Space);
    game.frame();
    game.frame();
    EXPECT_TRUE(time.paused);
    EXPECT_EQ(time.relative_speed, 1.0f);
}

// One press undoes one layer, so the order decides what the player loses first. Index 0 is a real
// selection and 255 means none, which is why the test starts from 0.
TEST(Escape, DropsTheBuildingThenClosesTheTabThenTogglesTheSettings) {
    UiGame game;
    game.frame();
    auto& tools = game.world().resource_mut<korvalde::ui::tools::Tools>();
    tools.selected = 0;
    tools.tab = korvalde::ui::tools::PanelTab::research();
    const Entity settings = game.only<SettingsPanel>();
    // Reads the three layers together, so that a press which touches more than its own layer fails
    // too.
    const auto state = [&] {
        const auto& t = game.world().resource<korvalde::ui::tools::Tools>();
        return std::tuple{t.selected, t.tab.has_value(), game.display(settings)};
    };
    game.tap(KeyCode::Escape);
    game.frame();
    EXPECT_EQ(state(), std::tuple(std::uint8_t{255}, true, Display::None));
    game.tap(KeyCode::Escape);
    game.frame();
    EXPECT_EQ(state(), std::tuple(std::uint8_t{255}, false, Display::None));
    game.tap(KeyCode::Escape);
    game.frame();
    EXPECT_EQ(state(), std::tuple(std::uint8_t{255}, false, Display::Flex));
    game.tap(KeyCode::Escape);
    game.frame();
    EXPECT_EQ(state(), std::tuple(std::uint8_t{255}, false, Display::None));
}

TEST(Shortcuts, DebugPanelSaveAndFullscreen) {
    UiGame game;
    game.frame();
    const Entity debug = game.only<DebugPanel>();
    game.tap(KeyCode::F3);
    game.frame();
    EXPECT_EQ(game.display(debug), Display::Flex);
    game.tap(KeyCode::F3);
    game.frame();
    EXPECT_EQ(game.display(debug), Display::None);

    // F5 saves in the same frame (persistence takes the message in Last).
    game.tap(KeyCode::F5);
    // A single frame is run before the check, so a save put off to the next frame would leave
    // last_save short of 2.0.
    game.frame(2.0);
    EXPECT_EQ(game.world().resource<korvalde::save::SaveState>().last_save, 2.0f);

    const auto& window = game.world().resource<engine::platform::Window>();
    game.tap(KeyCode::F11);
    // Two frames, so that the changed setting has also reached the window by the time both are
    // checked.
    game.frame();
    game.frame();
    EXPECT_TRUE(game.world().resource<korvalde::save::Settings>().fullscreen);
    EXPECT_EQ(window.mode, engine::platform::WindowMode::BorderlessFullscreen);
    game.tap(KeyCode::F11);
    game.frame();
    game.frame();
    EXPECT_FALSE(game.world().resource<korvalde::save::Settings>().fullscreen);
    EXPECT_EQ(window.mode, engine::platform::WindowMode::Windowed);
}

// The settings go in before the first frame, as if loaded from disk, and must already hold when
// that frame ends.
TEST(WindowSettings, AppliedFromTheFirstFrameAndOnlyUsableScales) {
    UiGame game;
    game.world().insert_resource(korvalde::save::Settings{true, 60, 1.5f});
    game.frame();
    EXPECT_EQ(game.world().resource<engine::platform::Window>().mode,
              engine::platform::WindowMode::BorderlessFullscreen);
    EXPECT_EQ(game.world().resource<engine::ui::UiScale>().value, 1.5f);

    for (const float bad : {0.0f, -1.25f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()}) {
        // Put back to 1.5 before every bad value. Otherwise the 1.0 left by the value before would
        // let a scale that was merely ignored pass.
        game.world().resource_mut<engine::ui::UiScale>().value = 1.5f;
        game.world().resource_mut<korvalde::save::Settings>().ui_scale = bad;
        game.frame();
        EXPECT_EQ(game.world().resource<engine::ui::UiScale>().value, 1.0f) << bad;
    }
    // No window (the program is closing): nothing happens.
    game.world().remove_resource<engine::platform::Window>();
    // 1.25 is a usable scale, so if it were applied without a window the value would move away
    // from the 1.0 the loop left behind.
    game.world().resource_mut<korvalde::save::Settings>().ui_scale = 1.25f;
    game.frame();
    EXPECT_EQ(game.world().resource<engine::ui::UiScale>().value, 1.0f);
}

}  // namespace
