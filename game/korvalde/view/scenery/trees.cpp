/*
 * Keeps the choppable trees in step with the simulation and animates the felled ones. update_trees
 * turns growth into one of four stages and rewrites a tree's sprite, sway size and stump only when
 * the stage changes. fall_trees runs after it, ages the falling copies and spawns a new one for
 * each felling it reads from the events. A copy is an entity of its own, so the real tree can hide
 * and regrow while the copy topples.
 */
#include "game/korvalde/view/scenery/trees.hpp"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/platform/transform.hpp"
#include "game/korvalde/view/scenery/scenery_art.hpp"
#include "game/korvalde/view/scenery/sprite_writes.hpp"
#include "game/korvalde/view/scenery/vegetation.hpp"
#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/world/terrain.hpp"
#include "sim/mine_sim/world/trees.hpp"

namespace korvalde::view::scenery {
namespace {

using engine::platform::Sprite;
using engine::platform::Transform;
using engine::platform::Visibility;

// Stage 3 also gets the quarter image, matching its divisor of 4; the tree is hidden then.
const engine::platform::ImageHandle& stage_image(const art::SwayImages& images, std::uint8_t stage) {
    if (stage == 0) return images.full;
    return stage == 1 ? images.half : images.quarter;
}

// Uses the full image whatever stage the tree is in, because update_trees may already have hidden
// or shrunk it this frame. The column's mirroring is worked out again so that the copy faces the
// same way as the tree did.
void spawn_falling_copy(engine::World& world, const SceneryArt& art, std::uint64_t seed, const Tree& tree,
                        const Transform& at) {
    const art::SwayImages& images = art.trees[tree.variant];
    Sprite sprite;
    sprite.image = images.full;
    sprite.rect = strip_frame(2.0f, images.frame_size.x, images.frame_size.y);
    sprite.anchor = engine::platform::ANCHOR_BOTTOM_CENTER;
    sprite.flip_x = column_mirrored(seed, tree.column);
    const engine::Vec3 p = at.translation;
    // The copy belongs to no plant group, so dropping the group leaves it to finish its fall.
    world.spawn_with(Falling{0.0f, fall_direction(tree.column)}, std::move(sprite),
                     Transform::from_xyz(p.x, p.y, p.z + 1.0f));
}

}  // namespace

// The lower bounds are exclusive: a growth of exactly 0.5 is stage 2 and exactly 0.15 is stage 3.
std::uint8_t tree_stage(float growth) {
    if (growth >= 1.0f) return 0;
    if (growth > 0.5f) return 1;
    if (growth > 0.15f) return 2;
    return 3;
}

float stage_divisor(std::uint8_t stage) {
    if (stage == 0) return 1.0f;
    return stage == 1 ? 2.0f : 4.0f;
}

float fall_direction(std::int32_t column) { return column >= 1 ? -1.0f : 1.0f; }

// The cube makes the fall start slowly and speed up. Halfway, at 0.65 s, the tilt is 1.5 * 0.125 =
// 0.19 rad; from 1.3 s on it stays at 1.5 rad, just short of flat.
float fall_rotation(float direction, float age) {
    const float t = std::min(age / FALL_SECONDS, 1.0f);
    return 1.5f * direction * (t * t * t);
}

void update_trees(engine::World& world) {
    const auto& factory = world.resource<mine_sim::factory::Factory>();
    const auto& terrain = world.resource<mine_sim::world::Terrain>();
    const std::uint64_t tick = world.resource<mine_sim::Clock>().tick;
    const auto& art = world.resource<SceneryArt>();
    for (auto [e, tree] : world.query<const Tree>()) {
        // A column without a tree reads as growth 0, which hides the sprite.
        const float growth = mine_sim::world::tree_at(factory, terrain.seed, tree.column, tick).value_or(0.0f);
        const std::uint8_t stage = tree_stage(growth);
        // New trees start at stage 0 with a hidden stump, so a grown one needs no write at all.
        if (stage == tree.stage) continue;
        world.get_mut<Tree>(e)->stage = stage;
        set_visibility(world, e, stage == 3 ? Visibility::Hidden : Visibility::Inherited);
        const bool stump_shown = growth < 1.0f && !on_pad(terrain, tree.column);
        set_visibility(world, tree.stump, stump_shown ? Visibility::Inherited : Visibility::Hidden);

        const art::SwayImages& images = art.trees[tree.variant];
        // Image, rect and Sways must change together, since the smaller strips have smaller
        // frames. A frame 64 px wide becomes 32 px at stage 1 and 16 px at stage 2.
        const float w = images.frame_size.x / stage_divisor(stage);
        const float h = images.frame_size.y / stage_divisor(stage);
        if (auto* sways = world.get_mut<Sways>(e)) {
            sways->frame_width = w;
            sways->frame_height = h;
        }
        if (auto* sprite = world.get_mut<Sprite>(e)) {
            sprite->image = stage_image(images, stage);
            sprite->rect = strip_frame(2.0f, w, h);
        }
    }
}

void fall_trees(engine::World& world, FallingTrees& state) {
    const float dt = world.resource<engine::VirtualTime>().delta;
    for (auto [e, falling, transform, sprite] : world.query<Falling, Transform, Sprite>()) {
        falling.age += dt;
        transform.rotation = fall_rotation(falling.direction, falling.age);
        // Opaque until 1.2 s, then fading over the last second: at 1.7 s the alpha is 0.5.
        sprite.color.a = std::clamp(FALL_GONE - falling.age, 0.0f, 1.0f);
        if (falling.age > FALL_GONE) world.despawn(e);
    }

    // Existing copies are aged before new ones are spawned, so a new copy is first shown upright
    // at age 0.
    std::vector<std::int32_t> felled;
    state.events.for_each(world, [&](const mine_sim::SimEvent& event) {
        const auto* chop = std::get_if<mine_sim::SimEvent::Chop>(&event.value);
        if (chop && chop->felled) felled.push_back(chop->x);
    });
    if (felled.empty()) return;
    const auto& art = world.resource<SceneryArt>();
    const std::uint64_t seed = world.resource<mine_sim::world::Terrain>().seed;
    for (const std::int32_t column : felled) {
        // A tree whose group is not built has no entity: nothing falls, the stump shows later.
        std::optional<std::pair<Tree, Transform>> found;
        // The match is copied out so that the spawn happens after the query loop has ended.
        for (auto [e, tree, transform] : world.query<const Tree, const Transform>()) {
            if (tree.column != column) continue;
            found.emplace(tree, transform);
            break;
        }
        if (found) spawn_falling_copy(world, art, seed, found->first, found->second);
    }
}

}  // namespace korvalde::view::scenery
