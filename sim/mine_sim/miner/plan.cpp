/*
 * Picks the next phase for one idle miner by trying kinds of work in a fixed order: sites, waiting
 * outputs, ingredients, wood up to the target, then drills. plan_job takes the loads other miners
 * are about to lift off the store's stock and hands the rest to a Planner, whose first hit is the
 * answer. Claims are not stored anywhere: they are read from the other miners' phases, so the
 * caller has to take on the returned phase before the next miner plans.
 */
#include "sim/mine_sim/miner/plan.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "sim/mine_sim/data/factory_queries.hpp"
#include "sim/mine_sim/data/kind_table.hpp"
#include "sim/mine_sim/data/process_table.hpp"
#include "sim/mine_sim/data/tech_table.hpp"
#include "sim/mine_sim/factory/research.hpp"
#include "sim/mine_sim/factory/wanted.hpp"
#include "sim/mine_sim/world/trees.hpp"

namespace mine_sim::miner {

namespace {

using factory::Building;
using factory::Factory;

constexpr std::int32_t TREE_SEARCH_FROM = -110;
constexpr std::int32_t TREE_SEARCH_TO = 109;
// A trip carries at least this much, or everything still needed.
constexpr std::uint32_t WORTH_A_TRIP = 4;
// Output that makes a machine worth visiting, lowered to the carry limit where that is smaller.
constexpr std::uint32_t PICKUP_AT = 6;
constexpr std::uint32_t DRILL_PICKUP_AT = 14;
// A trip aims for up to three batches, but a building that has two is left alone, so it is not
// topped up after every single batch.
constexpr std::uint32_t BATCHES_AHEAD = 3;
constexpr std::uint32_t BATCHES_ENOUGH = 2;

// What another miner's phase names.
template <class P>
const P* as(const OtherMiner& o) {
    return std::get_if<P>(&o.phase.value);
}

bool tree_claimed(const std::vector<OtherMiner>& others, std::int32_t c) {
    return std::any_of(others.begin(), others.end(), [c](const OtherMiner& o) {
        if (const auto* t = as<Phase::ToTree>(o)) return t->column == c;
        if (const auto* t = as<Phase::Chopping>(o)) return t->tree == c;
        return false;
    });
}

bool build_claimed(const std::vector<OtherMiner>& others, std::uint32_t id) {
    return std::any_of(others.begin(), others.end(), [id](const OtherMiner& o) {
        const auto* b = as<Phase::Build>(o);
        return b != nullptr && b->at == id;
    });
}

// Deliver and Dropping count as well, since a miner that drops its load goes on to take whatever
// output that building has.
bool output_claimed(const std::vector<OtherMiner>& others, std::uint32_t id) {
    return std::any_of(others.begin(), others.end(), [id](const OtherMiner& o) {
        if (const auto* p = as<Phase::Deliver>(o)) return p->to == id;
        if (const auto* p = as<Phase::Dropping>(o)) return p->to == id;
        if (const auto* p = as<Phase::Pickup>(o)) return p->from == id;
        if (const auto* p = as<Phase::Taking>(o)) return p->from == id;
        return false;
    });
}

bool someone_felling(const std::vector<OtherMiner>& others) {
    return std::any_of(others.begin(), others.end(), [](const OtherMiner& o) {
        return as<Phase::ToTree>(o) != nullptr || as<Phase::Chopping>(o) != nullptr;
    });
}

// These loads still lie in the store's stock, because Loading takes them out only when its timer
// ends.
ItemCounts fetching(const std::vector<OtherMiner>& others) {
    ItemCounts sum;
    for (const OtherMiner& o : others) {
        if (const auto* f = as<Phase::Fetch>(o)) add_counts(sum, f->load);
        if (const auto* l = as<Phase::Loading>(o)) add_counts(sum, l->load);
    }
    return sum;
}

// A miner has one phase at a time, so its goods count once: as the planned load until Loading
// ends, as the bag itself from then on.
ItemCounts in_transit(const std::vector<OtherMiner>& others, std::uint32_t id) {
    ItemCounts sum;
    for (const OtherMiner& o : others) {
        if (const auto* f = as<Phase::Fetch>(o); f != nullptr && f->to == id) add_counts(sum, f->load);
        if (const auto* l = as<Phase::Loading>(o); l != nullptr && l->to == id) add_counts(sum, l->load);
        if (const auto* d = as<Phase::Deliver>(o); d != nullptr && d->to == id) add_counts(sum, o.bag);
        if (const auto* d = as<Phase::Dropping>(o); d != nullptr && d->to == id) add_counts(sum, o.bag);
    }
    return sum;
}

ItemCounts plus(ItemCounts a, const ItemCounts& b) {
    add_counts(a, b);
    return a;
}

// Columns bx - 1 .. bx + w, the footprint and one column either side. 64-bit so that a
// column near the limits of an edited save cannot overflow.
template <class F>
std::optional<std::int32_t> first_column(const factory::Place::Ground& g, data::Kind kind, F&& pred) {
    const std::int64_t from = std::int64_t{g.x} - 1;
    const std::int64_t to = std::int64_t{g.x} + data::kind_width(kind);
    for (std::int64_t c = from; c <= to; ++c) {
        // Columns outside the 32-bit range are skipped, so the cast below cannot change a value.
        if (c < std::numeric_limits<std::int32_t>::min() || c > std::numeric_limits<std::int32_t>::max()) continue;
        const auto column = static_cast<std::int32_t>(c);
        if (pred(column)) return column;
    }
    return std::nullopt;
}

struct Planner {
    const Factory& factory;
    const Store& store;
    const world::Terrain& terrain;
    std::uint64_t tick;
    const std::vector<OtherMiner>& others;
    float x;
    std::uint32_t limit;
    // Stock that no other miner is on its way to load.
    ItemCounts available;

