#include "sim/mine_sim/factory/wanted.hpp"

#include <algorithm>
#include <array>

#include "sim/mine_sim/data/factory_queries.hpp"
#include "sim/mine_sim/data/process_table.hpp"

namespace mine_sim::factory {

namespace {

std::uint32_t fill(const Order& order, const ItemCounts& counts, data::Process p) {
    return counts[data::recipe_output(p).item] * 100u / std::max(order.target, 1u);
}

// A wanted process with what it is judged by, each order looked up once.
struct Wanted {
    data::Process process;
    Order order;
    std::uint32_t fill;
};

bool before(const Wanted& a, const Wanted& b) {
    if (a.order.priority != b.order.priority) return a.order.priority < b.order.priority;
    return a.fill < b.fill;
}

// The kind's known processes below their target, in recipe order. This runs for every
// idle building every tick, so it fills a small array rather than a vector.
struct WantedList {
    std::array<Wanted, data::PROCESS_COUNT> items;  // filled up to size (no zeroing: it runs a lot)
    std::size_t size = 0;
};

WantedList collect(const Factory& factory, data::Kind kind, const ItemCounts& counts) {
    WantedList list;
    for (const data::Process p : data::processes_of(kind)) {
        if (!data::is_known(factory, data::process_tech(p))) continue;
        const Order order = data::order_for(factory, p);
        if (counts[data::recipe_output(p).item] >= order.target) continue;
        list.items[list.size++] = Wanted{p, order, fill(order, counts, p)};
    }
    return list;
}

}  // namespace

ItemCounts counted_totals(const Factory& factory, const ItemCounts& stock, const ItemCounts& bags) {
    ItemCounts totals = stock;
    add_counts(totals, bags);
    for (const Building& b : factory.buildings) {
        add_counts(totals, b.output);
        if (!b.job) continue;
        if (const auto* make = std::get_if<Job::Make>(&b.job->job.value)) {
            const ItemAmount out = data::recipe_output(make->process);
            totals[out.item] += out.amount;
        }
    }
    return totals;
}

bool process_before(const Factory& factory, const ItemCounts& counts, data::Process a, data::Process b) {
    const Order oa = data::order_for(factory, a);
    const Order ob = data::order_for(factory, b);
    return before(Wanted{a, oa, fill(oa, counts, a)}, Wanted{b, ob, fill(ob, counts, b)});
}

std::vector<data::Process> wanted_processes(const Factory& factory, data::Kind kind, const ItemCounts& counts) {
    WantedList list = collect(factory, kind, counts);
    // Insertion sort: stable, and without the buffer stable_sort takes.
    auto& w = list.items;
    for (std::size_t i = 1; i < list.size; ++i)
        for (std::size_t j = i; j > 0 && before(w[j], w[j - 1]); --j) std::swap(w[j], w[j - 1]);
    std::vector<data::Process> out;
    out.reserve(list.size);
    for (std::size_t i = 0; i < list.size; ++i) out.push_back(w[i].process);
    return out;
}

std::optional<data::Process> first_wanted_with(const Factory& factory, data::Kind kind, const ItemCounts& counts,
                                               const ItemCounts& at_hand) {
    // The first in sorted order among those covered: the least by `before`, the earliest in
    // recipe order among equals (the sort is stable). A building mostly lacks the inputs, so
    // that is asked before the tech and order lookups.
    std::optional<Wanted> best;
    for (const data::Process p : data::processes_of(kind)) {
        if (!data::has_inputs(at_hand, p)) continue;
        if (!data::is_known(factory, data::process_tech(p))) continue;
        const Order order = data::order_for(factory, p);
        if (counts[data::recipe_output(p).item] >= order.target) continue;
        const Wanted w{p, order, fill(order, counts, p)};
        if (!best || before(w, *best)) best = w;
    }
    if (!best) return std::nullopt;
    return best->process;
}

}  // namespace mine_sim::factory
