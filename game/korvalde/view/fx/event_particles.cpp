/*
 * Turns simulation events into chips, dust, leaves, sparks and rising item icons.
 * spawn_event_particles gathers the view, the art, the dice and one output list into a Scene, then
 * passes the events in order to their handlers, which test visibility before they roll. A finished
 * batch is looked up by building id in the processes remembered from earlier frames, so that
 * memory is refreshed only after the events are handled. The collected particles are queued
 * together at the end.
 */
#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/core/world.hpp"
#include "game/korvalde/art/ramps.hpp"
#include "game/korvalde/art/terrain/strata.hpp"
#include "game/korvalde/view/camera/view_area.hpp"
#include "game/korvalde/view/draw_order.hpp"
#include "game/korvalde/view/fx/dice.hpp"
#include "game/korvalde/view/fx/fx_systems.hpp"
#include "game/korvalde/view/fx/particle.hpp"
#include "game/korvalde/view/scenery/glow_art.hpp"
#include "game/korvalde/view/works/anchor.hpp"
#include "game/korvalde/view/works/works_art.hpp"
#include "sim/mine_sim/data/process_table.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/num.hpp"
#include "sim/mine_sim/world/surface.hpp"
#include "sim/mine_sim/world/trees.hpp"

namespace korvalde::view::fx {
namespace {

namespace num = mine_sim::num;
namespace platform = engine::platform;
using engine::Vec2;
using mine_sim::SimEvent;
using platform::Color;

constexpr Vec2 STORE_POINT{-272.0f, 6.0f};

// Borrowed for one call of spawn_event_particles. The world is read only here; handlers change
// just the dice and the output list.
struct Scene {
    const engine::World& world;
    const engine::Rect& view;
    const scenery::GlowArt& art;
    Dice& dice;
    Spawns& out;
    bool over_cap;