    bool grown(std::int32_t c) const {
        const auto growth = world::tree_at(factory, terrain.seed, c, tick);
        // The ToTree step makes the same exact test, so a tree still growing would be given up at
        // once.
        return growth && *growth == 1.0f;
    }

    // Takes the sites in list order and looks for the next need of each: fell the trees on it,
    // bring its cost, then build. A site that offers this miner nothing is passed over for the
    // next.
    std::optional<Phase> construction() const {
        for (const Building& b : factory.buildings) {
            if (!factory::is_site(b)) continue;
            const auto* ground = factory::ground_place(b);
            if (ground != nullptr) {
                const auto tree = first_column(*ground, b.kind, [&](std::int32_t c) {
                    return grown(c) && !tree_claimed(others, c);
                });
                if (tree) return Phase{Phase::ToTree{*tree}};
            }
            const ItemCounts missing = factory::missing_cost(b);
            if (!counts_empty(missing)) {
                const ItemCounts still = saturating_sub_counts(missing, in_transit(others, b.id));
                const ItemCounts load = take_in_order(min_counts(still, available), limit);
                const std::uint32_t n = total_count(load);
                // A short load waits for more stock: with 10 still needed and 3 available nothing
                // is fetched, while 2 needed and 2 available go. The n >= 1 test matters when
                // everything is already on its way, where the minimum is 0 and an empty load would
                // pass.
                if (n >= 1 && n >= std::min(total_count(still), WORTH_A_TRIP)) return Phase{Phase::Fetch{b.id, load}};
                continue;
            }
            if (build_claimed(others, b.id)) continue;
            // Claims do not matter here: a tree that another miner is still felling holds the
            // building back too.
            if (ground != nullptr && first_column(*ground, b.kind, [&](std::int32_t c) { return grown(c); })) continue;
            return Phase{Phase::Build{b.id}};
        }
        return std::nullopt;
    }

    // The first building in list order wins, not the fullest. Ready drills are left to drills().
    std::optional<Phase> pickup() const {
        for (const Building& b : factory.buildings) {
            if (factory::is_site(b)) continue;
            const std::uint32_t out = total_count(b.output);
            bool qualifies = false;
            if (factory::is_ready(b) && b.kind != data::Kind::Drill) {
                // With a carry limit of 4 the mark is 4, with 10 it is 6. A machine without a job
                // is adding nothing, so any remainder is fetched.
                qualifies = out >= std::min(limit, PICKUP_AT) || (out > 0 && !b.job);
            } else if (factory::is_salvage(b)) {
                // A demolished building, drills included, is emptied down to the last unit.
                qualifies = out > 0;
            }
            if (qualifies && !output_claimed(others, b.id)) return Phase{Phase::Pickup{b.id}};
        }
        return std::nullopt;
    }

