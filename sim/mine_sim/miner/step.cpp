/*
 * Advances one miner by one tick: step_miner visits the current phase, and the Stepper overload
 * for it does that tick's work and sets the next phase. Mining runs Idle, ToSite, Mining,
 * Collecting and round again until the bag is full, then ToStore and Unloading. Jobs from plan_job
 * branch off at Idle: Fetch, Loading, Deliver, Dropping; Pickup, Taking; ToTree, Chopping; or
 * Build. Phases name buildings by id and look them up again at each step, since a building may be
 * gone or demolished by then.
 */
#include "sim/mine_sim/miner/step.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/data/kind_table.hpp"
#include "sim/mine_sim/mine/choose_site.hpp"
#include "sim/mine_sim/mine/sites.hpp"
#include "sim/mine_sim/miner/movement.hpp"
#include "sim/mine_sim/miner/plan.hpp"
#include "sim/mine_sim/world/digging.hpp"
#include "sim/mine_sim/world/surface.hpp"
#include "sim/mine_sim/world/trees.hpp"

namespace mine_sim::miner {

namespace {

using factory::Building;

constexpr float COLLECT_SECONDS = 0.7f;
constexpr float UNLOAD_SECONDS = 1.2f;
constexpr float CHOP_SECONDS = 7.0f;
constexpr float HANDLE_SECONDS = 0.8f;       // loading, dropping, taking after a pickup
constexpr float TAKE_AFTER_DROP = 0.5f;
constexpr float SWING_CYCLE = 0.8f;
constexpr float SWING_HIT = 0.6f * 0.8f;     // 0.48000002
constexpr float SKILL_BONUS = 0.03f;
// Bonus levels stop here, so the best digging rate is 20 * 0.03 + 1 = 1.6 times the miner's own.
constexpr std::uint32_t SKILL_CAP = 20;
constexpr std::uint32_t WOOD_PER_TREE = 5;
constexpr float TREE_STAND_OFF = 0.9f;
// Limits what is taken from a drill, in place of the carry limit used for other buildings.
constexpr std::uint32_t DRILL_TAKE = 14;
constexpr std::uint32_t XP_PER_TILE = 1;
constexpr std::uint32_t XP_ORE_BONUS = 2;
// After felling, a miner takes another job only with more room than this left in its bag.
constexpr std::uint32_t ROOM_AFTER_CHOP = 2;

// The pad's right end; a site at the very edge of the columns (an edited save) keeps it there
// instead of overflowing.
std::int32_t pad_end(std::int32_t x, data::Kind kind) {
    const std::int64_t end = std::int64_t{x} + data::kind_width(kind);
    return end > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                            : static_cast<std::int32_t>(end);
}

// Counts a timer down; true once it has run out (the step that does the phase's work).
bool timer_done(float& left) {
    // The step that brings the timer to zero or below still returns false; the work is done on the
    // step after it. Callers count down a copy of the phase and store it back, because the phase
    // they are given is const.
    if (left > 0.0f) {
        left = left - TICK_SECONDS;
        return false;
    }
    return true;
}

// A building a miner may still deliver to: present and not demolished.
const Building* live_building(const factory::Factory& factory, std::uint32_t id) {
    const Building* b = factory::find_building(factory, id);
    return b == nullptr || factory::is_salvage(*b) ? nullptr : b;
}

// Made anew for each step. The phase handed to an overload is step_miner's copy, so it stays valid
// after set() has replaced the one in the body.
struct Stepper {
    const MinerWorld& w;
    const MinerParts& m;
    std::span<const RosterEntry> roster;
    std::size_t self;

    Body& body() const { return m.body; }
    ItemCounts& bag() const { return m.bag.items; }
    std::uint32_t limit() const { return carry_limit(m.miner, w.factory); }
    template <class P>
    void set(P p) const {
        body().phase = Phase{std::move(p)};
    }

