/*
 * Holds the name tables with which the tree readers turn a spelled variant into an index. An
 * entry's position is its meaning: the generated tables follow the enumerator values, while the
 * hand-written ones must keep the order that the readers' switches expect.
 */
#pragma once
// Variant names of every saved enumeration, in index order, as the save file spells them.
#include <array>
#include <cstddef>
#include <string_view>

#include "sim/mine_sim/data/kind.hpp"
#include "sim/mine_sim/data/priority.hpp"
#include "sim/mine_sim/data/process.hpp"
#include "sim/mine_sim/data/tech.hpp"
#include "sim/mine_sim/item.hpp"
#include "sim/mine_sim/miner/miner.hpp"
#include "sim/mine_sim/miner/phase.hpp"

namespace mine_sim::snapshot {

namespace detail {
// Casts each index below N to E, so E's enumerators must run from 0 to N - 1 without gaps; `name`
// must work at compile time for the constexpr tables below.
template <std::size_t N, class E, class F>
constexpr std::array<std::string_view, N> names_of(F name) {
    std::array<std::string_view, N> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = name(static_cast<E>(i));
    return out;
}
}  // namespace detail

inline constexpr auto ITEM_NAMES = detail::names_of<ITEM_COUNT, Item>(item_name);
inline constexpr auto KIND_NAMES = detail::names_of<data::KIND_COUNT, data::Kind>(data::kind_name);
inline constexpr auto PROCESS_NAMES = detail::names_of<data::PROCESS_COUNT, data::Process>(data::process_name);
inline constexpr auto TECH_NAMES = detail::names_of<data::TECH_COUNT, data::Tech>(data::tech_name);
inline constexpr auto PRIORITY_NAMES = detail::names_of<data::PRIORITY_COUNT, data::Priority>(data::priority_name);
inline constexpr auto TRAIT_NAMES = detail::names_of<miner::TRAIT_COUNT, miner::Trait>(miner::trait_name);
// The Stage reader's switch takes 0 as Site, 1 as Ready and the rest as Salvage, so reordering
// this table would make it build the wrong stage from a valid name.
inline constexpr std::array<std::string_view, 3> STAGE_NAMES{"Site", "Ready", "Salvage"};
inline constexpr std::array<std::string_view, 2> PLACE_NAMES{"Ground", "Gallery"};
inline constexpr std::array<std::string_view, 3> JOB_NAMES{"Make", "Study", "Bore"};
inline constexpr std::array<std::string_view, 3> SITE_NAMES{"Ore", "Face", "Shaft"};
using miner::PHASE_NAMES;

}  // namespace mine_sim::snapshot
