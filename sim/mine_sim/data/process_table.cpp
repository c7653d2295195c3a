/*
 * Answers what each recipe consumes, yields and requires. The figures are split over two arrays,
 * PROCESSES and INPUTS, both indexed by the Process value, and each function is a single lookup.
 */
#include "sim/mine_sim/data/process_table.hpp"

#include <array>

namespace mine_sim::data {

namespace {

struct ProcessRow {
    Kind kind;
    std::optional<Tech> tech;
    ItemAmount output;
    // Time for the whole batch, not for one item: SawPlanks gives 2 planks in 5 seconds, so 2.5
    // seconds each.
    float seconds;
    std::uint32_t target;
};

// Row order must match the Process enum and INPUTS. The three Smelter rows share a building kind
// but not a tech: MakeSteel needs Steelmaking, the other two Smelting.
constexpr std::array<ProcessRow, PROCESS_COUNT> PROCESSES{{
    {Kind::Sawmill, std::nullopt, {Item::Plank, 2}, 5.0f, 30},
    {Kind::Smelter, Tech::Smelting, {Item::IronBar, 2}, 8.0f, 10},
    {Kind::Smelter, Tech::Smelting, {Item::CopperBar, 2}, 8.0f, 8},
    {Kind::Smelter, Tech::Steelmaking, {Item::Steel, 1}, 14.0f, 3},
    {Kind::Forge, Tech::Forging, {Item::Fitting, 2}, 6.0f, 10},
    {Kind::Forge, Tech::Forging, {Item::Bushing, 1}, 6.0f, 4},
    {Kind::Workshop, Tech::Mechanics, {Item::Gear, 1}, 7.0f, 6},
    {Kind::Assembly, Tech::Drilling, {Item::Drill, 1}, 40.0f, 1},
}};

// In table order. Looked up for every idle building every tick: kept as counts rather than
// rebuilt from a list on each call.
constexpr std::array<ItemCounts, PROCESS_COUNT> INPUTS{
    counts_from({{Item::Wood, 1}}),
    counts_from({{Item::Iron, 2}, {Item::Coal, 1}}),
    counts_from({{Item::Copper, 2}, {Item::Coal, 1}}),
    counts_from({{Item::IronBar, 2}, {Item::Coal, 2}}),
    counts_from({{Item::IronBar, 1}}),
    counts_from({{Item::CopperBar, 1}}),
    counts_from({{Item::IronBar, 1}}),
    counts_from({{Item::Plank, 6}, {Item::Gear, 4}, {Item::Bushing, 2}, {Item::Steel, 2}, {Item::Fitting, 2}}),
};

// The index is not checked, so the argument must be one of the enumerators.
const ProcessRow& row(Process p) { return PROCESSES[static_cast<std::size_t>(p)]; }

}  // namespace

ItemCounts recipe_inputs(Process process) { return INPUTS[static_cast<std::size_t>(process)]; }

ItemAmount recipe_output(Process process) { return row(process).output; }
Kind process_kind(Process process) { return row(process).kind; }
std::optional<Tech> process_tech(Process process) { return row(process).tech; }
float batch_seconds(Process process) { return row(process).seconds; }
// Used by order_for as the target of a process that has no stored order.
std::uint32_t default_target(Process process) { return row(process).target; }

}  // namespace mine_sim::data