    // One move toward a building's work point; true on arrival.
    bool go_to(const Building& b) const {
        const WorkPoint p = work_target(b, w.terrain, w.mine);
        // Drills sit in the mine's galleries and have to be climbed to; other buildings are
        // reached along the surface.
        if (b.kind == data::Kind::Drill) return climb_step(body(), w.terrain, m.miner, p.x, p.y, 0.0f);
        return walk_step(body(), w.terrain, m.miner, p.x);
    }

    void operator()(const Phase::Idle&) const {
        const std::vector<OtherMiner> others = other_miners(roster, self);
        if (auto job = plan_job(w.factory, w.store, w.terrain, w.tick, others, body().x, limit())) {
            // A job starts only with an empty bag, because Dropping puts the whole bag into the
            // building and stray items would go in with the load.
            if (counts_empty(bag())) {
                body().phase = *job;
            } else {
                set(Phase::ToStore{});  // planned again once the bag is empty
            }
            return;
        }
        // No job means mining; sites held by other miners or by drills are passed in as taken.
        const mine::Site site =
            mine::choose_site(w.mine, w.config, body().x, body().y, taken_sites(others, w.factory));
        set(Phase::ToSite{site});
    }

    // Only a face can be taken this way. A demolished drill no longer holds its face.
    bool face_taken_by_drill(const mine::Site& site) const {
        const auto* face = std::get_if<mine::Site::Face>(&site.value);
        if (face == nullptr) return false;
        return std::any_of(w.factory.buildings.begin(), w.factory.buildings.end(), [face](const Building& b) {
            const auto* g = factory::gallery_place(b);
            return g != nullptr && !factory::is_salvage(b) && g->level == face->level && g->side == face->side;
        });
    }

    void operator()(const Phase::ToSite& p) const {
        const mine::Site site = p.site;
        // Checked at every step, as a drill may be placed on the face while the miner is still
        // walking there.
        if (face_taken_by_drill(site)) {
            set(Phase::Idle{});
            return;
        }
        const auto t = mine::advance_site(w.mine, w.terrain, site);
        if (!t) {
            // A face grows on by one column per step until it finds rock; one on a level or
            // side that does not exist (a hand-edited save) never would.
            const auto* face = std::get_if<mine::Site::Face>(&site.value);
            if (face == nullptr || face->level >= w.mine.levels.size() || face->side > 1) set(Phase::Idle{});
            return;
        }
        if (!climb_step(body(), w.terrain, m.miner, t->stand_x, t->stand_y, t->lift)) return;
        const float dx = (static_cast<float>(t->tile_x) + 0.5f) - t->stand_x;
        // A tile straight above or below gives a dx near 0 and keeps the old facing. Standing at
        // 4.5 with tile 5 as the target, dx is 1.0 and the miner turns right.
        if (std::fabs(dx) > 0.1f) body().facing = dx > 0.0f ? 1.0f : -1.0f;
        // Starting the swing at 0 puts the first hit 0.48 seconds into the work.
        body().swing = 0.0f;
        set(Phase::Mining{site, {t->tile_x, t->tile_y}, 0.0f});
    }

    void operator()(const Phase::Mining& p) const {
        const std::int32_t tx = p.tile[0];
        const std::int32_t ty = p.tile[1];
        const world::Tile tile = world::tile_at(w.terrain, tx, ty);
        // Someone else may have opened the tile already; ToSite then finds the next one.
        if (tile.open) {
            set(Phase::ToSite{p.site});
            return;
        }
        if (swing_step(body())) {
            w.events.push_back(SimEvent{SimEvent::TileHit{tile.material, tx, ty, body().x, body().y - body().lift}});
        }
        const float skill = static_cast<float>(std::min(skill_level(m.miner), SKILL_CAP));
        // Progress runs from 0 to 1 and falls in proportion to hardness. Skill 10 gives 10 * 0.03
        // + 1 = 1.3 times the digging rate.
        const float progress =
            p.progress + m.miner.dig * (skill * SKILL_BONUS + 1.0f) * TICK_SECONDS / world::hardness(tile);
        if (progress < 1.0f) {
            set(Phase::Mining{p.site, p.tile, progress});
            return;
        }
        // The tile was copied before this call, so the yield, experience and event below still
        // describe the rock that was there.
        mine::dig_tile(w.terrain, tx, ty);
        const ItemAmount yield = world::tile_yield(tile);
        // A tile with ore gives 1 + 2 = 3 points, a plain one 1.
        m.miner.xp = add_saturating(m.miner.xp, tile.ore != world::ORE_NONE ? XP_PER_TILE + XP_ORE_BONUS : XP_PER_TILE);
        w.store.dug += 1;
        // Booked as mined now, though the items reach the bag only when Collecting ends.
        w.store.ledger.mined[yield.item] += yield.amount;
        w.events.push_back(SimEvent{SimEvent::TileMined{yield.item, tile.material, tx, ty, m.entity}});
        mine::advance_site(w.mine, w.terrain, p.site);
        set(Phase::Collecting{p.site, yield.item, yield.amount, COLLECT_SECONDS});
    }

