/*
 * Derives a building's status from its current state without storing anything. Tests run in a
 * fixed order and the first match wins: a running job comes before a full output, and a full
 * output before a missing input. Labs skip the output test and compare their input with the study
 * cost of the first queued tech.
 */
#include "sim/mine_sim/factory/status.hpp"

#include "sim/mine_sim/data/process_table.hpp"
#include "sim/mine_sim/data/tech_table.hpp"
#include "sim/mine_sim/factory/step.hpp"
#include "sim/mine_sim/factory/wanted.hpp"

namespace mine_sim::factory {

namespace {

// Fully covered needs count as Working even though no job exists yet. Needing 2 Coal and 1 Iron
// with 1 Coal at hand gives Waiting for Coal, since Coal has the lower index.
Status lacking(const ItemCounts& needed, const ItemCounts& input) {
    const ItemCounts missing = saturating_sub_counts(needed, input);
    for (const Item item : ALL_ITEMS) {
        if (missing[item] > 0) return Status{Status::Waiting{item}};
    }
    return Status{Status::Working{}};
}

}  // namespace

Status building_status(const Factory& factory, const Building& building, const ItemCounts& counts) {
    if (building.job) return Status{Status::Working{}};
    if (building.kind == data::Kind::Drill) {
        return total_count(building.output) >= DRILL_FULL ? Status{Status::Full{}} : Status{Status::Working{}};
    }
    if (building.kind == data::Kind::Lab) {
        if (factory.queue.empty()) return Status{Status::NoResearch{}};
        return lacking(data::study_cost(factory.queue.front()), building.input);
    }
    if (total_count(building.output) >= BUILDING_FULL) return Status{Status::Full{}};
    const auto wanted = wanted_processes(factory, building.kind, counts);
    if (wanted.empty()) return Status{Status::Satisfied{}};
    // Only the most wanted process is examined, so the item named is what that one lacks.
    return lacking(data::recipe_inputs(wanted.front()), building.input);
}

std::string status_text(const Status& status) {
    struct Text {
        std::string operator()(const Status::Working&) const { return "Working"; }
        std::string operator()(const Status::Waiting& w) const { return "Waiting(" + std::string(item_name(w.item)) + ")"; }
        std::string operator()(const Status::Full&) const { return "Full"; }
        std::string operator()(const Status::Satisfied&) const { return "Satisfied"; }
        std::string operator()(const Status::NoResearch&) const { return "NoResearch"; }
    };
    return std::visit(Text{}, status.value);
}

}  // namespace mine_sim::factory
