// The camera's two systems driven through the engine's input messages.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/camera.hpp"
#include "engine/platform/transform.hpp"
#include "engine/ui/pointer.hpp"
#include "engine/ui/style.hpp"
#include "game/korvalde/view/camera/camera_math.hpp"
#include "game/korvalde/view/camera/camera_plugin.hpp"
#include "game/korvalde/view/camera/camera_rig.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/tests/view/view_app.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/miner/miner.hpp"

namespace {

using engine::platform::KeyCode;
using engine::platform::MouseButton;
using engine::platform::MouseScrollUnit;
using korvalde::view::CameraRig;
using korvalde::view::camera::ViewArea;

// Drives the camera plugin inside a test app and checks where zoom, pan, drag and follow input
// leave the view. The constructor adds the plugin and a mine, then runs one frame so that the rig
// already holds its base zoom. A test queues input, lets time pass with frame(), tap() or
// settle(), and reads the outcome from the rig, from the view rectangle or from the transform of
// the camera entity. The rig comes back as a mutable reference, so tests also plant values in it
// directly.
struct Camera : view_test::ViewApp {
    explicit Camera(std::uint32_t width = 1440, std::uint32_t height = 860) : ViewApp(width, height) {
        add<korvalde::view::camera::CameraPlugin>();
        // The 10 is the shaft bottom row, which sets the lower pan limit: (10 + 60) rows of 32 px
        // give the -2240 that PanningKeys expects.
        world().insert_resource(mine_sim::mine::Mine{10, {}, {}});
        frame();  // start-up and the base zoom
    }
    CameraRig& rig() { return world().resource_mut<CameraRig>(); }
    engine::Rect view() { return world().resource<ViewArea>().rect; }
    engine::Vec3 translation() {
        const engine::Entity cam = world().single<engine::platform::Camera2d>();
        return world().get<engine::platform::Transform>(cam)->translation;
    }
    // The shown position and zoom ease toward their goals over many frames, so tests let them run
    // out before comparing, and then still allow a small tolerance.
    void settle(int frames = 240) {
        for (int i = 0; i < frames; ++i) frame();
    }
    void miner(std::uint32_t id, float x, float y) {
        mine_sim::miner::Miner miner;
        miner.id = id;
        mine_sim::miner::Body body;
        body.x = x;
        body.y = y;
        // Previous equals the body, so the miner stands still and its followed position is exact.
        world().spawn_with(miner, body, mine_sim::miner::Previous{x, y});
    }
    // The interface lies under the mouse.
    void over_panel() {
        const engine::Entity panel = world().spawn_with(engine::ui::Node{});
        // Replaces whatever the mouse hovered with this one panel. The entry stays until a test
        // clears it, as Dragging does.
        world().init_resource<engine::ui::HoverMap>().hovered[engine::ui::PointerId::mouse()] = {panel};
    }
};

TEST(Camera, FirstFrameTakesTheBaseZoomAndShowsTheView) {
    Camera cam;
    EXPECT_EQ(cam.rig().zoom, 1.0f);
    EXPECT_EQ(cam.rig().zoom_now, 1.0f);
    EXPECT_TRUE(cam.rig().zoom_set);
    EXPECT_EQ(cam.translation(), (engine::Vec3{8.0f, 40.0f, 0.0f}));
    EXPECT_EQ(cam.view(), (engine::Rect{{-712.0f, -390.0f}, {728.0f, 470.0f}}));
    const engine::Entity e = cam.world().single<engine::platform::Camera2d>();
    EXPECT_EQ(cam.world().get<engine::platform::Camera2d>(e)->scale, 1.0f);

    // A height of 1440 gives base zoom 2, so each half of the view is 720 / 2 = 360 world units,
    // and the camera scale is the inverse of the zoom, 0.5.
    Camera tall(1440, 1440);
    EXPECT_EQ(tall.rig().zoom, 2.0f);
    EXPECT_EQ(tall.view(), (engine::Rect{{8.0f - 360.0f, 40.0f - 360.0f}, {8.0f + 360.0f, 40.0f + 360.0f}}));
    EXPECT_EQ(tall.world().get<engine::platform::Camera2d>(tall.world().single<engine::platform::Camera2d>())->scale,
              0.5f);
}

TEST(Camera, WheelRemainder) {
    Camera cam;
    cam.cursor({700.0f, 400.0f});
    cam.wheel(150.0f, MouseScrollUnit::Pixel);
    cam.frame();
    EXPECT_EQ(cam.rig().zoom, 2.0f);  // one step, the rest dropped
    // A second frame without new wheel input shows that the surplus of the 150 pixels was not kept
    // for another step.
    cam.frame();
    EXPECT_EQ(cam.rig().zoom, 2.0f);

    Camera slow;
    slow.cursor({700.0f, 400.0f});
    slow.wheel(30.0f, MouseScrollUnit::Pixel);
    slow.frame();
    EXPECT_EQ(slow.rig().zoom, 1.0f);
    // Pixel scrolling adds up over frames: 30 is too little for a step, 30 + 30 is enough.
    slow.wheel(30.0f, MouseScrollUnit::Pixel);
    slow.frame();
    EXPECT_EQ(slow.rig().zoom, 2.0f);
    EXPECT_EQ(slow.rig().anchor, (engine::Vec2{700.0f, 400.0f}));

    // A key step with a fraction of a pixel scroll still pending zooms about the centre.
    Camera part;
    part.cursor({700.0f, 400.0f});
    part.wheel(30.0f, MouseScrollUnit::Pixel);
    // Pressed without a frame in between, so the key and the unfinished scroll reach the camera
    // together.
    part.press(KeyCode::E);
    part.frame();
    EXPECT_EQ(part.rig().zoom, 2.0f);
    EXPECT_FALSE(part.rig().anchor.has_value());
}

TEST(Camera, ZoomKeys) {
    Camera cam;
    cam.cursor({700.0f, 400.0f});
    // 7 is not a zoom step itself. E goes to the next one above, 8; Minus and Q then take one step
    // each, 8 to 6 to 5.
    cam.rig().zoom = 7.0f;
    cam.tap(KeyCode::E);
    cam.frame();
    EXPECT_EQ(cam.rig().zoom, 8.0f);
    cam.tap(KeyCode::Minus);
    cam.tap(KeyCode::Q);
    cam.frame();
    EXPECT_EQ(cam.rig().zoom, 5.0f);
    // Both in one frame zoom out.
    cam.press(KeyCode::Q);
    cam.press(KeyCode::E);
    cam.frame();
    EXPECT_EQ(cam.rig().zoom, 4.0f);
    cam.release(KeyCode::Q);
    cam.release(KeyCode::E);
    cam.frame();

    // At the largest step E keeps it; the anchor is set all the same and nothing shifts.
    cam.rig().zoom = cam.rig().zoom_now = 10.0f;
    // Cleared so that the anchor found below can only come from the Equal key.
    cam.rig().anchor.reset();
    cam.settle(60);
    const engine::Vec2 before = cam.rig().target;
    cam.tap(KeyCode::Equal);
    cam.frame();
    EXPECT_EQ(cam.rig().zoom, 10.0f);
    EXPECT_EQ(cam.rig().anchor, (engine::Vec2{700.0f, 400.0f}));
    // The zoom stays at 10, so the world point under the cursor does not shift and the target must
    // match exactly, without a tolerance.
    EXPECT_EQ(cam.rig().target, before);
}

TEST(Camera, ZoomStaysAboutTheCursor) {
    Camera cam;
    // One pixel short of the right edge and halfway down: 719 px right of the centre at 720 and
    // level with it, so only x should change.
    cam.cursor({1439.0f, 430.0f});
    cam.wheel(1.0f);
    cam.frame();
    ASSERT_EQ(cam.rig().zoom, 2.0f);
    cam.settle();
    // World x under the cursor was 8 + 719 at zoom 1; at zoom 2 it is the same point.
    EXPECT_NEAR(cam.rig().position.x + 719.0f / 2.0f, 727.0f, 0.5f);
    EXPECT_NEAR(cam.rig().position.y, 40.0f, 0.5f);
}

TEST(Camera, HomeWhileAZoomStillEasesGoesHome) {
    Camera cam;
    cam.cursor({1439.0f, 430.0f});
    cam.wheel(1.0f);
    cam.frame();
    // Just two frames after the wheel step the zoom is still on its way from 1 to 2. An anchor
    // that survived H would go on shifting the target while the zoom eases, and the camera would
    // miss (8, 40).
    cam.frame();
    cam.tap(KeyCode::H);
    EXPECT_FALSE(cam.rig().anchor.has_value());
    cam.settle();
    EXPECT_NEAR(cam.rig().position.x, 8.0f, 0.1f);
    EXPECT_NEAR(cam.rig().position.y, 40.0f, 0.1f);
}

TEST(Camera, PanningKeys) {
    Camera cam;
    cam.press(KeyCode::W);
    cam.frame(0.5);  // capped to 0.1 s: 1500 px/s at zoom 1
    EXPECT_FLOAT_EQ(cam.rig().target.y, 40.0f + 150.0f);
    cam.release(KeyCode::W);
    cam.press(KeyCode::ArrowLeft);
    cam.press(KeyCode::ArrowDown);
    cam.press(KeyCode::ShiftLeft);
    cam.frame(0.05);
    // Two directions at once are scaled by 1 / sqrt(2), so a diagonal is no faster than a straight
    // pan. Shift multiplies by 2.5, which gives 187.5 / 1.414, about 132.6 px on each axis.
    const float d = 1500.0f * 2.5f * 0.05f / std::sqrt(2.0f);
    EXPECT_NEAR(cam.rig().target.x, 8.0f - d, 1e-3f);
    EXPECT_NEAR(cam.rig().target.y, 190.0f - d, 1e-3f);
    // Held long enough, the target stops 60 rows below the shaft bottom (row 10).
    cam.release(KeyCode::ArrowLeft);
    // Shift is still held, so each frame covers 375 px and the limit is reached after about seven
    // of the 40 frames; the rest push against it.
    for (int i = 0; i < 40; ++i) cam.frame(0.1);
    EXPECT_EQ(cam.rig().target.y, -2240.0f);
    cam.release(KeyCode::ArrowDown);
    cam.press(KeyCode::W);
    for (int i = 0; i < 40; ++i) cam.frame(0.1);
    EXPECT_EQ(cam.rig().target.y, 420.0f);
}

TEST(Camera, PanelsStopZoomingButNotPanning) {
    Camera cam;
    cam.cursor({700.0f, 400.0f});
    cam.over_panel();
    cam.tap(KeyCode::E);
    cam.wheel(3.0f);
    cam.frame();
    EXPECT_EQ(cam.rig().zoom, 1.0f);
    cam.press(KeyCode::D);
    cam.frame(0.1);
    EXPECT_FLOAT_EQ(cam.rig().target.x, 158.0f);
}

TEST(Camera, Dragging) {
    Camera cam;
    cam.mouse(MouseButton::Middle, true);
    // The press gets a frame of its own, so the drag has begun before the motion arrives.
    cam.frame();
    cam.motion({10.0f, 5.0f});
    cam.motion({2.0f, 1.0f});
    cam.frame();
    // Both motions of the frame count, (12, 6) in total. The world moves with the mouse, so the
    // camera goes 12 left; screen y points down and world y up, so it goes 6 up.
    EXPECT_EQ(cam.rig().target, (engine::Vec2{8.0f - 12.0f, 40.0f + 6.0f}));
    // The shown position moves along without easing.
    EXPECT_EQ(cam.rig().position, cam.rig().target);
    cam.mouse(MouseButton::Middle, false);
    cam.frame();
    cam.motion({10.0f, 0.0f});
    cam.frame();
    EXPECT_EQ(cam.rig().target.x, -4.0f);

    // A drag that starts on a panel never pans, even once the pointer leaves it.
    Camera panel;
    panel.over_panel();
    panel.mouse(MouseButton::Left, true);
    panel.frame();
    panel.world().resource_mut<engine::ui::HoverMap>().hovered.clear();
    panel.motion({10.0f, 5.0f});
    panel.frame();
    EXPECT_EQ(panel.rig().target, (engine::Vec2{8.0f, 40.0f}));
}

TEST(Camera, FollowCycle) {
    Camera cam;
    // Spawned out of order, so the expected 1, 3, 7 shows that the cycle goes by id.
    cam.miner(3, 10.0f, 2.0f);
    cam.miner(1, -4.0f, 0.0f);
    cam.miner(7, 1.0f, 30.0f);
    std::vector<std::optional<std::uint32_t>> seen;
    for (int i = 0; i < 4; ++i) {
        cam.tap(KeyCode::F);
        seen.push_back(cam.rig().follow);
    }
    EXPECT_EQ(seen, (std::vector<std::optional<std::uint32_t>>{1, 3, 7, std::nullopt}));

    cam.tap(KeyCode::F);
    cam.frame();
    // Miner 1 at tile (-4, 0): x is -4 * 32 and y is 30 above its row.
    EXPECT_EQ(cam.rig().target, (engine::Vec2{-128.0f, 30.0f}));
    // A zoom step while following zooms about the middle: the miner stays centred.
    cam.cursor({1400.0f, 100.0f});
    cam.tap(KeyCode::E);
    EXPECT_FALSE(cam.rig().anchor.has_value());
    cam.settle();
    EXPECT_NEAR(cam.view().center().x, -128.0f, 0.5f);
    EXPECT_NEAR(cam.view().center().y, 30.0f, 0.5f);
    // Panning ends following.
    cam.tap(KeyCode::A);
    EXPECT_FALSE(cam.rig().follow.has_value());
}

TEST(Camera, FollowAfterACursorZoomStaysCentred) {
    Camera cam;
    cam.miner(2, 20.0f, 5.0f);
    cam.cursor({1439.0f, 430.0f});
    cam.wheel(1.0f);
    cam.frame();
    // Makes sure there is an anchor for F to drop; otherwise the next check would pass without
    // proving anything.
    ASSERT_TRUE(cam.rig().anchor.has_value());
    cam.tap(KeyCode::F);
    EXPECT_FALSE(cam.rig().anchor.has_value());
    cam.settle();
    EXPECT_NEAR(cam.view().center().x, 640.0f, 0.5f);
    EXPECT_NEAR(cam.view().center().y, 30.0f - 160.0f, 0.5f);
}

TEST(Camera, BrokenValuesNeverReachTheView) {
    // A saved miner far outside the world is followed only to the world's edge.
    Camera far;
    // 2e37 tiles times 32 px is more than a float can hold, so the position has to be clamped
    // before it can reach the view.
    far.miner(1, 2e37f, 0.0f);
    far.tap(KeyCode::F);
    far.settle(30);
    EXPECT_EQ(far.rig().target.x, korvalde::view::camera::TARGET_X_LIMIT);
    EXPECT_TRUE(std::isfinite(far.rig().position.x));
    EXPECT_TRUE(far.view().min.x < far.view().max.x);

    // A zoom of 0 from the command line shows the view at the smallest step.
    Camera flat;
    flat.rig().zoom = flat.rig().zoom_now = 0.0f;
    flat.frame();
    EXPECT_EQ(flat.view().width(), 1440.0f);
    EXPECT_EQ(flat.view().height(), 860.0f);
}

TEST(Camera, OddWindowWidthSnapsToPixelCentres) {
    Camera cam(1441, 860);
    cam.rig().target = {100.37f, 3.3f};
    cam.rig().zoom = 3.0f;
    // The zoom is still easing toward 3 during these frames, so the snap has to hold at uneven
    // zooms too. The odd width puts x on half pixels, while the even height keeps y on whole ones.
    for (int i = 0; i < 7; ++i) {
        cam.frame();
        const float px = cam.translation().x * cam.rig().zoom_now - 0.5f;
        EXPECT_NEAR(px, std::round(px), 2e-3f) << i;
        const float py = cam.translation().y * cam.rig().zoom_now;
        EXPECT_NEAR(py, std::round(py), 2e-3f) << i;
    }
}

TEST(Camera, NothingMovesWithoutACamera) {
    Camera cam;
    cam.world().despawn(cam.world().single<engine::platform::Camera2d>());
    // Copied after the camera is gone, so the comparison covers the whole rig for a frame in which
    // W would otherwise have panned it.
    const CameraRig before = cam.rig();
    cam.press(KeyCode::W);
    cam.frame(0.1);
    EXPECT_EQ(cam.rig(), before);
}

}  // namespace