    void operator()(const Phase::Collecting& p) const {
        Phase::Collecting c = p;
        if (!timer_done(c.left)) {
            set(c);
            return;
        }
        bag()[c.item] += c.amount;
        // A full bag goes to the store first. Otherwise the miner stays with its site while that
        // has a next tile, and with a face even when it has none yet, since ToSite waits for the
        // face to grow on. Any other worked-out site sends it back to Idle.
        if (total_count(bag()) >= limit()) {
            set(Phase::ToStore{});
        } else if (mine::next_site_tile(w.mine, w.terrain, c.site) ||
                   std::holds_alternative<mine::Site::Face>(c.site.value)) {
            set(Phase::ToSite{c.site});
        } else {
            set(Phase::Idle{});
        }
    }

    void operator()(const Phase::ToStore&) const {
        if (walk_step(body(), w.terrain, m.miner, STORE_X)) set(Phase::Unloading{UNLOAD_SECONDS});
    }

    void operator()(const Phase::Unloading& p) const {
        Phase::Unloading u = p;
        if (!timer_done(u.left)) {
            set(u);
            return;
        }
        // Counted before the bag is emptied, as both the unload record and the event need the
        // number.
        const std::uint32_t n = total_count(bag());
        add_counts(w.store.stock, bag());
        w.store.recent.push_back(Unload{w.tick, n});
        w.events.push_back(SimEvent{SimEvent::Unloaded{n}});
        bag() = ItemCounts{};
        set(Phase::Idle{});
    }

    void operator()(const Phase::ToTree& p) const {
        const std::int32_t x = p.column;
        const auto offset = world::natural_tree(w.terrain.seed, x);
        const float tx = static_cast<float>(x) + offset.value_or(0.0f);
        const auto growth = world::tree_at(w.factory, w.terrain.seed, x, w.tick);
        // Tested again at every step of the walk, as the tree may have been felled on the way.
        if (!growth || *growth != 1.0f) {
            set(Phase::Idle{});
            return;
        }
        // Stand on the side of the trunk that faces the shaft.
        const float s = tx < 0.0f ? -1.0f : 1.0f;
        // A trunk at -20.3 gives s = -1, a stand at -19.4 and a look to the left; one at 12.5
        // gives a stand at 11.6 and a look to the right.
        if (!walk_step(body(), w.terrain, m.miner, tx - TREE_STAND_OFF * s)) return;
        body().facing = s;
        body().swing = 0.0f;
        set(Phase::Chopping{x, CHOP_SECONDS});
    }

    void operator()(const Phase::Chopping& p) const {
        // The flag is false for a stroke and true, further down, for the fall of the tree.
        if (swing_step(body())) w.events.push_back(SimEvent{SimEvent::Chop{false, p.tree}});
        Phase::Chopping c = p;
        if (!timer_done(c.left)) {
            set(c);
            return;
        }
        w.factory.stumps[c.tree] = w.tick;
        bag()[Item::Wood] += WOOD_PER_TREE;
        w.store.ledger.mined[Item::Wood] += WOOD_PER_TREE;
        w.events.push_back(SimEvent{SimEvent::Chop{true, c.tree}});
        // With 5 wood in the bag and a limit of 8, 5 + 2 < 8 holds and the miner goes Idle; with a
        // limit of 7 it heads for the store. From Idle it can go on mining with the wood, but a
        // waiting job sends it to unload first.
        if (add_saturating(total_count(bag()), ROOM_AFTER_CHOP) < limit()) {
            set(Phase::Idle{});
        } else {
            set(Phase::ToStore{});
        }
    }

