/*
 * Defines the recipes with their count, a list for looping and a text name for each. The enum's
 * value is the index into the names and the recipe tables, so a new recipe needs an entry at the
 * same position in all of them.
 */
#pragma once
// Recipes run by the production buildings, in table order.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mine_sim::data {

enum class Process : std::uint8_t {
    SawPlanks, SmeltIron, SmeltCopper, MakeSteel, ForgeFittings, ForgeBushings, CutGears, AssembleDrill
};

inline constexpr std::size_t PROCESS_COUNT = 8;
inline constexpr std::array<Process, PROCESS_COUNT> ALL_PROCESSES{
    Process::SawPlanks,     Process::SmeltIron,     Process::SmeltCopper, Process::MakeSteel,
    Process::ForgeFittings, Process::ForgeBushings, Process::CutGears,    Process::AssembleDrill};

constexpr std::string_view process_name(Process p) {
    constexpr std::array<std::string_view, PROCESS_COUNT> names{
        "SawPlanks", "SmeltIron", "SmeltCopper", "MakeSteel", "ForgeFittings", "ForgeBushings", "CutGears",
        "AssembleDrill"};
    return names[static_cast<std::size_t>(p)];
}

}  // namespace mine_sim::data
