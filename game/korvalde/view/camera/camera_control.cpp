/*
 * Turns one frame of keyboard and mouse input into changes to CameraRig. Panning, dragging,
 * zooming, home and follow run in a fixed order on the same rig, and the target is clamped after
 * all of them. ControlState carries the unfinished wheel movement and the drag flag from frame to
 * frame.
 */
#include "game/korvalde/view/camera/camera_control.hpp"

#include <vector>

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/camera.hpp"
#include "engine/platform/window.hpp"
#include "engine/ui/pointer.hpp"
#include "engine/ui/style.hpp"
#include "game/korvalde/view/camera/camera_math.hpp"
#include "game/korvalde/view/camera/camera_rig.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/miner/miner.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::view::camera {
namespace {

using engine::platform::ButtonInput;
using engine::platform::KeyCode;
using engine::platform::MouseButton;

constexpr float PAN_SPEED = 1500.0f;  // physical pixels per second
constexpr float FAST_PAN = 2.5f;      // with the left Shift key
constexpr float WHEEL_PIXELS_PER_STEP = 60.0f;
// A wheel remainder at least this large means a pixel scroll is still under way: the
// zoom then centres on the view rather than on a cursor that is moving the wheel.
constexpr float WHEEL_AT_REST = 0.01f;

// One hovered interface node under one pointer is enough. Without a HoverMap the pointer counts as
// outside the interface.
bool over_ui(const engine::World& world) {
    const auto* hover = world.try_resource<engine::ui::HoverMap>();
    if (hover == nullptr) return false;
    for (const auto& [pointer, entities] : hover->hovered)
        for (const engine::Entity e : entities)
            if (world.has<engine::ui::Node>(e)) return true;
    return false;
}

void pan_with_keys(const ButtonInput<KeyCode>& keys, float dt, CameraRig& rig) {
    float x = 0.0f;
    float y = 0.0f;
    if (keys.any_pressed(KeyCode::A, KeyCode::ArrowLeft)) x -= 1.0f;
    if (keys.any_pressed(KeyCode::D, KeyCode::ArrowRight)) x += 1.0f;
    if (keys.any_pressed(KeyCode::W, KeyCode::ArrowUp)) y += 1.0f;
    if (keys.any_pressed(KeyCode::S, KeyCode::ArrowDown)) y -= 1.0f;
    // Opposite keys cancel out. Returning here keeps a running follow alive and keeps the division
    // by length below away from zero.
    if (x == 0.0f && y == 0.0f) return;
    const float speed = keys.pressed(KeyCode::ShiftLeft) ? FAST_PAN : 1.0f;
    const float length = mine_sim::num::sqrt(x * x + y * y);
    // Dividing by length makes a diagonal as fast as a straight pan, and dividing by the zoom
    // turns physical pixels into world units: at zoom 2 and dt 0.1 a pan covers 75 units, or 187.5
    // with Shift.
    rig.target += engine::Vec2{x, y} / length * (PAN_SPEED * speed / shown_zoom(rig.zoom_now) * dt);
    rig.follow.reset();
}

void drag(engine::World& world, ControlState& state, bool on_ui, float scale_factor, CameraRig& rig) {
    const auto& buttons = world.resource<ButtonInput<MouseButton>>();
    // Where the button goes down decides the whole drag: one begun on the interface stays off when
    // the pointer leaves it. Pressing a further button decides anew.
    if (buttons.any_just_pressed(MouseButton::Left, MouseButton::Middle, MouseButton::Right)) state.dragging = !on_ui;
    if (!buttons.any_pressed(MouseButton::Left, MouseButton::Middle, MouseButton::Right)) state.dragging = false;
    engine::Vec2 moved;
    // Read before the test below, so movement made outside a drag is not saved up for the next
    // one.
    state.motion.for_each(world, [&](const engine::platform::MouseMotion& m) { moved += m.delta; });
    if (!state.dragging || (moved.x == 0.0f && moved.y == 0.0f)) return;
    // The view moves against the mouse so the ground follows the hand; y keeps its sign because
    // window y points down and world y up. Ten logical pixels to the right at scale 2 and zoom 4
    // move the rig by -5 units.
    const engine::Vec2 d = engine::Vec2{-moved.x, moved.y} * (scale_factor / shown_zoom(rig.zoom_now));
    rig.target += d;
    // Moved by the same amount as the target, so the distance between the two stays as it was.
    rig.position += d;
    rig.follow.reset();
}

// One step per frame at most: the rest of a large scroll is dropped.
int wheel_step(engine::World& world, ControlState& state) {
    state.wheel_messages.for_each(world, [&](const engine::platform::MouseWheel& m) {
        state.wheel += m.unit == engine::platform::MouseScrollUnit::Pixel ? m.y / WHEEL_PIXELS_PER_STEP : m.y;
    });
    // Small scrolls add up over frames: 25 and then 40 pixels make 65 / 60, about 1.08, which is
    // one step.
    if (!(state.wheel >= 1.0f || state.wheel <= -1.0f)) return 0;
    const int step = state.wheel > 0.0f ? 1 : -1;
    state.wheel = 0.0f;
    return step;
}

void zoom_step(const engine::platform::Window& window, int step, float wheel_left, CameraRig& rig) {
    rig.zoom = zoom_after_step(rig.zoom, step);
    const auto& cursor = window.cursor_position;
    const bool inside = cursor && cursor->x >= 0.0f && cursor->x < static_cast<float>(window.physical_width) &&
                        cursor->y >= 0.0f && cursor->y < static_cast<float>(window.physical_height);
    const bool wheel_at_rest = wheel_left < WHEEL_AT_REST && wheel_left > -WHEEL_AT_REST;
    // A step from the wheel has just set the remainder to 0 and passes the rest test; a key
    // pressed with 0.4 of a step pending does not. The cursor is compared in physical pixels but
    // the anchor is stored in logical ones. A followed miner rules out an anchor.
    if (inside && wheel_at_rest && !rig.follow)
        rig.anchor = *cursor / window.scale_factor;
    else
        rig.anchor.reset();
}

}  // namespace