    void operator()(const Phase::Fetch& p) const {
        // Nothing has left the stock yet, so giving up here needs no return trip.
        if (live_building(w.factory, p.to) == nullptr) {
            set(Phase::Idle{});
            return;
        }
        if (walk_step(body(), w.terrain, m.miner, STORE_X)) set(Phase::Loading{p.to, p.load, HANDLE_SECONDS});
    }

    void operator()(const Phase::Loading& p) const {
        Phase::Loading l = p;
        if (!timer_done(l.left)) {
            set(l);
            return;
        }
        // The stock may have shrunk since the load was planned. Taking the smaller of the two
        // keeps the subtraction within what is there, and the miner leaves with a part load.
        const ItemCounts g = min_counts(l.load, w.store.stock);
        subtract_counts(w.store.stock, g);
        add_counts(bag(), g);
        if (counts_empty(g)) {
            set(Phase::Idle{});
        } else {
            set(Phase::Deliver{l.to});
        }
    }

    void operator()(const Phase::Deliver& p) const {
        const Building* b = live_building(w.factory, p.to);
        // The bag already holds goods from the store, so they are carried back.
        if (b == nullptr) {
            set(Phase::ToStore{});
            return;
        }
        if (go_to(*b)) set(Phase::Dropping{p.to, HANDLE_SECONDS});
    }

    void operator()(const Phase::Dropping& p) const {
        Phase::Dropping d = p;
        if (!timer_done(d.left)) {
            set(d);
            return;
        }
        Building* b = factory::find_building(w.factory, d.to);
        // Looked up again after the timer, because the building may have been demolished while the
        // miner was handling the load.
        if (b == nullptr || factory::is_salvage(*b)) {
            set(Phase::ToStore{});
            return;
        }
        add_counts(b->input, bag());
        bag() = ItemCounts{};
        w.events.push_back(SimEvent{SimEvent::Delivered{d.to}});
        // Output that is ready is taken on the same visit. This is why the planner counts a
        // delivery as a claim on the output.
        if (counts_empty(b->output)) {
            set(Phase::Idle{});
        } else {
            set(Phase::Taking{d.to, TAKE_AFTER_DROP});
        }
    }

    void operator()(const Phase::Build& p) const {
        Building* b = factory::find_building(w.factory, p.at);
        // The site may be finished or gone by now. The check also has to come before the std::get
        // below, which throws for any other stage.
        if (b == nullptr || !factory::is_site(*b)) {
            set(Phase::Idle{});
            return;
        }
        if (!go_to(*b)) return;
        auto& site = std::get<factory::Stage::Site>(b->stage.value);
        // built is still exactly 0 only before the first step of work, and that same step raises
        // it further down, so the pad is added once.
        if (const auto* g = factory::ground_place(*b); g != nullptr && site.built == 0.0f) {
            // The first builder levels the ground.
            world::add_pad(w.terrain, world::Pad{g->x, pad_end(g->x, b->kind), g->y});
        }
        if (swing_step(body())) {
            body().facing = -body().facing;
            w.events.push_back(SimEvent{SimEvent::BuildHit{p.at}});
        }
        // build_work is the building time in seconds: a value of 10 adds a tenth per second. The
        // miner's skill plays no part.
        site.built = site.built + TICK_SECONDS / data::build_work(b->kind);
        if (site.built < 1.0f) return;
        if (!counts_cover(b->input, b->cost)) {
            // Only a hand-edited save gets here: the site waits for the rest of its cost,
            // which the planner now fetches, and the next builder finishes it.
            set(Phase::Idle{});
            return;
        }
        // The reference site points into the stage being replaced and must not be used after this
        // line.
        b->stage = factory::Stage{factory::Stage::Ready{}};
        // Only the cost is used up; anything delivered beyond it stays in the input.
        subtract_counts(b->input, b->cost);
        add_counts(w.store.ledger.used, b->cost);
        w.events.push_back(SimEvent{SimEvent::Built{p.at}});
        set(Phase::Idle{});
    }

