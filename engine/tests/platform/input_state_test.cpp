// Input messages folded into button state, cursor and focus; synthetic input works alike.
// Headless: the platform plugin on an app without a window.
#include <gtest/gtest.h>

#include "engine/core/app.hpp"
#include "engine/platform/input.hpp"
#include "engine/platform/platform_plugin.hpp"
#include "engine/platform/window.hpp"

namespace engine::platform {
namespace {

// Drives the platform plugin without a window: tests queue input messages, run app.update() to
// fold them into resources, then read the resulting state. A queued message has no effect on that
// state until the update. Held state lasts across updates, while the just_pressed and
// just_released edges last for one. Tests can also write the button resource directly, which goes
// around the messages.
struct InputApp {
    InputApp() {
        app.add_plugin(PlatformPlugin{});
        app.world().resource_mut<Log>().print = false;
    }
    const ButtonInput<KeyCode>& keys() { return app.world().resource<ButtonInput<KeyCode>>(); }
    const ButtonInput<MouseButton>& mouse() { return app.world().resource<ButtonInput<MouseButton>>(); }
    // Queues a key change with the third field, the repeat flag, false; a test that needs a repeat
    // writes the message itself.
    void key(KeyCode k, ButtonState s) { app.world().write_message(KeyboardInput{k, s, false}); }
    App app;
};

TEST(KeyState, PressHoldRelease) {
    InputApp in;
    in.key(KeyCode::D, ButtonState::Pressed);
    in.app.update();
    EXPECT_TRUE(in.keys().pressed(KeyCode::D));
    EXPECT_TRUE(in.keys().just_pressed(KeyCode::D));
    // An update with no new message ends the just_pressed edge but leaves the key held.
    in.app.update();
    EXPECT_TRUE(in.keys().pressed(KeyCode::D));
    EXPECT_FALSE(in.keys().just_pressed(KeyCode::D));
    in.key(KeyCode::D, ButtonState::Released);
    in.app.update();
    EXPECT_FALSE(in.keys().pressed(KeyCode::D));
    EXPECT_TRUE(in.keys().just_released(KeyCode::D));
    in.app.update();
    EXPECT_FALSE(in.keys().just_released(KeyCode::D));
}

// Both edges must survive a tap shorter than a frame, or game code that polls once per frame would
// miss it. The held state follows the last message, so it ends up released.
TEST(KeyState, PressAndReleaseInOneFrameCountBoth) {
    InputApp in;
    in.key(KeyCode::Q, ButtonState::Pressed);
    in.key(KeyCode::Q, ButtonState::Released);
    in.app.update();
    EXPECT_TRUE(in.keys().just_pressed(KeyCode::Q));
    EXPECT_TRUE(in.keys().just_released(KeyCode::Q));
    EXPECT_FALSE(in.keys().pressed(KeyCode::Q));
}

TEST(KeyState, KeypadKeysAreDistinctAndRepeatsChangeNothing) {
    InputApp in;
    in.key(KeyCode::NumpadSubtract, ButtonState::Pressed);
    in.app.update();
    EXPECT_TRUE(in.keys().pressed(KeyCode::NumpadSubtract));
    EXPECT_FALSE(in.keys().pressed(KeyCode::Minus));
    // The key is already down and its first edge was cleared by this update, so a repeat that
    // counted as a press would show up as a new just_pressed.
    in.app.world().write_message(KeyboardInput{KeyCode::NumpadSubtract, ButtonState::Pressed, true});
    in.app.update();
    EXPECT_FALSE(in.keys().just_pressed(KeyCode::NumpadSubtract));
}

TEST(KeyState, StateWrittenDirectlyStaysHeldUntilReleased) {
    InputApp in;
    in.app.update();
    in.app.world().resource_mut<ButtonInput<KeyCode>>().press(KeyCode::D);
    // No message backs this press, so the updates must not rebuild the held state from messages
    // alone; three of them show that it is not dropped a frame later.
    for (int i = 0; i < 3; ++i) in.app.update();
    EXPECT_TRUE(in.keys().pressed(KeyCode::D));
    in.app.world().resource_mut<ButtonInput<KeyCode>>().release(KeyCode::D);
    in.app.update();
    EXPECT_FALSE(in.keys().pressed(KeyCode::D));
}

TEST(MouseState, ButtonsCursorAndFocus) {
    InputApp in;
    World& w = in.app.world();
    w.write_message(MouseButtonInput{MouseButton::Left, ButtonState::Pressed});
    w.write_message(CursorMoved{{10.0f, 20.0f}});
    // Two moves in one frame: the later position wins, giving (12, 21).
    w.write_message(CursorMoved{{12.0f, 21.0f}});
    in.app.update();
    EXPECT_TRUE(in.mouse().just_pressed(MouseButton::Left));
    // Asserted rather than expected, because the next line dereferences the optional.
    ASSERT_TRUE(w.resource<Window>().cursor_position.has_value());
    EXPECT_EQ(*w.resource<Window>().cursor_position, (Vec2{12.0f, 21.0f}));

    // Losing focus lets go of everything held.
    in.key(KeyCode::W, ButtonState::Pressed);
    in.app.update();
    // Left has been held since the first update and W since the second. Focus loss has to release
    // both, as their real release events may go to another window.
    w.write_message(WindowFocused{false});
    in.app.update();
    EXPECT_FALSE(in.mouse().pressed(MouseButton::Left));
    // The forced release also raises the edge, so code waiting for just_released sees the button
    // go up.
    EXPECT_TRUE(in.mouse().just_released(MouseButton::Left));
    EXPECT_FALSE(in.keys().pressed(KeyCode::W));

    w.write_message(CursorLeft{});
    in.app.update();
    EXPECT_FALSE(w.resource<Window>().cursor_position.has_value());

    // A last move and the leave in one frame: the cursor is gone, not stuck at the edge.
    w.write_message(CursorMoved{{5.0f, 6.0f}});
    in.app.update();
    // Confirms that the cursor is back after the earlier leave; otherwise the final check would
    // pass without the last leave doing anything.
    ASSERT_TRUE(w.resource<Window>().cursor_position.has_value());
    w.write_message(CursorMoved{{0.0f, 6.0f}});
    w.write_message(CursorLeft{});
    in.app.update();
    EXPECT_FALSE(w.resource<Window>().cursor_position.has_value());
}

TEST(MouseState, WheelMessagesReachEveryReaderOnce) {
    InputApp in;
    World& w = in.app.world();
    MessageCursor<MouseWheel> reader;
    w.write_message(MouseWheel{MouseScrollUnit::Pixel, 0.0f, 30.0f});
    in.app.update();
    // The message was written before the update and is still readable after it. Reading moves this
    // cursor past it, so the read after the next update finds nothing.
    const auto seen = reader.read(w);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]->unit, MouseScrollUnit::Pixel);
    EXPECT_EQ(seen[0]->y, 30.0f);
    in.app.update();
    EXPECT_TRUE(reader.read(w).empty());
}

}  // namespace
}  // namespace engine::platform
