/*
 * Plays the game one decision at a time: demo_step reads the world and then starts research,
 * places one building or does nothing. It keeps no state of its own, so each choice is worked out
 * afresh from the factory and the store, and a step that found no site is tried again by a later
 * call. next_kind picks what to build, find_demo_site where, and apply_action carries it out.
 */
#include "sim/mine_sim/demo/demo.hpp"

#include <algorithm>
#include <array>

#include "engine/core/world.hpp"
#include "sim/mine_sim/factory/placement.hpp"
#include "sim/mine_sim/store.hpp"

namespace mine_sim::demo {

namespace {

using data::Kind;
using data::Tech;
using factory::Building;

struct Wanted {
    Kind kind;
    std::optional<Tech> tech;
};

// The order in which the factory is built, each kind once its tech is known.
constexpr std::array<Wanted, 6> BUILD_ORDER{{
    {Kind::Sawmill, std::nullopt},
    {Kind::Lab, std::nullopt},
    {Kind::Smelter, Tech::Smelting},
    {Kind::Forge, Tech::Forging},
    {Kind::Workshop, Tech::Mechanics},
    {Kind::Assembly, Tech::Engineering},
}};

// A building counts at any stage, so a kind still under construction is not ordered twice.
bool has_kind(const factory::Factory& factory, Kind kind) {
    return std::any_of(factory.buildings.begin(), factory.buildings.end(),
                       [kind](const Building& b) { return b.kind == kind; });
}

std::optional<Kind> next_kind(const factory::Factory& factory, const Store& store) {
    for (const Wanted& w : BUILD_ORDER) {
        // An unknown tech skips the entry rather than ending the search, so later kinds are still
        // considered.
        if (w.tech && !factory.known.contains(*w.tech)) continue;
        if (!has_kind(factory, w.kind)) return w.kind;
    }
    const bool all_ready = std::all_of(factory.buildings.begin(), factory.buildings.end(), factory::is_ready);
    // Through all_ready a drill still being built holds back the next one; without it a stock of 1
    // could start another site on each step until the item is taken.
    if (store.stock[Item::Drill] >= 1 && all_ready) return Kind::Drill;
    return std::nullopt;
}

}  // namespace

std::optional<factory::Place> find_demo_site(const factory::Factory& factory, const world::Terrain& terrain,
                                             const mine::Mine& mine, Kind kind) {
    if (kind == Kind::Drill) return factory::find_gallery_site(factory, terrain, mine);
    return factory::find_ground_site(factory, terrain, mine, kind);
}

factory::Refusal demo_step(engine::World& world) {
    const auto& fac = world.resource<factory::Factory>();
    const auto& terrain = world.resource<world::Terrain>();
    const auto& mine = world.resource<mine::Mine>();
    const auto& store = world.resource<Store>();

    if (fac.queue.empty() && !fac.known.contains(Tech::Drilling)) {
        return factory::apply_action(world, factory::Action{factory::Action::StartResearch{Tech::Drilling}});
    }
    // One building at a time; a drill under construction holds nothing back.
    const bool building = std::any_of(fac.buildings.begin(), fac.buildings.end(), [](const Building& b) {
        // A demolished surface building is not ready either, so it also holds up the next one.
        return !factory::is_ready(b) && b.kind != Kind::Drill;
    });
    if (building) return std::nullopt;
    const auto kind = next_kind(fac, store);
    if (!kind) return std::nullopt;
    const auto place = find_demo_site(fac, terrain, mine, *kind);
    if (!place) return std::nullopt;
    return factory::apply_action(world, factory::Action{factory::Action::Construct{*place, *kind}});
}

}  // namespace mine_sim::demo
