/*
 * Makes the particles that need no event: smoke, fireflies and dust in the mine. emit_particles
 * advances one timer per effect, and a timer that fires calls a helper, which draws from the
 * shared Dice and appends to one list, queued at the end. The timers stand still while the game is
 * paused, while there are too many particles or while a needed resource is absent. The order of
 * the rolls is part of the result, so helpers roll into named locals first: C++ does not fix the
 * order in which function arguments are evaluated.
 */
#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/korvalde/view/daylight.hpp"
#include "game/korvalde/view/fx/dice.hpp"
#include "game/korvalde/view/fx/fx_systems.hpp"
#include "game/korvalde/view/fx/particle.hpp"
#include "game/korvalde/view/scenery/glow_art.hpp"
#include "game/korvalde/view/works/anchor.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/factory/step.hpp"
#include "sim/mine_sim/miner/miner.hpp"
#include "sim/mine_sim/num.hpp"
#include "sim/mine_sim/world/surface.hpp"

namespace korvalde::view::fx {
namespace {

namespace num = mine_sim::num;
using engine::Vec2;
using mine_sim::data::Kind;
using mine_sim::factory::Building;
using mine_sim::factory::Job;

constexpr float MAX_STEP = 0.1f;
constexpr Vec2 CHIMNEY_TOP{296.0f, 124.0f};

// Borrowed for one call of emit_particles; the helpers change only the dice and the output list.
struct Scene {
    const engine::Rect& view;
    const scenery::GlowArt& art;
    Dice& dice;
    Spawns& out;
};

// Adds dt; once the sum passes the period, starts again from 0 and fires.
bool due(float& timer, float dt, float period) {
    timer += dt;
    if (!(timer > period)) return false;
    // The overshoot is dropped and a call fires at most once: steps of 0.1 against a period of
    // 0.26 fire on the third call, at 0.3, and the extra 0.04 is lost.
    timer = 0.0f;
    return true;
}

// The test the building sprites use: a drill bores until its output is full, any other
// job runs only on a finished building.
bool works(const Building& b) {
    if (!b.job) return false;
    if (std::holds_alternative<Job::Bore>(b.job->job.value))
        return mine_sim::total_count(b.output) < mine_sim::factory::DRILL_FULL;
    return mine_sim::factory::is_ready(b);
}

// Where smoke leaves a working building, from its rectangle's minimum corner.
std::optional<Vec2> smoke_offset(Kind kind) {
    switch (kind) {
        case Kind::Smelter: return Vec2{70.0f, 182.0f};
        case Kind::Forge: return Vec2{35.0f, 142.0f};
        case Kind::Lab: return Vec2{132.0f, 150.0f};
        default: return std::nullopt;
    }
}

void chimney_smoke(Scene& s) {
    // The margin lets smoke that starts just off screen drift into view. Returning before the
    // rolls means a distant chimney uses up no dice.
    if (!in_grown(s.view, CHIMNEY_TOP, 160.0f)) return;
    const float r1 = roll(s.dice), r2 = roll(s.dice), r3 = roll(s.dice);
    spawn_puff(s.out, s.art, CHIMNEY_TOP, 7.0f, srgb(0.6f, 0.6f, 0.64f),
               {.velocity = {6.0f * r1 + 7.0f, 7.0f * r2 + 20.0f}, .drag = 0.12f, .life = 2.0f * r3 + 4.0f,
                .peak = 0.42f, .growth = 5.0f});
}

void works_smoke(Scene& s, const engine::World& world) {
    const auto& factory = world.resource<mine_sim::factory::Factory>();
    const auto& terrain = world.resource<mine_sim::world::Terrain>();
    const auto& mine = world.resource<mine_sim::mine::Mine>();
    for (const Building& b : factory.buildings) {
        const auto offset = smoke_offset(b.kind);
        if (!offset || !works(b)) continue;
        // The offset counts from the minimum corner, the lower left since y points up.
        const Vec2 at = works::building_rect(b, terrain, mine).min + *offset;
        if (!in_grown(s.view, at, 200.0f)) continue;
        const float r1 = roll(s.dice), r2 = roll(s.dice), r3 = roll(s.dice), r4 = roll(s.dice);
        // A grey from 0.26 to 0.46, with blue 6 % stronger.
        const float g = 0.2f * r3 + 0.26f;
        spawn_puff(s.out, s.art, at, 10.0f, srgb(g, g, 1.06f * g),
                   {.velocity = {9.0f * r1 + 8.0f, 10.0f * r2 + 24.0f}, .drag = 0.1f, .life = 2.0f * r4 + 3.5f,
                    .peak = 0.4f, .growth = 8.0f});
    }
}

// Across the whole view, in a band 9 to 71 px above the ground under the firefly (over a
// hill, a band above world y 0 would lie inside the earth).
void firefly(Scene& s, const engine::World& world) {
    const float r1 = roll(s.dice), r2 = roll(s.dice), r3 = roll(s.dice), r4 = roll(s.dice), r5 = roll(s.dice);
    const float x = s.view.min.x + (s.view.max.x - s.view.min.x) * r1;
    const auto& terrain = world.resource<mine_sim::world::Terrain>();
    // Surface heights are in tiles and count downward, while world units count upward at 32 to a
    // tile: a height of -2 puts the ground at 64 and the firefly between 73 and 135.
    const float ground = -32.0f * mine_sim::world::surface_height(terrain, x / 32.0f);
    spawn_particle(s.out, {x, ground + (62.0f * r2 + 8.0f + 1.0f)}, 1.0f, srgb(0.86f, 0.98f, 0.45f),
                   {.velocity = {18.0f * r3 - 9.0f, 9.0f * r4 - 3.0f}, .life = 3.0f * r5 + 3.0f, .peak = 0.9f,
                    .glow = true});
}

// Near one miner below the first row, picked at random.
void mine_dust(Scene& s, const std::vector<Vec2>& below) {
    // The list must not be empty, since the index is taken modulo its size. With three miners a
    // roll of 0.75 gives 2.25, hence index 2.
    const float r1 = roll(s.dice);
    const auto n = static_cast<std::uint64_t>(below.size());
    const Vec2 miner = below[num::sat_u64(static_cast<double>(std::floor(r1 * static_cast<float>(n)))) % n];
    const float r2 = roll(s.dice);
    const float x = 32.0f * miner.x + 140.0f * r2 - 70.0f;
    const float r3 = roll(s.dice);
    // A mote outside the view is dropped after three rolls; the two for its velocity are drawn
    // only once it is known to be visible.
    if (x < s.view.min.x || x > s.view.max.x) return;
    const float y = 52.0f * r3 + 6.0f - 32.0f * miner.y;
    if (y < s.view.min.y || y > s.view.max.y) return;
    const float r4 = roll(s.dice), r5 = roll(s.dice);
    spawn_particle(s.out, {x, y}, 1.0f, srgb(0.95f, 0.86f, 0.66f),
                   {.velocity = {8.0f * r4 - 4.0f, 6.0f * r5 - 3.0f}, .life = 3.0f, .peak = 0.35f});
}

}  // namespace

void emit_particles(engine::World& world, EmitterTimers& timers) {
    // A long frame counts as 0.1 s at most, so a stall does not push the timers far ahead.
    const float dt = std::min(world.resource<engine::VirtualTime>().delta, MAX_STEP);
    if (!(dt > 0.0f)) return;
    // Tested once per frame, so the particles added below may still carry the count past the cap.
    if (world.count<Particle>() > PARTICLE_CAP) return;
    const auto* view = world.try_resource<camera::ViewArea>();
    const auto* art = world.try_resource<scenery::GlowArt>();
    const auto* daylight = world.try_resource<Daylight>();
    if (view == nullptr || art == nullptr || daylight == nullptr || !world.has_resource<Dice>() ||
        !world.has_resource<mine_sim::factory::Factory>() || !world.has_resource<mine_sim::world::Terrain>() ||
        !world.has_resource<mine_sim::mine::Mine>())
        return;

    Spawns out;
    Scene s{view->rect, *art, world.resource_mut<Dice>(), out};
    if (due(timers.chimney, dt, 0.26f)) chimney_smoke(s);
    if (due(timers.smoke, dt, 0.16f)) works_smoke(s, world);
    // due comes first in the condition so that its timer also runs by day. The view must reach
    // above world y 0 as well.
    if (due(timers.fireflies, dt, 0.35f) && daylight->night > 0.5f && view->rect.max.y > 0.0f) firefly(s, world);
    if (due(timers.dust, dt, 0.12f)) {
        std::vector<Vec2> below;
        // A body's y counts tiles downward, so above 1 means deeper than the first row.
        for (auto [e, miner, body] : world.query<const mine_sim::miner::Miner, const mine_sim::miner::Body>())
            if (body.y > 1.0f) below.push_back({body.x, body.y});
        if (!below.empty()) mine_dust(s, below);
    }
    queue_spawns(world, std::move(out));
}

}  // namespace korvalde::view::fx
