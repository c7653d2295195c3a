/*
 * Takes the totals once at the start of a tick, clears regrown stumps and emptied salvage, then
 * lets one Stepper work the ready buildings in vector order. The Stepper holds references to the
 * caller's state, so digging, ledger entries and events take effect at once. Ongoing work lives in
 * the building's optional job: an idle lab or production building pays its inputs and gets a job
 * at zero progress, later ticks raise it, and reaching 1 delivers the result and clears it. Drills
 * follow their own path and keep a bore job from tile to tile.
 */
#include "sim/mine_sim/factory/step.hpp"

#include <algorithm>

#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/data/process_table.hpp"
#include "sim/mine_sim/data/tech_table.hpp"
#include "sim/mine_sim/factory/research.hpp"
#include "sim/mine_sim/factory/wanted.hpp"
#include "sim/mine_sim/mine/sites.hpp"
#include "sim/mine_sim/num.hpp"
#include "sim/mine_sim/world/digging.hpp"
#include "sim/mine_sim/world/trees.hpp"

namespace mine_sim::factory {

namespace {

// Columns crept per tick, so one newly dug column takes about 50 ticks to cross.
constexpr float DRILL_TRAVEL = 0.02f;
// Progress per tick at hardness 1: 13 ticks reach about 0.95, so such a tile falls on the 14th.
constexpr float DRILL_BORE = 0.07333334f;

Job make_job(data::Process p) { return Job{Job::Make{p}}; }

struct Stepper {
    const FactoryState& state;
    ItemCounts& totals;
    std::vector<SimEvent>& events;

    void drill(Building& b) const {
        auto* place = std::get_if<Place::Gallery>(&b.place.value);
        // Only a gallery place on an existing level and side can bore (anything else is an edited save).
        if (place == nullptr || place->level >= state.mine.levels.size() || place->side > 1) return;
        const float len = static_cast<float>(state.mine.levels[place->level].len[place->side]);
        // Boring waits until the drill stands at the gallery's end, and the clamp keeps it from
        // passing the face. Clearing the job drops old progress, so boring after a move starts
        // from zero.
        if (place->at < len) {
            place->at = std::min(place->at + DRILL_TRAVEL, len);
            b.job.reset();
            return;
        }
        const mine::Site face{mine::Site::Face{place->level, place->side}};
        // A full drill (most of them, most of the time) only keeps its face open.
        if (total_count(b.output) >= DRILL_FULL) {
            if (mine::advance_face(state.mine, state.terrain, std::get<mine::Site::Face>(face.value))) b.job.reset();
            return;
        }
        const auto target = mine::advance_site(state.mine, state.terrain, face);
        if (!target) return;
        const world::Tile tile = world::tile_at(state.terrain, target->tile_x, target->tile_y);
        const float old = b.job ? b.job->progress : 0.0f;
        const float now = old + DRILL_BORE / world::hardness(tile);
        // A hit goes out when the whole number of sixths changes. At hardness 1 the scaled
        // progress runs 0.44, 0.88, 1.32, so the third tick sends the first hit.
        if (num::sat_i32(now * 6.0f) != num::sat_i32(old * 6.0f)) {
            events.push_back(SimEvent{SimEvent::TileHit{tile.material, target->tile_x, target->tile_y,
                                                        target->stand_x, target->stand_y}});
        }
        if (now < 1.0f) {
            b.job = JobProgress{Job{Job::Bore{}}, now};
            return;
        }
        mine::dig_tile(state.terrain, target->tile_x, target->tile_y);
        // Works from the tile copied before digging. The full test came earlier, so this yield may
        // carry the output past DRILL_FULL.
        const ItemAmount yield = world::tile_yield(tile);
        b.output[yield.item] += yield.amount;
        b.job = JobProgress{Job{Job::Bore{}}, 0.0f};
        state.store.dug += 1;
        state.store.drilled += 1;
        state.store.ledger.mined[yield.item] += yield.amount;
        events.push_back(
            SimEvent{SimEvent::TileMined{yield.item, tile.material, target->tile_x, target->tile_y, std::nullopt}});
        mine::advance_site(state.mine, state.terrain, face);
    }