    struct Candidate {
        const Building* building;
        ItemCounts batch;
        std::uint32_t rounds;
        data::Priority priority;
    };

    struct Choice {
        std::uint32_t to;
        ItemCounts load;
        data::Priority priority;
        // Units of one batch already there or on the way; the lower score is the hungrier
        // building.
        std::uint32_t score;
    };

    // Works out the load for one building and batch, or none if the building has enough, if not
    // even one batch could be completed, or if the load is too small for a trip.
    std::optional<Choice> judge(const Candidate& c) const {
        const ItemCounts& b = c.batch;
        // A batch too big for one bag is planned singly.
        const std::uint32_t mult = total_count(b) <= limit ? BATCHES_AHEAD : 1;
        const std::uint32_t m = std::min(c.rounds, mult);
        if (m == 0) return std::nullopt;
        const ItemCounts have = plus(c.building->input, in_transit(others, c.building->id));
        if (counts_cover(have, scale_counts(b, std::min(m, BATCHES_ENOUGH)))) return std::nullopt;
        if (!counts_cover(plus(have, available), b)) return std::nullopt;
        ItemCounts load;
        // Fills the bag batch by batch, so a tight limit leaves whole batches and not a heap of
        // the first item. For a batch of 2 A and 1 B, a limit of 6 and an empty building, rounds
        // one and two add 2 A and 1 B each, and round three finds no room: the load is 4 A and 2
        // B.
        for (std::uint32_t k = 1; k <= m; ++k) {
            const ItemCounts need =
                saturating_sub_counts(min_counts(saturating_sub_counts(scale_counts(b, k), have), available), load);
            add_counts(load, take_in_order(need, limit - total_count(load)));
        }
        const std::uint32_t needed = total_count(saturating_sub_counts(scale_counts(b, m), have));
        if (total_count(load) < std::min(needed, WORTH_A_TRIP) || counts_empty(load)) return std::nullopt;
        return Choice{c.building->id, load, c.priority, total_count(min_counts(have, b))};
    }

    std::optional<Phase> inputs(const ItemCounts& totals) const {
        std::optional<Choice> best;
        const auto consider = [&](const Candidate& c) {
            const auto choice = judge(c);
            if (!choice) return;
            // The smaller priority value goes first, then the smaller score; on a full tie the
            // earlier candidate stays.
            if (!best || choice->priority < best->priority ||
                (choice->priority == best->priority && choice->score < best->score)) {
                best = choice;
            }
        };
        for (const Building& b : factory.buildings) {
            if (!factory::is_ready(b) || b.kind == data::Kind::Drill) continue;
            if (b.kind == data::Kind::Lab) {
                const factory::CurrentResearch research = factory::current_research(factory);
                if (research.tech) {
                    // The remaining rounds cap the load, so the end of a research does not draw
                    // more than it can use.
                    consider({&b, data::study_cost(*research.tech), research.remaining, data::Priority::Normal});
                }
                continue;
            }
            for (const data::Process p : factory::wanted_processes(factory, b.kind, totals)) {
                consider({&b, data::recipe_inputs(p), std::numeric_limits<std::uint32_t>::max(),
                          data::order_for(factory, p).priority});
            }
        }
        if (!best) return std::nullopt;
        return Phase{Phase::Fetch{best->to, best->load}};
    }

    // 3 per unit, 1 per unit of earth and stone.
    static std::int64_t drill_value(const ItemCounts& out) {
        // For 4 stone and 2 units of something dearer this gives 3 * 6 - 2 * 4 = 10.
        return 3 * std::int64_t{total_count(out)} - 2 * (std::int64_t{out[Item::Earth]} + out[Item::Stone]);
    }

