#include "game/korvalde/view/works/building_sprites.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <variant>

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/sprite.hpp"
#include "engine/platform/transform.hpp"
#include "game/korvalde/view/draw_order.hpp"
#include "game/korvalde/view/light/lantern.hpp"
#include "game/korvalde/view/scenery/glow_art.hpp"
#include "game/korvalde/view/scenery/sprite_writes.hpp"
#include "game/korvalde/view/works/anchor.hpp"
#include "game/korvalde/view/works/works_art.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/num.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace korvalde::view::works {

using mine_sim::data::Kind;
using mine_sim::factory::Building;
using mine_sim::factory::Stage;
using engine::platform::Sprite;
using engine::platform::Transform;
using engine::platform::Visibility;

const std::array<LanternSpec, mine_sim::data::KIND_COUNT> LANTERN_TABLE{{
    {{1.0f, 0.74f, 0.36f}, {148.0f, 62.0f}, 80.0f},   // Sawmill
    {{1.0f, 0.5f, 0.16f}, {72.0f, 22.0f}, 130.0f},    // Smelter
    {{1.0f, 0.56f, 0.2f}, {40.0f, 34.0f}, 110.0f},    // Forge
    {{1.0f, 0.74f, 0.36f}, {148.0f, 40.0f}, 90.0f},   // Workshop
    {{1.0f, 0.78f, 0.44f}, {116.0f, 70.0f}, 120.0f},  // Assembly
    {{0.42f, 0.95f, 0.8f}, {66.0f, 42.0f}, 100.0f},   // Lab
    {{1.0f, 0.78f, 0.42f}, {66.0f, 42.0f}, 70.0f},    // Drill
}};

namespace {

const LanternSpec& spec_of(Kind kind) { return LANTERN_TABLE[static_cast<std::size_t>(kind)]; }

// Rows of a sprite of height h shown at built fraction b: from the bottom up in steps of
// 4 px (every sprite height is a multiple of 4), the whole height at b = 1.
float revealed_rows(float built, float h) {
    const float b = std::clamp(built, 0.0f, 1.0f);
    return 4.0f * std::ceil(b * h / 4.0f);
}

// A hidden bottom-left anchored sprite of the image at the origin.
void dress_sprite(engine::World& world, engine::Entity e, engine::platform::ImageHandle image) {
    Sprite sprite;
    sprite.image = std::move(image);
    sprite.anchor = engine::platform::ANCHOR_BOTTOM_LEFT;
    world.insert(e, std::move(sprite));
    world.insert(e, Transform{});
    world.insert(e, Visibility::Hidden);
}

// The state a view starts in, also when a spare view is handed to a new building:
// hidden, at the origin, with the kind's images.
void dress_view(engine::World& world, const BuildingView& view) {
    const auto& art = world.resource<WorksArt>();
    dress_sprite(world, view.sprite, works_image(art.strips, view.kind));
    dress_sprite(world, view.overlay, works_image(art.railings, view.kind));

    const LanternSpec& spec = spec_of(view.kind);
    Sprite glow;
    glow.image = world.resource<scenery::GlowArt>().glow;
    // The flicker sets the alpha every frame; starting at 0 keeps a view that is not yet
    // placed from flashing at the origin should the flicker have run before it this frame.
    glow.color = engine::platform::Color::srgb(spec.color.x, spec.color.y, spec.color.z, 0.0f);
    glow.custom_size = engine::Vec2{spec.halo, spec.halo};
    world.insert(view.lantern, std::move(glow));
    world.insert(view.lantern, Transform{});
    world.insert(view.lantern, light::Lantern{{}, false});
    world.insert(view.lantern, light::Halo{0.0f, false});
}

// Put away: nothing shows and the lantern gives no light.
void retire_view(engine::World& world, const BuildingView& view) {
    scenery::set_visibility(world, view.sprite, Visibility::Hidden);
    scenery::set_visibility(world, view.overlay, Visibility::Hidden);
    world.insert(view.lantern, light::Lantern{{}, true});
    world.insert(view.lantern, light::Halo{0.0f, true});
}

BuildingView take_view(engine::World& world, BuildingViews& state, Kind kind) {
    BuildingView view;
    if (state.spare.empty()) {
        view = BuildingView{world.spawn(), world.spawn(), world.spawn(), kind};
    } else {
        view = state.spare.back();
        state.spare.pop_back();
        view.kind = kind;
    }
    dress_view(world, view);
    return view;
}

void set_translation(engine::World& world, engine::Entity e, engine::Vec3 at) {
    if (auto* t = world.get_mut<Transform>(e)) t->translation = at;
}

void update_view(engine::World& world, const BuildingView& view, const Building& building, float seconds) {
    const Anchor anchor = building_anchor(building.kind, building.place, world.resource<mine_sim::world::Terrain>(),
                                          world.resource<mine_sim::mine::Mine>());
    const auto& art = world.resource<WorksArt>();
    const float z = building.kind == Kind::Drill ? z::DRILL : z::building(building.id);
    const BuildingLook look = building_look(building, seconds);

    set_translation(world, view.sprite, {anchor.at.x, anchor.at.y, z});
    if (auto* sprite = world.get_mut<Sprite>(view.sprite)) sprite->flip_x = anchor.flip;
    scenery::set_visibility(world, view.sprite, look.visible ? Visibility::Visible : Visibility::Hidden);
    scenery::set_sprite_rect(world, view.sprite, look.rect);

    set_translation(world, view.overlay, {anchor.at.x, anchor.at.y, z + z::BUILDING_OVERLAY});
    scenery::set_visibility(world, view.overlay, look.overlay == Overlay::None ? Visibility::Hidden : Visibility::Visible);
    if (look.overlay == Overlay::Scaffold) scenery::set_sprite_image(world, view.overlay, works_image(art.scaffolds, building.kind));
    if (look.overlay == Overlay::Railing) scenery::set_sprite_image(world, view.overlay, works_image(art.railings, building.kind));
    if (look.overlay == Overlay::Pile) scenery::set_sprite_image(world, view.overlay, works_image(art.piles, building.kind));

    const LanternLook lantern = lantern_look(building, anchor.at, anchor.flip);
    set_translation(world, view.lantern, {lantern.at.x, lantern.at.y, z::HALO});
    if (auto* l = world.get_mut<light::Lantern>(view.lantern)) *l = light::Lantern{lantern.light, lantern.night_only};
    if (auto* h = world.get_mut<light::Halo>(view.lantern)) *h = light::Halo{lantern.alpha, lantern.night_only};
}

}  // namespace

