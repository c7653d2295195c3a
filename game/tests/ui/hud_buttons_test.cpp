// The HUD's buttons: speed, gear, settings and the two-step new world.
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/node.hpp"
#include "game/korvalde/save/messages.hpp"
#include "game/korvalde/save/settings.hpp"
#include "game/korvalde/ui/hud.hpp"
#include "game/korvalde/ui/hud_buttons.hpp"
#include "game/korvalde/ui/plugin.hpp"
#include "game/tests/ui/ui_fixture.hpp"

namespace {

using namespace korvalde::ui;
using engine::Entity;
using engine::ui::Display;
using ui_test::UiGame;

// Pace holds the current speed and the one to resume at. Pressing 0 stops the game, and pressing
// it again restores the saved speed. The last case, with presses 2, 0, 0, goes {2, 2}, {0, 2}, {2,
// 2}.
TEST(SpeedButtons, PauseResumesAtTheSavedSpeed) {
    const struct {
        Pace before;
        std::vector<float> presses;
        Pace after;
    } cases[] = {
        {{4, 4}, {0}, {0, 4}},
        {{4, 4}, {0, 0}, {4, 4}},
        {{0, 2}, {1}, {1, 1}},
        {{1, 1}, {0, 0}, {1, 1}},
        {{1, 1}, {2, 0, 0}, {2, 2}},
    };
    UiGame game;
    game.frame();
    for (const auto& c : cases) {
        game.world().resource_mut<Pace>() = c.before;
        for (const float p : c.presses) press_speed(game.world(), p);
        EXPECT_EQ(game.world().resource<Pace>(), c.after);
    }
}

TEST(SettingsButtons, CyclesAndValuesOutsideThem) {
    const struct {
        float from, to;
    } scales[] = {{1.0f, 1.25f}, {1.25f, 1.5f}, {1.5f, 1.0f}, {0.5f, 1.25f}, {1.1f, 1.5f},
                  {1.39f, 1.5f}, {1.4f, 1.0f},  {3.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 1.0f}};
    // Sizes between the steps fall into ranges: 1.39 still goes up to 1.5, 1.4 already wraps to
    // 1.0. Ordered comparisons with NaN are false, and it too must end at a usable 1.0.
    for (const auto& s : scales) EXPECT_EQ(next_ui_scale(s.from), s.to) << s.from;
    EXPECT_EQ(next_fps(60), 30u);
    EXPECT_EQ(next_fps(30), 60u);
    // Values outside the pair, 144 and 0 here, go to 60.
    EXPECT_EQ(next_fps(144), 60u);
    EXPECT_EQ(next_fps(0), 60u);
}

TEST(NewWorldButton, ASecondPressWithinFourSecondsConfirms) {
    const struct {
        double gap;
        std::size_t messages;
        bool armed;
    } cases[] = {{3.9, 1, false}, {4.0, 0, true}, {6.0, 0, true}};
    for (const auto& c : cases) {
        UiGame game;
        game.frame();
        game.world().resource_mut<Pace>().speed = 0.0f;  // real time, so paused does not matter
        game.frame(1.0);
        engine::MessageCursor<korvalde::save::NewWorld> asked;
        // Starts the cursor after what was sent so far, so the count below covers just the two
        // presses.
        asked.clear(game.world());
        press_new_world(game.world());
        // The clock stands at 1 s here and the window is 4 s: 1 + 4 = 5. The limit itself is
        // outside: a gap of 4.0 arms again, with deadline 1 + 4 + 4 = 9.
        EXPECT_FLOAT_EQ(game.world().resource<Confirm>().deadline, 5.0f);
        game.frame(c.gap);
        press_new_world(game.world());
        EXPECT_EQ(asked.read(game.world()).size(), c.messages) << c.gap;
        // A confirming press sets the deadline back to 0, which means not armed.
        const float deadline = game.world().resource<Confirm>().deadline;
        if (c.armed) EXPECT_FLOAT_EQ(deadline, static_cast<float>(1.0 + c.gap + 4.0)) << c.gap;
        else EXPECT_EQ(deadline, 0.0f);
    }
}

TEST(HudButtons, ClicksReachTheirObservers) {
    UiGame game;
    game.frame();
    const auto click = [&](Entity button) { game.click(button); };
    const Entity settings = game.only<SettingsPanel>();
    click(game.only<GearButton>());
    EXPECT_EQ(game.display(settings), Display::Flex);
    game.frame();  // laid out now

    for (auto [e, speed] : game.world().query<const Speed>()) {
        if (speed.value != 4.0f) continue;
        click(e);
    }
    EXPECT_EQ(game.world().resource<Pace>(), (Pace{4, 4}));

    // The settings rows: screen mode, frame rate, interface size.
    std::vector<Entity> buttons;
    for (auto [e, fact] : game.world().query<const Fact>()) {
        if (fact == Fact::ScreenMode || fact == Fact::Fps || fact == Fact::Scale)
            buttons.push_back(game.world().get<engine::Parent>(e)->entity);
    }
    ASSERT_EQ(buttons.size(), 3u);
    // The buttons were collected first so that no click changes the world while the query is being
    // walked.
    for (const Entity b : buttons) click(b);
    const auto& s = game.world().resource<korvalde::save::Settings>();
    // One click per row from the defaults: 60 fps goes to 30 and scale 1.0 to 1.25.
    EXPECT_EQ(s, (korvalde::save::Settings{true, 30, 1.25f}));
    click(game.only<GearButton>());
    EXPECT_EQ(game.display(settings), Display::None);
}

}  // namespace