    // Pays for a whole round up front. The cover check must precede subtract_counts, which stops
    // the program on a shortfall.
    void start_study(Building& b) const {
        const CurrentResearch current = current_research(state.factory);
        if (!current.tech || current.remaining == 0) return;
        const ItemCounts cost = data::study_cost(*current.tech);
        if (!counts_cover(b.input, cost)) return;
        subtract_counts(b.input, cost);
        add_counts(state.store.ledger.used, cost);
        b.job = JobProgress{Job{Job::Study{*current.tech}}, 0.0f};
    }

    void start_batch(Building& b) const {
        if (total_count(b.output) >= BUILDING_FULL) return;
        const std::optional<data::Process> p = first_wanted_with(state.factory, b.kind, totals, b.input);
        if (!p) return;
        const ItemCounts inputs = data::recipe_inputs(*p);
        subtract_counts(b.input, inputs);
        add_counts(state.store.ledger.used, inputs);
        b.job = JobProgress{make_job(*p), 0.0f};
        const ItemAmount out = data::recipe_output(*p);
        // With a target of 10 and a total of 9, a batch of 1 makes it 10, and the next building
        // this tick no longer wants the process.
        totals[out.item] += out.amount;  // later buildings see this batch
    }

    // The output is already in the totals as a batch under way, so only the building's output and
    // the ledger change here. Progress beyond 1 is dropped.
    void make(Building& b, data::Process p) const {
        b.job->progress += TICK_SECONDS / data::batch_seconds(p);
        if (b.job->progress < 1.0f) return;
        const ItemAmount out = data::recipe_output(p);
        b.output[out.item] += out.amount;
        state.store.ledger.made[out.item] += out.amount;
        b.job.reset();
        events.push_back(SimEvent{SimEvent::BatchMade{b.id}});
    }

    void study(Building& b, data::Tech t) const {
        b.job->progress += TICK_SECONDS / data::round_seconds(t);
        if (b.job->progress < 1.0f) return;
        b.job.reset();
        Factory& f = state.factory;
        const std::uint32_t done = (f.rounds[t] += 1);
        // Several labs can study the same tech. If one finishes the last needed round, another's
        // later round still raises the count, but the known test prevents a second Researched
        // event.
        if (done >= data::rounds_needed(t) && !f.known.contains(t)) {
            f.known.insert(t);
            unqueue_tech(f.queue, t);
            events.push_back(SimEvent{SimEvent::Researched{t}});
        }
    }

    void work(Building& b) const {
        if (b.kind == data::Kind::Drill) {
            drill(b);
            return;
        }
        if (!b.job) {
            if (b.kind == data::Kind::Lab) {
                start_study(b);
            } else {
                start_batch(b);
            }
            return;
        }
        // The process and tech are passed by value because make and study clear the job these
        // pointers look into.
        if (const auto* m = std::get_if<Job::Make>(&b.job->job.value)) {
            make(b, m->process);
        } else if (const auto* s = std::get_if<Job::Study>(&b.job->job.value)) {
            study(b, s->tech);
        }
    }
};

}  // namespace

// Collects columns into a separate vector, so the caller can erase stumps without disturbing a
// walk over them.
std::vector<std::int32_t> regrow_stumps(const Factory& factory, std::uint64_t seed, std::uint64_t tick) {
    std::vector<std::int32_t> grown;
    for (const auto& [x, felled] : factory.stumps) {
        const auto growth = world::tree_at(factory, seed, x, tick);
        if (growth && *growth == 1.0f) grown.push_back(x);
    }
    return grown;
}

void step_factory(const FactoryState& state, std::uint64_t tick, const ItemCounts& bags,
                  std::vector<SimEvent>& events) {
    Factory& factory = state.factory;
    // Raised during the tick only by start_batch; what drills dig now is counted from the next
    // tick.
    ItemCounts totals = counted_totals(factory, state.store.stock, bags);

    if (tick % STUMP_CHECK_TICKS == 0) {
        for (const std::int32_t x : regrow_stumps(factory, state.terrain.seed, tick)) factory.stumps.erase(x);
    }

    // Must run before the loop below takes references, as erasing shifts the buildings behind a
    // gap.
    std::erase_if(factory.buildings, [](const Building& b) { return is_salvage(b) && counts_empty(b.output); });

    drop_known_front(factory);

    const Stepper stepper{state, totals, events};
    const std::size_t n = factory.buildings.size();
    for (std::size_t i = 0; i < n; ++i) {
        Building& b = factory.buildings[i];
        if (is_ready(b)) stepper.work(b);
    }
}

}  // namespace mine_sim::factory