    // Each call uses up one roll, so adding, removing or reordering calls changes the values of
    // the particles that follow.
    float r() { return roll(dice); }
};

// A shade 0 .. 5 from a value of about 0 .. 6: truncated, then clamped.
std::size_t shade(float v) { return static_cast<std::size_t>(std::clamp(num::sat_i32(v), 0, 5)); }

Color rgb(art::Rgb c) { return Color::srgb_u8(c.r, c.g, c.b); }

// Tile rows count downward and world y upward: tile (2, 3) has its centre at (80, -112).
Vec2 tile_centre(std::int32_t x, std::int32_t y) {
    return {(static_cast<float>(x) + 0.5f) * 32.0f, -(static_cast<float>(y) + 0.5f) * 32.0f};
}

// Chips, dust and, on hard rock, sparks from the face of the tile that points to the hitter.
void tile_hit(Scene& s, const SimEvent::TileHit& hit) {
    const Vec2 c = tile_centre(hit.x, hit.y);
    // The material is checked against the table before it is used as an index below.
    if (s.over_cap || hit.material >= art::terrain::STRATA_RAMPS.size() || !in_grown(s.view, c, 40.0f)) return;
    const art::Ramp& rock = art::terrain::STRATA_RAMPS[hit.material];
    // Aims 24 units above the hitter's position. For tile (2, 3) and a hitter at (1.5, 4) the
    // difference is (-32, 8), so the chips start near (67.4, -108.8), on the tile's left side.
    const Vec2 towards = Vec2{32.0f * hit.at_x, 24.0f - 32.0f * hit.at_y} - c;
    const float length = num::hypot(towards.x, towards.y);
    // A hitter exactly at the centre, or a position that is not finite, gives no direction;
    // straight up stands in and keeps the division from spreading NaN.
    const Vec2 d = length > 0.0f && std::isfinite(length) ? towards / length : Vec2{0.0f, 1.0f};
    // 13 of the 16 units to the tile's edge, so chips start just inside the face.
    const Vec2 at = c + d * 13.0f;
    for (int i = 0; i < 4; ++i) {
        // The sideways spread is even, -0.8 to 0.8, but the vertical one runs from -0.1 to 1, so
        // chips tend upward whichever face was hit.
        const float a = 1.6f * s.r() - 0.8f;
        const float b = 1.1f * s.r() - 0.1f;
        const float speed = 55.0f * s.r() + 40.0f;
        const float size = s.r() > 0.6f ? 2.0f : 1.0f;
        // The factor runs from 0.4 to 0.9, so the scaled value is 2.4 to 5.4 and the shade 2 to 5;
        // the darkest two are not used.
        const std::size_t k = shade((0.5f * s.r() + 0.4f) * 6.0f);
        spawn_particle(s.out, at, size, rgb(rock[k]),
                       {.velocity = {(a + d.x) * speed, (b + d.y) * speed}, .gravity = -330.0f, .drag = 0.4f,
                        .life = 0.6f, .peak = 1.0f});
    }
    for (int i = 0; i < 2; ++i) {
        // Dust drifts back toward the hitter at 8 to 26 units per second, with up to 10 more
        // upward.
        const float k = 18.0f * s.r() + 8.0f;
        const float j = 10.0f * s.r();
        spawn_puff(s.out, s.art, at, 7.0f, rgb(rock[4]),
                   {.velocity = {d.x * k, d.y * k + j}, .drag = 1.6f, .life = 0.9f, .peak = 0.34f, .growth = 9.0f});
    }
    // Materials 0 and 1 give no sparks, and so use four rolls fewer than harder ones.
    if (hit.material < 2) return;
    for (int i = 0; i < 2; ++i) {
        const float vx = 2.0f * s.r() - 1.0f + d.x;
        const float vy = 2.0f * s.r() - 1.0f + d.y;
        spawn_particle(s.out, at, 1.0f, srgb(1.0f, 0.85f, 0.5f),
                       {.velocity = {vx * 110.0f, vy * 110.0f}, .gravity = -260.0f, .drag = 0.4f, .life = 0.22f,
                        .peak = 1.0f, .glow = true});
    }
}

// Chips and dust from the dug-out tile, and bits of what it gave that fly to the miner.
void tile_mined(Scene& s, const SimEvent::TileMined& mined) {
    const Vec2 c = tile_centre(mined.x, mined.y);
    if (s.over_cap || mined.material >= art::terrain::STRATA_RAMPS.size() || !in_grown(s.view, c, 40.0f)) return;
    const art::Ramp& rock = art::terrain::STRATA_RAMPS[mined.material];
    // Chips start up to 14 units from the centre on each axis, inside the tile's 16, so they seem
    // to come from the whole block rather than from one face.
    for (int i = 0; i < 14; ++i) {
        const float ox = 28.0f * s.r() - 14.0f;
        const float oy = 28.0f * s.r() - 14.0f;
        const float vx = 120.0f * s.r() - 60.0f;
        const float vy = 80.0f * s.r() - 10.0f;
        // Whole sizes 1, 2 or 3, since the roll stays below 1.
        const float size = std::floor(3.0f * s.r() + 1.0f);
        const std::size_t k = shade((0.7f * s.r() + 0.2f) * 6.0f);
        const float life = 0.45f * s.r() + 0.5f;
        spawn_particle(s.out, c + Vec2{ox, oy}, size, rgb(rock[k]),
                       {.velocity = {vx, vy}, .gravity = -380.0f, .drag = 0.4f, .life = life, .peak = 1.0f});
    }
    for (int i = 0; i < 7; ++i) {
        const float ox = 24.0f * s.r() - 12.0f;
        const float oy = 24.0f * s.r() - 12.0f;
        const float vx = 36.0f * s.r() - 18.0f;
        const float vy = 14.0f * s.r();
        const float size = 7.0f * s.r() + 9.0f;
        const float life = 1.2f * s.r() + 1.0f;
        spawn_puff(s.out, s.art, c + Vec2{ox, oy}, size, rgb(rock[4]),
                   {.velocity = {vx, vy}, .drag = 1.6f, .life = life, .peak = 0.3f, .growth = 8.0f});
    }
    // Earth and stone give two bits, other items five, so a richer find stands out.
    const bool plain = mined.item == mine_sim::Item::Earth || mined.item == mine_sim::Item::Stone;
    const int bits = plain ? 2 : 5;
    const art::Ramp& item = art::item_ramp(mined.item);
    // The bits take shades 3, 4, 5, 3, 4 and live from 0.75 s to 0.95 s in steps of 0.05.
    // age_particles starts pulling them to the miner after 35 % of that life, so they turn one
    // after another.
    for (int i = 0; i < bits; ++i) {
        const float vx = 90.0f * s.r() - 45.0f;
        const float vy = 60.0f * s.r() + 30.0f;
        // Without a miner (a drill dug) the bits just fall.
        spawn_particle(s.out, c, 3.0f, rgb(item[3 + static_cast<std::size_t>(i % 3)]),
                       {.velocity = {vx, vy}, .target = mined.miner, .gravity = -260.0f, .drag = 0.4f,
                        .life = 0.75f + 0.05f * static_cast<float>(i), .peak = 1.0f});
    }
}

void unloaded(Scene& s) {
    // Only the store point itself is tested, without a margin; the event's own data is not used.
    if (s.over_cap || !s.view.contains(STORE_POINT)) return;
    for (int i = 0; i < 6; ++i) {
        const float vx = 60.0f * s.r() - 30.0f;
        const float vy = 12.0f * s.r() + 4.0f;
        const float ox = 20.0f * s.r() - 10.0f;
        spawn_puff(s.out, s.art, {STORE_POINT.x + ox, STORE_POINT.y}, 10.0f, Color::srgb_u8(176, 150, 120),
                   {.velocity = {vx, vy}, .drag = 1.6f, .life = 1.2f, .peak = 0.26f, .growth = 9.0f});
    }
}

// The result may be null, so both callers test it before they ask for the rectangle.
const mine_sim::factory::Building* building(const Scene& s, std::uint32_t id) {
    return mine_sim::factory::find_building(s.world.resource<mine_sim::factory::Factory>(), id);
}

// Needs Terrain and Mine, whose presence spawn_event_particles checks before any handler runs.
engine::Rect rect_of(const Scene& s, const mine_sim::factory::Building& b) {
    return works::building_rect(b, s.world.resource<mine_sim::world::Terrain>(),
                                s.world.resource<mine_sim::mine::Mine>());
}

// Edges that merely touch do not count: spans 0 to 10 and 10 to 20 share a width of 0.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > 0.0f &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > 0.0f;
}

// Dust along the foot of a building: a small cloud for a delivery or a hammer blow, one
// across its whole width when it is finished.
void building_dust(Scene& s, std::uint32_t id, bool finished) {
    const auto* b = building(s, id);
    if (b == nullptr || s.over_cap) return;
    const engine::Rect r = rect_of(s, *b);
    // The whole rectangle is tested, not its centre, so a wide building partly in view still
    // raises dust.
    if (!overlaps(r, s.view)) return;
    const int puffs = finished ? 34 : 5;
    // A half width, because the roll is stretched to -1 to 1 below: a building 128 wide gets puffs
    // up to 64 on either side of its middle.
    const float spread = finished ? r.width() / 2.0f : 16.0f;
    const float range = finished ? 54.0f : 20.0f;
    for (int i = 0; i < puffs; ++i) {
        const float x = r.center().x + (2.0f * s.r() - 1.0f) * spread;
        const float y = r.min.y + 6.0f + s.r() * range;
        const float vx = 60.0f * s.r() - 30.0f;
        const float vy = 20.0f * s.r() + 4.0f;
        const float size = 6.0f * s.r() + 7.0f;
        const float life = 0.9f * s.r() + 0.7f;
        spawn_puff(s.out, s.art, {x, y}, size, Color::srgb_u8(186, 164, 132),
                   {.velocity = {vx, vy}, .drag = 1.6f, .life = life, .peak = 0.28f, .growth = 9.0f});
    }
}

// The made item's icon rises from the building's roof. Shown even over the cap.
void batch_made(Scene& s, const EventMemory& memory, std::uint32_t id) {
    // Shows nothing for a building whose Make job no earlier frame has seen. An entry outlives its
    // job, so the last batch still finds its process when no new job follows.
    const auto* b = building(s, id);
    const auto made = memory.last_process.find(id);
    if (b == nullptr || made == memory.last_process.end()) return;
    const engine::Rect r = rect_of(s, *b);
    if (!s.view.contains(r.center())) return;
    const mine_sim::Item item = mine_sim::data::recipe_output(made->second).item;
    platform::Sprite sprite;
    sprite.image = s.world.resource<works::WorksArt>().items[mine_sim::item_index(item)];
    // Without gravity, drag slows the climb, so the icon rises about 16 units in its 1.6 s.
    const Particle rising{.velocity = {0.0f, 16.0f}, .drag = 0.6f, .life = 1.6f, .peak = 1.0f};
    // Built by hand because it needs the item's own image and the HALO depth, which lies above the
    // light overlay, so night does not darken it.
    s.out.push_back(
        NewParticle{rising, std::move(sprite), platform::Transform::from_xyz(r.center().x, r.max.y + 6.0f, z::HALO)});
}

// Wood chips and leaves where the axe meets the trunk; a falling tree sheds many leaves.
void chop(Scene& s, const SimEvent::Chop& c) {
    const auto& terrain = s.world.resource<mine_sim::world::Terrain>();
    const float column = static_cast<float>(c.x);
    // A tree stands at an offset within its column; where natural_tree gives no value, the
    // column's own x serves.
    const float x = column + mine_sim::world::natural_tree(terrain.seed, c.x).value_or(0.0f);
    // The cut is 22 units above the ground at the trunk: x 10.5 with a surface height of -1 gives
    // (336, 54).
    const Vec2 q{32.0f * x, 22.0f - 32.0f * mine_sim::world::surface_height(terrain, x)};
    if (s.over_cap || !in_grown(s.view, q, 60.0f)) return;
    const art::Ramp& wood = art::RAMPS[art::row::WOOD];
    // The felling blow throws fewer chips than an ordinary one, 4 against 6, but 26 leaves instead
    // of 2.
    for (int i = 0, n = c.felled ? 4 : 6; i < n; ++i) {
        const float vx = 140.0f * s.r() - 70.0f;
        const float vy = 60.0f * s.r() + 20.0f;
        const float size = std::floor(2.0f * s.r() + 1.0f);
        const std::size_t k = shade((0.5f * s.r() + 0.5f) * 6.0f);
        spawn_particle(s.out, q, size, rgb(wood[k]),
                       {.velocity = {vx, vy}, .gravity = -300.0f, .drag = 0.4f, .life = 0.6f, .peak = 1.0f});
    }
    for (int i = 0, n = c.felled ? 26 : 2; i < n; ++i) {
        // Leaves start in the crown, 20 to 110 units above the cut, and already move downward at 8
        // to 26 units per second, so they need no gravity to fall.
        const float ox = 68.0f * s.r() - 34.0f;
        const float oy = 90.0f * s.r() + 20.0f;
        const float vx = 32.0f * s.r() - 16.0f;
        const float vy = 18.0f * s.r() - 26.0f;
        const std::size_t k = shade((0.6f * s.r() + 0.3f) * 6.0f);
        const float life = 1.8f * s.r() + 1.4f;
        spawn_particle(s.out, q + Vec2{ox, oy}, 2.0f, rgb(art::LEAF_RAMP[k]),
                       {.velocity = {vx, vy}, .drag = 0.3f, .life = life, .peak = 0.9f});
    }
}

}  // namespace

