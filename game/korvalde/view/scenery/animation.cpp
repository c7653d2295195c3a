/*
 * Chooses the strip frames of swaying plants, store heaps and the hoist wheel. Small functions
 * turn time, stock or climbing miners into a frame, and three systems apply it by moving the
 * sprite's rectangle along its strip. Plants and heaps are worked out afresh from the clock and
 * the stock, while the wheel adds to an angle kept in WheelAngle.
 */
#include "game/korvalde/view/scenery/animation.hpp"

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/render_world.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/platform/transform.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/korvalde/view/scenery/fixed_scenery.hpp"
#include "game/korvalde/view/scenery/sprite_writes.hpp"
#include "game/korvalde/view/scenery/vegetation.hpp"
#include "sim/mine_sim/num.hpp"
#include "sim/mine_sim/store.hpp"

namespace korvalde::view::scenery {
namespace {

namespace num = mine_sim::num;
using engine::platform::Sprite;
using engine::platform::Transform;

// Like the other transcendental functions: in double, rounded once to float.
float log2f(float v) { return static_cast<float>(std::log2(static_cast<double>(v))); }

// The world rectangle of a sprite of `size` placed by its anchor.
engine::Rect sprite_bounds(const Transform& t, const Sprite& sprite, engine::Vec2 size) {
    // An anchor of -0.5 gives an offset of 0, so the translation is the lower corner; an anchor of
    // 0 puts that corner half a size back. Scale and rotation are not applied.
    const float x0 = t.translation.x + (-0.5f - sprite.anchor.x) * size.x;
    const float y0 = t.translation.y + (-0.5f - sprite.anchor.y) * size.y;
    return engine::Rect::from_size({x0, y0}, size);
}

bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    // Rectangles that merely touch count as overlapping.
    return !(a.max.x < b.min.x || a.min.x > b.max.x || a.max.y < b.min.y || a.min.y > b.max.y);
}

}  // namespace

std::int32_t sway_frame(float seconds, float phase) {
    // A slow gust envelope between 0.1 and 1 carries a quicker lean.
    const float gust = 0.45f * num::sin(0.23f * seconds - 0.35f * phase) + 0.55f;
    // At full gust the lean runs from -1 to 2, which is frames 1 to 4, because the 0.5 pushes the
    // plant toward one side. The phase shifts both waves, so plants of different phase move apart.
    const float lean = num::round_away(gust * (1.5f * num::sin(1.25f * seconds - 2.0f * phase) + 0.5f));
    return std::clamp(num::sat_i32(lean), -2, 2) + 2;
}

std::uint32_t heap_stage(std::uint32_t n) {
    if (n == 0) return 0;
    // n / 4 in floats: in integers 11 items would still show stage 1.
    const float quarter = std::max(static_cast<float>(n) / 4.0f, 1.0f);
    // For 11 items: 11 / 4 = 2.75, its log2 is about 1.46, and 1 + 0.75 * 1.46 = 2.09 gives stage
    // 2. One to four items show stage 1, and stage 7 is reached at 1024.
    return std::min(num::sat_u32(1.0f + 0.75f * log2f(quarter)), 7u);
}

float wheel_drive(std::span<const mine_sim::miner::Body* const> bodies) {
    float sum = 0.0f;
    for (const mine_sim::miner::Body* body : bodies) {
        // The comparison is exact: a climber counts only while its x is 1 and not merely close to
        // it.
        if (!body->climbing || body->x != 1.0f) continue;
        sum += std::holds_alternative<mine_sim::miner::Phase::ToStore>(body->phase.value) ? 1.0f : -1.0f;
    }
    // Equal numbers both ways cancel out and the wheel stands still; three against one give 2, cut
    // to 1, so a crowd does not turn it faster.
    return std::clamp(sum, -1.0f, 1.0f);
}

float turn_wheel(float phase, float drive, float dt) {
    // The floored remainder wraps backward turns too: phase 0.1 with drive -1 for 0.1 s is -0.6,
    // which becomes 7.4.
    const float turned = num::floor_mod(phase + WHEEL_FRAMES_PER_SECOND * drive * dt, WHEEL_FRAME_COUNT);
    // A tiny negative angle plus 8 rounds to 8 itself.
    return turned >= WHEEL_FRAME_COUNT || !(turned >= 0.0f) ? 0.0f : turned;
}

void animate_sways(engine::World& world) {
    const auto seconds = static_cast<float>(world.resource<engine::VirtualTime>().elapsed);
    const engine::Rect& view = world.resource<camera::ViewArea>().rect;
    for (auto [e, sways, sprite, transform] : world.query<const Sways, const Sprite, const Transform>()) {
        const engine::Vec2 size{sways.frame_width, sways.frame_height};
        // A skipped plant needs no catching up, because its frame depends only on the clock and
        // its phase.
        if (!overlaps(sprite_bounds(transform, sprite, size), view) || !engine::platform::is_visible(world, e))
            continue;
        const auto k = static_cast<float>(sway_frame(seconds, sways.phase));
        set_sprite_rect(world, e, strip_frame(k, size.x, size.y));
    }
}

void update_heaps(engine::World& world) {
    const auto& stock = world.resource<mine_sim::Store>().stock;
    for (auto [e, heap] : world.query<const Heap>()) {
        const auto stage = static_cast<float>(heap_stage(stock[heap.item]));
        set_sprite_rect(world, e, strip_frame(stage, HEAP_WIDTH, HEAP_HEIGHT));
    }
}

void animate_wheel(engine::World& world, WheelAngle& angle) {
    std::vector<const mine_sim::miner::Body*> bodies;
    // The pointers refer to components in the world, so they are used within this call and not
    // kept.
    for (auto [e, body] : world.query<const mine_sim::miner::Body>()) bodies.push_back(&body);
    const float dt = world.resource<engine::VirtualTime>().delta;
    angle.phase = turn_wheel(angle.phase, wheel_drive(bodies), dt);
    // The phase stays below 8, so cutting off the fraction gives a whole frame from 0 to 7.
    const float k = std::trunc(angle.phase);
    for (auto [e, wheel, sprite] : world.query<const Wheel, Sprite>())
        sprite.rect = strip_frame(k, WHEEL_FRAME_SIZE, WHEEL_FRAME_SIZE);
}

}  // namespace korvalde::view::scenery