void camera_control(engine::World& world, ControlState& state) {
    const auto* window = world.try_resource<engine::platform::Window>();
    if (window == nullptr || world.count<engine::platform::Camera2d>() == 0) return;
    const float dt = frame_seconds(world.resource<engine::RealTime>().delta);
    const auto& keys = world.resource<ButtonInput<KeyCode>>();
    auto& rig = world.resource_mut<CameraRig>();

    // Done once, and put off while the window reports a height of 0.
    if (!rig.zoom_set && window->physical_height != 0) {
        rig.zoom = rig.zoom_now = base_zoom(window->physical_height);
        rig.zoom_set = true;
    }
    const bool on_ui = over_ui(world);
    pan_with_keys(keys, dt, rig);
    drag(world, state, on_ui, window->scale_factor, rig);
    // Called over the interface too: a full step made there is used up and then dropped below, not
    // kept for later.
    const int wheel = wheel_step(world, state);

    int step = wheel;
    // Keys override the wheel, and zooming out wins when both directions are pressed in the same
    // frame.
    if (keys.any_just_pressed(KeyCode::Q, KeyCode::Minus))
        step = -1;
    else if (keys.any_just_pressed(KeyCode::E, KeyCode::Equal))
        step = 1;
    if (step != 0 && !on_ui) zoom_step(*window, step, state.wheel, rig);

    if (keys.just_pressed(KeyCode::H)) {
        rig.follow.reset();
        rig.anchor.reset();
        rig.target = HOME;
    }
    if (keys.just_pressed(KeyCode::F)) {
        std::vector<std::uint32_t> ids;
        for (auto [e, miner] : world.query<const mine_sim::miner::Miner>()) ids.push_back(miner.id);
        rig.follow = next_follow(ids, rig.follow);
        rig.anchor.reset();
    }
    const auto* mine = world.try_resource<mine_sim::mine::Mine>();
    // Comes last so that pan, drag and home all end within bounds. Without a Mine the shaft counts
    // as row 0, which puts the lowest y at -1920.
    rig.target = clamp_target(rig.target, mine ? mine->shaft : 0);
}

}  // namespace korvalde::view::camera
