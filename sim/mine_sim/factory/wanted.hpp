#pragma once
// Which recipes a building should run, most wanted first, judged against counted totals.
#include <optional>
#include <vector>

#include "sim/mine_sim/data/kind.hpp"
#include "sim/mine_sim/data/process.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/item.hpp"

namespace mine_sim::factory {

// The totals against which order targets are compared: the store's stock, every miner's
// bag, every building's output, and the output of every batch under way.
ItemCounts counted_totals(const Factory& factory, const ItemCounts& stock, const ItemCounts& bags);

// Higher priority first; at equal priority, the smaller share of its target first.
bool process_before(const Factory& factory, const ItemCounts& counts, data::Process a, data::Process b);

// The kind's processes whose tech is known and whose output is below its target, sorted
// stably with process_before (ties keep recipe order).
std::vector<data::Process> wanted_processes(const Factory& factory, data::Kind kind, const ItemCounts& counts);

// The first of wanted_processes whose recipe inputs `at_hand` covers (what a building
// starts next), without building the list.
std::optional<data::Process> first_wanted_with(const Factory& factory, data::Kind kind, const ItemCounts& counts,
                                               const ItemCounts& at_hand);

}  // namespace mine_sim::factory
