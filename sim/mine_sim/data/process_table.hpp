#pragma once
// The recipes: who runs them, what they need, what one batch gives and how long it takes.
// The table lives here so that its lookups inline: the factory asks them for every idle
// building on every tick.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "sim/mine_sim/data/kind.hpp"
#include "sim/mine_sim/data/process.hpp"
#include "sim/mine_sim/data/tech.hpp"
#include "sim/mine_sim/item.hpp"

namespace mine_sim::data {

namespace detail {

struct ProcessRow {
    Kind kind;
    std::optional<Tech> tech;
    ItemCounts inputs;
    ItemAmount output;
    float seconds;
    std::uint32_t target;
};

// In the order of ALL_PROCESSES.
inline constexpr std::array<ProcessRow, PROCESS_COUNT> PROCESSES{{
    {Kind::Sawmill, std::nullopt, counts_from({{Item::Wood, 1}}), {Item::Plank, 2}, 5.0f, 30},
    {Kind::Smelter, Tech::Smelting, counts_from({{Item::Iron, 2}, {Item::Coal, 1}}), {Item::IronBar, 2}, 8.0f, 10},
    {Kind::Smelter, Tech::Smelting, counts_from({{Item::Copper, 2}, {Item::Coal, 1}}), {Item::CopperBar, 2}, 8.0f, 8},
    {Kind::Smelter, Tech::Steelmaking, counts_from({{Item::IronBar, 2}, {Item::Coal, 2}}), {Item::Steel, 1}, 14.0f, 3},
    {Kind::Forge, Tech::Forging, counts_from({{Item::IronBar, 1}}), {Item::Fitting, 2}, 6.0f, 10},
    {Kind::Forge, Tech::Forging, counts_from({{Item::CopperBar, 1}}), {Item::Bushing, 1}, 6.0f, 4},
    {Kind::Workshop, Tech::Mechanics, counts_from({{Item::IronBar, 1}}), {Item::Gear, 1}, 7.0f, 6},
    {Kind::Assembly, Tech::Drilling,
     counts_from({{Item::Plank, 6}, {Item::Gear, 4}, {Item::Bushing, 2}, {Item::Steel, 2}, {Item::Fitting, 2}}),
     {Item::Drill, 1}, 40.0f, 1},
}};

[[nodiscard]] constexpr const ProcessRow& row(Process p) { return PROCESSES[static_cast<std::size_t>(p)]; }

// A list of at most N entries that a constant table can hold.
template <class T, std::size_t N>
struct FixedList {
    std::array<T, N> items{};
    std::size_t size = 0;
    constexpr void push_back(const T& t) { items[size++] = t; }
    [[nodiscard]] constexpr std::span<const T> view() const { return {items.data(), size}; }
};

// The nonzero inputs of each recipe, for the check an idle building makes on every tick.
inline constexpr std::array<FixedList<ItemAmount, ITEM_COUNT>, PROCESS_COUNT> INPUT_LISTS = [] {
    std::array<FixedList<ItemAmount, ITEM_COUNT>, PROCESS_COUNT> lists{};
    for (std::size_t p = 0; p < PROCESS_COUNT; ++p)
        for (const Item item : ALL_ITEMS)
            if (PROCESSES[p].inputs[item] > 0) lists[p].push_back(ItemAmount{item, PROCESSES[p].inputs[item]});
    return lists;
}();

// Each kind's processes in recipe order.
inline constexpr std::array<FixedList<Process, PROCESS_COUNT>, KIND_COUNT> KIND_PROCESSES = [] {
    std::array<FixedList<Process, PROCESS_COUNT>, KIND_COUNT> lists{};
    for (std::size_t p = 0; p < PROCESS_COUNT; ++p)
        lists[static_cast<std::size_t>(PROCESSES[p].kind)].push_back(ALL_PROCESSES[p]);
    return lists;
}();

}  // namespace detail

// The processes a building of the kind runs, in recipe order.
[[nodiscard]] constexpr std::span<const Process> processes_of(Kind kind) {
    return detail::KIND_PROCESSES[static_cast<std::size_t>(kind)].view();
}

// The inputs of one batch.
[[nodiscard]] constexpr const ItemCounts& recipe_inputs(Process process) { return detail::row(process).inputs; }
// Whether `at_hand` holds the inputs of one batch (counts_cover with the recipe's inputs).
[[nodiscard]] constexpr bool has_inputs(const ItemCounts& at_hand, Process process) {
    for (const ItemAmount& need : detail::INPUT_LISTS[static_cast<std::size_t>(process)].view())
        if (at_hand[need.item] < need.amount) return false;
    return true;
}
// The single output entry of one batch.
[[nodiscard]] constexpr ItemAmount recipe_output(Process process) { return detail::row(process).output; }
[[nodiscard]] constexpr Kind process_kind(Process process) { return detail::row(process).kind; }
// None for SawPlanks.
[[nodiscard]] constexpr std::optional<Tech> process_tech(Process process) { return detail::row(process).tech; }
// Seconds of one batch.
[[nodiscard]] constexpr float batch_seconds(Process process) { return detail::row(process).seconds; }
// The order target used until the player sets one.
[[nodiscard]] constexpr std::uint32_t default_target(Process process) { return detail::row(process).target; }

}  // namespace mine_sim::data
