// The SDL window loop: exit codes, close requests as messages, wake modes, window requests.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <limits>
#include <string>

#include "engine/core/app.hpp"
#include "engine/platform/frame_loop.hpp"
#include "engine/platform/platform_plugin.hpp"
#include "engine/platform/window.hpp"
#include "engine/platform/window_backend.hpp"

namespace engine::platform {
namespace {

// Runs a real SDL window loop on a small hidden window and steers it from systems that count
// frames, push SDL events and finally write AppExit. small_app must configure the app before a
// test adds systems or replaces FrameLoop. Most tests hand control to app.run() and check its
// return code and frame count afterwards. The cursor test opens the window itself and calls pump
// and update by hand, so that it controls exactly which events share a batch.
App& small_app(App& app) {
    PlatformPlugin plugin;
    plugin.window.title = "loop test";
    plugin.window.physical_width = 32;
    plugin.window.physical_height = 24;
    plugin.window.visible = false;
    app.add_plugin(plugin);
    app.world().resource_mut<Log>().print = false;
    return app;
}

TEST(WindowLoop, RunsUntilTheGameExitsAndReturnsItsCode) {
    App app;
    small_app(app);
    // The counter lives in the lambda's capture, hence mutable, and persists from frame to frame.
    app.add_systems(Update, system("exit_on_third", [frames = 0](World& w) mutable {
                        if (++frames == 3) w.write_message(AppExit{7});
                    }));
    EXPECT_EQ(app.run(), 7);
    // The frame that writes the exit message is completed and is the last one.
    EXPECT_EQ(app.frames(), 3u);
    EXPECT_EQ(app.world().resource<Window>().physical_width, 32u);
    EXPECT_EQ(app.world().resource<Window>().physical_height, 24u);
}

TEST(WindowLoop, CloseRequestIsAMessageAndTheGameDecides) {
    App app;
    small_app(app);
    int requests = 0;
    std::uint64_t requested_at = 0;
    // requests and requested_at are captured by reference so they can be checked after run()
    // returns; the message cursor and frame count stay inside the system.
    app.add_systems(Update, system("close_on_request", [&, cursor = MessageCursor<WindowCloseRequested>{},
                                                        frames = std::uint64_t{0}](World& w) mutable {
                        ++frames;
                        if (frames == 2) {
                            // Pushed during frame 2, after that frame's events were collected, so
                            // the system sees the request in frame 3. It exits two frames later,
                            // in frame 5.
                            SDL_Event quit{};
                            quit.type = SDL_QUIT;
                            SDL_PushEvent(&quit);
                        }
                        if (cursor.any(w)) {
                            ++requests;
                            requested_at = frames;
                        }
                        // Keep going a little after the request: nothing closes by itself.
                        if (requested_at != 0 && frames == requested_at + 2) w.write_message(AppExit::success());
                    }));
    EXPECT_EQ(app.run(), 0);
    // The cursor moves past the message, so frames 4 and 5 do not count it again.
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(requested_at, 3u);
    EXPECT_EQ(app.frames(), 5u);
}

TEST(WindowLoop, ReactiveModeWaitsBetweenFrames) {
    App app;
    small_app(app);
    // Both modes get the same wait, so the result does not depend on which of them applies.
    app.world().insert_resource(FrameLoop{UpdateMode::reactive(0.05), UpdateMode::reactive(0.05)});
    app.add_systems(Update, system("exit_on_sixth", [frames = 0](World& w) mutable {
                        if (++frames == 6) w.write_message(AppExit::success());
                    }));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(app.run(), 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Five waits of 50 ms; a window event may cut a wait short, so only ask for part of it.
    EXPECT_GE(seconds, 0.1);
}

// Frames 1 to 3 each queue an event that starts the following frame, and frame 4 exits. With
// endless waits, a wake-up that failed would make this test hang instead of failing a check.
TEST(WindowLoop, ReactiveWaitEndsWhenAnEventArrives) {
    App app;
    small_app(app);
    // Endless waits: only events start the next frame.
    const double forever = std::numeric_limits<double>::infinity();
    app.world().insert_resource(FrameLoop{UpdateMode::reactive(forever), UpdateMode::reactive(forever)});
    app.add_systems(Update, system("poke_then_exit", [frames = 0](World& w) mutable {
                        if (++frames == 4) {
                            w.write_message(AppExit::success());
                            return;
                        }
                        SDL_Event poke{};
                        // A user event carries no window or input change, so it shows that its
                        // mere arrival ends the wait.
                        poke.type = SDL_USEREVENT;
                        SDL_PushEvent(&poke);
                    }));
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(app.frames(), 4u);
}

// The order of SDL's cursor events within one batch decides whether the cursor is over
// the window afterwards.
struct CursorEvents {
    // Also used as the test name suffix, so it must be letters, digits and underscores.
    const char* name;
    bool leave_last;  // move then leave, or leave then move (it came back)
};

class CursorLeave : public ::testing::TestWithParam<CursorEvents> {};

TEST_P(CursorLeave, OnlyALeaveAfterTheLastMoveClearsTheCursor) {
    App app;
    small_app(app);
    // Opened directly instead of through run(), whose own pumping would split or consume the
    // events pushed below.
    open_window(app);
    World& w = app.world();
    WindowBackend& backend = *w.resource_mut<RenderContext>().backend;
    backend.pump(w);  // whatever the window sent on opening
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 3;
    move.motion.y = 4;
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    // SDL keeps events in push order, so swapping the two calls is the whole difference between
    // the cases.
    SDL_PushEvent(GetParam().leave_last ? &move : &leave);
    SDL_PushEvent(GetParam().leave_last ? &leave : &move);
    // Two steps are needed: pump turns the queued SDL events into messages, and update folds those
    // into the window's cursor position.
    backend.pump(w);
    app.update();
    const auto& cursor = w.resource<Window>().cursor_position;
    if (GetParam().leave_last) {
        EXPECT_FALSE(cursor.has_value());
    } else {
        ASSERT_TRUE(cursor.has_value());
        EXPECT_EQ(*cursor, (Vec2{3.0f, 4.0f}));
    }
    close_window(app);
}

INSTANTIATE_TEST_SUITE_P(Orders, CursorLeave,
                         ::testing::Values(CursorEvents{"move_then_leave", true}, CursorEvents{"leave_then_move", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WindowLoop, WindowRequestsAreAppliedAndCleared) {
    App app;
    small_app(app);
    app.add_systems(Update, system("requests", [frames = 0](World& w) mutable {
                        auto& window = w.resource_mut<Window>();
                        ++frames;
                        // The three changes are made in frame 1 for the loop to pick up. By frame
                        // 3 it has had two chances to apply them, and the minimize flag must be
                        // reset, or the window would be minimized again and again.
                        if (frames == 1) {
                            window.title = "renamed";
                            window.minimize_request = true;
                            window.present_mode = PresentMode::AutoNoVsync;
                        }
                        if (frames == 3) {
                            EXPECT_FALSE(window.minimize_request);
                            w.write_message(AppExit::success());
                        }
                    }));
    EXPECT_EQ(app.run(), 0);
    // Unlike the request flag, the title is lasting state and keeps its value after it is applied.
    EXPECT_EQ(app.world().resource<Window>().title, "renamed");
}

}  // namespace
}  // namespace engine::platform