    std::optional<Phase> drills() const {
        // Without this guard a lone miner would compare 0 with 0 below and never empty a drill.
        if (!others.empty()) {
            std::size_t claimed = 0;
            for (const Building& b : factory.buildings) {
                if (b.kind == data::Kind::Drill && factory::is_ready(b) && output_claimed(others, b.id)) claimed += 1;
            }
            // With two others and two claimed drills this miner gets none and goes mining, so the
            // crew is not all tied up in hauling.
            if (claimed >= others.size()) return std::nullopt;
        }
        const Building* best = nullptr;
        std::int64_t best_value = 0;
        for (const Building& b : factory.buildings) {
            if (b.kind != data::Kind::Drill || !factory::is_ready(b)) continue;
            if (total_count(b.output) < DRILL_PICKUP_AT || output_claimed(others, b.id)) continue;
            const std::int64_t value = drill_value(b.output);
            // The >= lets the later of two equal drills win.
            if (best == nullptr || value >= best_value) {
                best = &b;
                best_value = value;
            }
        }
        if (best == nullptr) return std::nullopt;
        return Phase{Phase::Pickup{best->id}};
    }

    std::optional<Phase> plan() const {
        if (auto p = construction()) return p;
        const ItemCounts totals = planner_totals(factory, store, others);
        if (!factory.buildings.empty()) {
            if (auto p = pickup()) return p;
            if (auto p = inputs(totals)) return p;
        }
        // One feller at a time, whether it cuts for this target or to clear a site.
        if (totals[Item::Wood] < factory.wood_target && !someone_felling(others)) {
            const auto tree = find_tree(factory, terrain, tick, others, x);
            // With no free grown tree the answer is no job, and the drills are not asked.
            if (!tree) return std::nullopt;
            return Phase{Phase::ToTree{*tree}};
        }
        return drills();
    }
};

}  // namespace

std::optional<Phase> plan_job(const Factory& factory, const Store& store, const world::Terrain& terrain,
                              std::uint64_t tick, const std::vector<OtherMiner>& others, float x,
                              std::uint32_t limit) {
    const Planner planner{factory, store,  terrain, tick, others, x, limit,
                          saturating_sub_counts(store.stock, fetching(others))};
    return planner.plan();
}

// The cost is the walk to the tree plus the carry to the store. From x = 0 a tree at -20 costs
// 11.5 + 20 = 31.5 and one at 10 costs 18.5 + 10 = 28.5, so the second wins.
std::optional<std::int32_t> find_tree(const Factory& factory, const world::Terrain& terrain, std::uint64_t tick,
                                      const std::vector<OtherMiner>& others, float x) {
    std::optional<std::int32_t> best;
    float best_cost = 0.0f;
    for (std::int32_t c = TREE_SEARCH_FROM; c <= TREE_SEARCH_TO; ++c) {
        const auto growth = world::tree_at(factory, terrain.seed, c, tick);
        if (!growth || *growth != 1.0f || tree_claimed(others, c)) continue;
        const float col = static_cast<float>(c);
        const float cost = std::fabs(col - STORE_X) + std::fabs(col - x);
        // Trees between the miner and the store all cost the same, and the strict test then keeps
        // the lowest column: from x = 20, columns 0 and 10 both cost 28.5 and 0 is taken.
        if (!best || cost < best_cost) {
            best = c;
            best_cost = cost;
        }
    }
    return best;
}

// The asking miner's own bag is not in the sum. A load planned in Fetch is still part of the stock
// and not yet in a bag, so it is not counted twice.
ItemCounts planner_totals(const Factory& factory, const Store& store, const std::vector<OtherMiner>& others) {
    ItemCounts totals = store.stock;
    for (const OtherMiner& o : others) add_counts(totals, o.bag);
    for (const Building& b : factory.buildings) {
        add_counts(totals, b.output);
        if (!b.job) continue;
        if (const auto* make = std::get_if<factory::Job::Make>(&b.job->job.value)) {
            const ItemAmount out = data::recipe_output(make->process);
            // A batch under way counts in full from its start, so its product is not judged short
            // in the meantime.
            totals[out.item] += out.amount;
        }
    }
    return totals;
}

}  // namespace mine_sim::miner