    void operator()(const Phase::Pickup& p) const {
        // Uses the plain lookup, not live_building, because demolished buildings are emptied
        // through this phase too.
        const Building* b = factory::find_building(w.factory, p.from);
        if (b == nullptr) {
            set(Phase::Idle{});
            return;
        }
        if (go_to(*b)) set(Phase::Taking{p.from, HANDLE_SECONDS});
    }

    void operator()(const Phase::Taking& p) const {
        Phase::Taking t = p;
        if (!timer_done(t.left)) {
            set(t);
            return;
        }
        Building* b = factory::find_building(w.factory, t.from);
        if (b == nullptr) {
            set(Phase::Idle{});
            return;
        }
        // The bag is empty on arrival, from Idle as well as from Dropping, so the whole carry
        // limit is free.
        const ItemCounts g =
            b->kind == data::Kind::Drill ? take_valuable(b->output, DRILL_TAKE) : take_in_order(b->output, limit());
        subtract_counts(b->output, g);
        add_counts(bag(), g);
        // Another miner may have emptied the output first; then there is nothing to carry to the
        // store.
        if (counts_empty(g)) {
            set(Phase::Idle{});
        } else {
            set(Phase::ToStore{});
        }
    }
};

}  // namespace

// True on the one step of a cycle in which the swing passes the hit point. From 0 the first hit
// falls at 0.48 seconds and the next at 1.28. Subtracting the cycle, instead of setting 0, keeps
// the remainder, so the rhythm does not drift.
bool swing_step(Body& body) {
    body.swing = body.swing + TICK_SECONDS;
    if (body.swing >= SWING_CYCLE) body.swing = body.swing - SWING_CYCLE;
    return body.swing >= SWING_HIT && body.swing - TICK_SECONDS < SWING_HIT;
}

std::vector<mine::Site> taken_sites(const std::vector<OtherMiner>& others, const factory::Factory& factory) {
    std::vector<mine::Site> sites;
    for (const OtherMiner& o : others) {
        if (const auto* p = std::get_if<Phase::ToSite>(&o.phase.value)) sites.push_back(p->site);
        if (const auto* p = std::get_if<Phase::Mining>(&o.phase.value)) sites.push_back(p->site);
        // A collecting miner usually goes back to the same site, so it still holds it.
        if (const auto* p = std::get_if<Phase::Collecting>(&o.phase.value)) sites.push_back(p->site);
    }
    for (const Building& b : factory.buildings) {
        const auto* g = factory::gallery_place(b);
        if (g != nullptr && !factory::is_salvage(b)) sites.push_back(mine::Site{mine::Site::Face{g->level, g->side}});
    }
    return sites;
}

WorkPoint work_target(const Building& building, const world::Terrain& terrain, const mine::Mine& mine) {
    if (const auto* g = factory::ground_place(building)) {
        const float x = static_cast<float>(g->x) + data::work_point(building.kind);
        return {x, world::surface_height(terrain, x)};
    }
    const auto& gallery = std::get<factory::Place::Gallery>(building.place.value);
    // The two sides mirror each other about x = 1: with at = 10 the miner stands at 9 on side 1
    // and at -7 on the other.
    const float x = gallery.side == 1 ? gallery.at - 1.0f : 3.0f - gallery.at;
    // A level that does not exist (an edited save) leaves the miner on the surface row.
    const float y = gallery.level < mine.levels.size() ? static_cast<float>(mine.levels[gallery.level].floor) : 0.0f;
    return {x, y};
}

void step_miner(const MinerWorld& w, const MinerParts& m, std::span<const RosterEntry> roster, std::size_t self) {
    // The step may replace the phase, so it works on a copy of the current one.
    const Phase current = m.body.phase;
    std::visit(Stepper{w, m, roster, self}, current.value);
}

}  // namespace mine_sim::miner