bool is_working(const Building& building) {
    if (!building.job) return false;
    if (std::holds_alternative<mine_sim::factory::Job::Bore>(building.job->job.value))
        return mine_sim::total_count(building.output) < DRILL_FULL_ITEMS;
    return mine_sim::factory::is_ready(building);
}

std::uint32_t building_frame(const Building& building, float seconds) {
    if (!is_working(building)) return 0;
    // Each building is offset by its id; the sum is taken in floats.
    const float at = 5.0f * static_cast<float>(building.id) + WORKING_FRAMES_PER_SECOND * seconds;
    return 1 + static_cast<std::uint32_t>(mine_sim::num::sat_u64(static_cast<double>(at)) % WORKING_FRAMES);
}

BuildingLook building_look(const Building& building, float seconds) {
    const engine::Vec2 size = sprite_size(building.kind);
    BuildingLook look;
    look.frame = building_frame(building, seconds);
    const float left = static_cast<float>(look.frame) * size.x;
    look.rect = {{left, 0.0f}, {left + size.x, size.y}};
    if (const auto* site = std::get_if<Stage::Site>(&building.stage.value)) {
        look.rect.min.y = size.y - revealed_rows(site->built, size.y);
        look.visible = site->built > 0.0f;
        look.overlay = look.visible ? Overlay::Scaffold : Overlay::Railing;
    } else if (mine_sim::factory::is_salvage(building)) {
        look.overlay = Overlay::Pile;
    } else {
        look.visible = true;
    }
    return look;
}

LanternLook lantern_look(const Building& building, engine::Vec2 anchor, bool flip) {
    const LanternSpec& spec = spec_of(building.kind);
    const float w = sprite_size(building.kind).x;
    LanternLook look;
    // A mirrored drill carries its lantern on the other side.
    look.at = {anchor.x + (flip ? w - spec.offset.x : spec.offset.x), anchor.y + spec.offset.y};
    const bool lit = building.kind != Kind::Drill && mine_sim::factory::is_ready(building);
    if (is_working(building)) {
        look.light = {1.1f * spec.color.x, 1.1f * spec.color.y, 1.1f * spec.color.z};
        look.alpha = 0.46f;
        look.night_only = false;
    } else if (lit) {
        look.light = IDLE_LIGHT;
        look.alpha = 0.2f;
    }
    return look;
}

void sync_building_sprites(engine::World& world, BuildingViews& state) {
    const auto& factory = world.resource<mine_sim::factory::Factory>();
    const std::uint64_t seed = world.resource<mine_sim::world::Terrain>().seed;
    // A new world drops every view; a building gone from the factory drops its own. A view
    // also goes when another world gave its id to a building of another kind.
    for (auto it = state.views.begin(); it != state.views.end();) {
        const Building* building = mine_sim::factory::find_building(factory, it->first);
        if (building != nullptr && seed == state.seed_seen && building->kind == it->second.kind) {
            ++it;
            continue;
        }
        retire_view(world, it->second);
        state.spare.push_back(it->second);
        it = state.views.erase(it);
    }
    state.seed_seen = seed;

    const auto seconds = static_cast<float>(world.resource<engine::VirtualTime>().elapsed);
    for (const Building& building : factory.buildings) {
        const auto found = state.views.find(building.id);
        if (found == state.views.end()) {
            // Shown from the next frame on.
            state.views.emplace(building.id, take_view(world, state, building.kind));
            continue;
        }
        update_view(world, found->second, building, seconds);
    }
}

}  // namespace korvalde::view::works
