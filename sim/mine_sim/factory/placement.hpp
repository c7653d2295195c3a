#pragma once
// Where a building may stand. One check serves the build tool's preview, the Construct
// action, the scripted player's site search and the self-test; it changes nothing.
#include <optional>
#include <string_view>

#include "sim/mine_sim/data/kind.hpp"
#include "sim/mine_sim/factory/building.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace mine_sim::factory {

// The accepted place (completed with its pad row or drill position), or the refusal text.
struct SiteCheck {
    std::optional<Place> place;
    std::string_view refusal;
    bool accepted() const { return place.has_value(); }
};

// For a ground kind only the requested x is read; for a drill only level and side.
SiteCheck check_site(const Factory& factory, const world::Terrain& terrain, const mine::Mine& mine, data::Kind kind,
                     const Place& requested);

// The first accepted ground place, trying columns right of the settlement and then left of
// it, moving outward. `kind` must not be the drill.
std::optional<Place> find_ground_site(const Factory& factory, const world::Terrain& terrain, const mine::Mine& mine,
                                      data::Kind kind);

// The accepted drill place that comes last when trying every level, left side then right.
std::optional<Place> find_gallery_site(const Factory& factory, const world::Terrain& terrain, const mine::Mine& mine);

}  // namespace mine_sim::factory
