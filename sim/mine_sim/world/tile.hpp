#pragma once
// One terrain tile, and the 16-bit form in which edits and saves keep it.
#include <cstdint>
#include <optional>

namespace mine_sim::world {

// What the mine has placed on a tile; never set by the generator.
enum class Marker : std::uint8_t { None, Shaft, Gallery, Post, Lamp };

// Values of Tile::ore.
inline constexpr std::uint8_t ORE_NONE = 0;
inline constexpr std::uint8_t ORE_COAL = 1;
inline constexpr std::uint8_t ORE_COPPER = 2;
inline constexpr std::uint8_t ORE_IRON = 3;
inline constexpr std::uint8_t ORE_GOLD = 4;
inline constexpr std::uint8_t ORE_AMETHYST = 5;
inline constexpr std::uint8_t ORE_FOSSIL = 6;

inline constexpr std::uint8_t MATERIAL_MAX = 4;
inline constexpr std::uint8_t ORE_MAX = 6;

// Six one-byte fields in this order (the chunk cache keeps them so).
struct Tile {
    bool open = false;          // nothing solid: sky, cave or dug
    bool sky = false;           // above the ground surface
    bool dug = false;           // dug out by a miner or a drill
    std::uint8_t material = 0;  // hardness class 0..4, kept when dug
    Marker marker = Marker::None;
    std::uint8_t ore = ORE_NONE;  // 0..6
    bool operator==(const Tile&) const = default;
};

inline constexpr Tile SKY_TILE{true, true, false, 0, Marker::None, ORE_NONE};

// Bits 0-2 material, 3-5 ore, 6 open, 7 sky, 8-10 marker, 11 dug, 12-15 zero.
std::uint16_t pack_tile(const Tile& tile);
// None when a field is out of range (material or marker above 4, ore 7); bits 12-15 ignored.
std::optional<Tile> unpack_tile(std::uint16_t packed);

}  // namespace mine_sim::world
