#pragma once
// Dig sites: which tile a site offers next, keeping the mine up to date as tiles are dug,
// and digging a tile out.
#include <cstdint>
#include <optional>

#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace mine_sim::mine {

// None when the site has nothing left to dig (or names a level that does not exist).
std::optional<SiteTarget> next_site_tile(const Mine& mine, const world::Terrain& terrain, const Site& site);

// Call after a tile of the site was dug, or when a digger finds the site empty. Returns
// what next_site_tile gives afterwards.
std::optional<SiteTarget> advance_site(Mine& mine, world::Terrain& terrain, const Site& site);

// advance_site for a face, answering only whether it still offers a tile: cheaper than
// asking which one.
bool advance_face(Mine& mine, world::Terrain& terrain, const Site::Face& face);

// Rewrites only the marker of a tile.
void set_marker(world::Terrain& terrain, std::int32_t x, std::int32_t y, world::Marker marker);

// Opens the tile; a post under it is taken out, a lamp under it moves up into it.
void dig_tile(world::Terrain& terrain, std::int32_t x, std::int32_t y);

}  // namespace mine_sim::mine