void spawn_event_particles(engine::World& world, EventMemory& memory) {
    // Events are read before the checks below; on a frame that then returns they make no
    // particles.
    const auto events = memory.events.read(world);
    const auto* view = world.try_resource<camera::ViewArea>();
    const auto* art = world.try_resource<scenery::GlowArt>();
    const auto* factory = world.try_resource<mine_sim::factory::Factory>();
    // Returning here also skips the update of last_process, so a job present only on such a frame
    // is not remembered.
    if (view == nullptr || art == nullptr || factory == nullptr || !world.has_resource<Dice>() ||
        !world.has_resource<works::WorksArt>() || !world.has_resource<mine_sim::world::Terrain>() ||
        !world.has_resource<mine_sim::mine::Mine>())
        return;

    Spawns out;
    // The cap is judged once, before the first event, so one frame's events are either all held to
    // it or all free to run past it.
    Scene s{world, view->rect, *art, world.resource_mut<Dice>(), out, world.count<Particle>() > PARTICLE_CAP};
    for (const SimEvent* event : events) {
        // The handler is chosen at compile time by the event's type. A type without a branch still
        // compiles and is silently ignored.
        std::visit(
            [&](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, SimEvent::TileHit>) tile_hit(s, e);
                else if constexpr (std::is_same_v<E, SimEvent::TileMined>) tile_mined(s, e);
                else if constexpr (std::is_same_v<E, SimEvent::Unloaded>) unloaded(s);
                else if constexpr (std::is_same_v<E, SimEvent::Delivered> || std::is_same_v<E, SimEvent::BuildHit>)
                    building_dust(s, e.building, false);
                else if constexpr (std::is_same_v<E, SimEvent::Built>) building_dust(s, e.building, true);
                else if constexpr (std::is_same_v<E, SimEvent::BatchMade>) batch_made(s, memory, e.building);
                else if constexpr (std::is_same_v<E, SimEvent::Chop>) chop(s, e);
                // Researched: nothing to see.
            },
            event->value);
    }
    // Only now the jobs of this frame: with several ticks in a frame a building's next job
    // may already have replaced the one whose batch the events above report.
    for (const auto& b : factory->buildings)
        if (b.job)
            if (const auto* make = std::get_if<mine_sim::factory::Job::Make>(&b.job->job.value))
                memory.last_process[b.id] = make->process;
    queue_spawns(world, std::move(out));
}

}  // namespace korvalde::view::fx
