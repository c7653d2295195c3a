/*
 * Packs a tile's six fields into the low 12 bits of a word and reads them back, refusing values no
 * tile may have.
 */
#include "sim/mine_sim/world/tile.hpp"

namespace mine_sim::world {

std::uint16_t pack_tile(const Tile& tile) {
    // Example: material 2, ore 3 and open, with the rest unset, give 2 + 24 + 64 = 90.
    const unsigned bits = (tile.material & 7u) | ((tile.ore & 7u) << 3) | (tile.open ? 1u << 6 : 0u) |
                          (tile.sky ? 1u << 7 : 0u) | ((static_cast<unsigned>(tile.marker) & 7u) << 8) |
                          (tile.dug ? 1u << 11 : 0u);
    return static_cast<std::uint16_t>(bits);
}

std::optional<Tile> unpack_tile(std::uint16_t packed) {
    const unsigned material = packed & 7u;
    const unsigned ore = (packed >> 3) & 7u;
    const unsigned marker = (packed >> 8) & 7u;
    // Checked before the casts below, so a material of 5 or a marker of 7 never becomes a Tile.
    if (material > MATERIAL_MAX || ore > ORE_MAX || marker > static_cast<unsigned>(Marker::Lamp)) return std::nullopt;
    Tile tile;
    tile.open = (packed >> 6) & 1u;
    tile.sky = (packed >> 7) & 1u;
    tile.dug = (packed >> 11) & 1u;
    tile.material = static_cast<std::uint8_t>(material);
    tile.marker = static_cast<Marker>(marker);
    tile.ore = static_cast<std::uint8_t>(ore);
    return tile;
}

}  // namespace mine_sim::world
