#include "game/korvalde/view/camera/update_view_area.hpp"

#include <cmath>
#include <optional>

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/camera.hpp"
#include "engine/platform/transform.hpp"
#include "engine/platform/window.hpp"
#include "game/korvalde/view/camera/camera_math.hpp"
#include "game/korvalde/view/camera/camera_rig.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/miner/miner.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::view::camera {
namespace {

constexpr float ZOOM_EASE = 14.0f;      // per second
constexpr float POSITION_EASE = 11.0f;  // per second
constexpr float ZOOM_SNAP = 0.02f;
constexpr float FOLLOW_ABOVE_FEET = 30.0f;  // world units

// The followed miner drawn between its last two ticks, as the miner sprites are.
std::optional<engine::Vec2> followed_point(engine::World& world, std::uint32_t id) {
    const float alpha = world.resource<engine::FixedTime>().overstep_fraction();
    for (auto [e, miner, body, previous] :
         world.query<const mine_sim::miner::Miner, const mine_sim::miner::Body, const mine_sim::miner::Previous>()) {
        if (miner.id != id) continue;
        const float x = previous.x + (body.x - previous.x) * alpha;
        const float y = previous.y + (body.y - previous.y) * alpha;
        return engine::Vec2{32.0f * x, FOLLOW_ABOVE_FEET - 32.0f * y};
    }
    return std::nullopt;
}

}  // namespace

void update_view_area(engine::World& world) {
    const auto* window_ptr = world.try_resource<engine::platform::Window>();
    if (window_ptr == nullptr) return;
    const engine::platform::Window& window = *window_ptr;
    engine::Entity camera;
    bool found = false;
    for (auto [e, cam, transform] : world.query<const engine::platform::Camera2d, const engine::platform::Transform>()) {
        camera = e;
        found = true;
        break;
    }
    if (!found) return;
    const float dt = frame_seconds(world.resource<engine::RealTime>().delta);
    const auto* mine = world.try_resource<mine_sim::mine::Mine>();
    const std::int32_t shaft = mine ? mine->shaft : 0;
    const std::optional<std::uint32_t> follow = world.resource<CameraRig>().follow;
    const std::optional<engine::Vec2> followed = follow ? followed_point(world, *follow) : std::nullopt;
    auto& rig = world.resource_mut<CameraRig>();

    // A followed miner far out of the world must not carry the view to infinity.
    if (followed) rig.target = clamp_target(*followed, shaft);

    const float old = rig.zoom_now;
    rig.zoom_now += (1.0f - mine_sim::num::exp(-ZOOM_EASE * dt)) * (rig.zoom - rig.zoom_now);
    if (std::fabs(rig.zoom_now - rig.zoom) < ZOOM_SNAP) rig.zoom_now = rig.zoom;
    const float zoom = shown_zoom(rig.zoom_now);
    const engine::Vec2 size{static_cast<float>(window.physical_width), static_cast<float>(window.physical_height)};

    // The world point under the cursor stays there while the zoom eases; a followed miner
    // stays in the middle instead.
    if (rig.zoom_now != old && rig.anchor && !rig.follow) {
        const float before = shown_zoom(old);
        const engine::Vec2 o = *rig.anchor * window.scale_factor - size * 0.5f;
        const engine::Vec2 shift{o.x * (1.0f / before - 1.0f / zoom), o.y * (1.0f / zoom - 1.0f / before)};
        rig.target += shift;
        rig.position += shift;
    }
    rig.position += (rig.target - rig.position) * (1.0f - mine_sim::num::exp(-POSITION_EASE * dt));

    const engine::Vec2 at{snap_to_pixels(rig.position.x, zoom, window.physical_width),
                          snap_to_pixels(rig.position.y, zoom, window.physical_height)};
    auto* transform = world.get_mut<engine::platform::Transform>(camera);
    transform->translation = {at.x, at.y, 0.0f};
    // The camera's scale is in world units per physical pixel, whatever the window's scale factor.
    world.get_mut<engine::platform::Camera2d>(camera)->scale = 1.0f / zoom;
    const engine::Vec2 half = size * (0.5f / zoom);
    world.set_if_neq(ViewArea{{at - half, at + half}});
}

}  // namespace korvalde::view::camera
