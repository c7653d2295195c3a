/*
 * Turns the simulation's items, building kinds, processes and techs into the text shown to the
 * player. Each table is sized by the simulation's own count and read by casting the value to an
 * index, so its strings must stand in the same order as the values they name. The label functions
 * return views of string literals, which stay valid for the whole run and need no owner.
 */
#pragma once
// The Slovak names the player reads, indexed like the simulation's own tables.
#include <array>
#include <string_view>

#include "sim/mine_sim/data/kind.hpp"
#include "sim/mine_sim/data/process.hpp"
#include "sim/mine_sim/data/tech.hpp"
#include "sim/mine_sim/item.hpp"

namespace korvalde::ui {

// Too many strings fail to compile, but too few leave empty names at the end without an error. A
// new item needs its name at the position that matches its value.
inline constexpr std::array<std::string_view, mine_sim::ITEM_COUNT> ITEM_NAMES{
    "Zemina", "Kameň",  "Uhlie", "Medená ruda", "Železná ruda", "Zlato",  "Ametyst",        "Fosílie", "Drevo",
    "Dosky",  "Železo", "Meď",   "Oceľ",        "Kovanie",      "Puzdrá", "Ozubené kolesá", "Vŕtačka"};

inline constexpr std::array<std::string_view, mine_sim::data::KIND_COUNT> BUILDING_NAMES{
    "Píla",           "Taviaca pec",     "Kováčska dielňa",   "Mechanická dielňa",
    "Montážna dielňa", "Výskumná dielňa", "Mechanická vŕtačka"};

// MakeSteel reads like the tech Steelmaking.
inline constexpr std::array<std::string_view, mine_sim::data::PROCESS_COUNT> PROCESS_NAMES{
    "Rezanie dosiek", "Tavenie železa", "Tavenie medi",    "Výroba ocele",
    "Kutie kovania",  "Kutie puzdier",  "Rezanie ozubení", "Montáž vŕtačky"};

inline constexpr std::array<std::string_view, mine_sim::data::TECH_COUNT> TECH_NAMES{
    "Tesárstvo",          "Tavenie rúd", "Kováčstvo",    "Mechanika",     "Výroba ocele", "Strojárstvo",
    "Mechanické vŕtanie", "Parný kotol", "Banský výťah", "Banské vozíky", "Železnica"};

// The index is not checked, so the argument must be a real item: value 2 reads "Uhlie".
constexpr std::string_view item_label(mine_sim::Item item) { return ITEM_NAMES[static_cast<std::size_t>(item)]; }
constexpr std::string_view building_label(mine_sim::data::Kind kind) {
    return BUILDING_NAMES[static_cast<std::size_t>(kind)];
}
constexpr std::string_view process_label(mine_sim::data::Process process) {
    return PROCESS_NAMES[static_cast<std::size_t>(process)];
}
constexpr std::string_view tech_label(mine_sim::data::Tech tech) { return TECH_NAMES[static_cast<std::size_t>(tech)]; }

}  // namespace korvalde::ui
