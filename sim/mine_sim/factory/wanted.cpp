#include "sim/mine_sim/factory/wanted.hpp"

#include <algorithm>

#include "sim/mine_sim/data/factory_queries.hpp"
#include "sim/mine_sim/data/process_table.hpp"

namespace mine_sim::factory {

namespace {

std::uint32_t fill(const Order& order, const ItemCounts& counts, data::Process p) {
    return counts[data::recipe_output(p).item] * 100u / std::max(order.target, 1u);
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
    if (oa.priority != ob.priority) return oa.priority < ob.priority;
    return fill(oa, counts, a) < fill(ob, counts, b);
}

std::vector<data::Process> wanted_processes(const Factory& factory, data::Kind kind, const ItemCounts& counts) {
    std::vector<data::Process> wanted;
    for (const data::Process p : data::ALL_PROCESSES) {
        if (data::process_kind(p) != kind || !data::is_known(factory, data::process_tech(p))) continue;
        if (counts[data::recipe_output(p).item] < data::order_for(factory, p).target) wanted.push_back(p);
    }
    std::stable_sort(wanted.begin(), wanted.end(), [&](data::Process a, data::Process b) {
        return process_before(factory, counts, a, b);
    });
    return wanted;
}

}  // namespace mine_sim::factory
