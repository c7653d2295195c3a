#pragma once
// Six-shade colour ramps, the shade rules that pick a ramp colour from a brightness, and
// the stateless hash and noise every painter draws its variation from.
#include <array>
#include <cstdint>

#include "sim/mine_sim/item.hpp"

namespace korvalde::art {

// One ramp colour. Converts to the canvas colour word 0x00bbggrr, so a ramp entry can be
// passed straight to the primitives.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    constexpr std::uint32_t word() const {
        return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) |
               (static_cast<std::uint32_t>(b) << 16);
    }
    constexpr operator std::uint32_t() const { return word(); }
    constexpr bool operator==(const Rgb&) const = default;
};

// #rrggbb written as a hex literal.
constexpr Rgb hex(std::uint32_t rrggbb) {
    return Rgb{static_cast<std::uint8_t>(rrggbb >> 16), static_cast<std::uint8_t>(rrggbb >> 8),
               static_cast<std::uint8_t>(rrggbb)};
}

// Dark (0) to light (5).
using Ramp = std::array<Rgb, 6>;

constexpr Ramp ramp(std::uint32_t c0, std::uint32_t c1, std::uint32_t c2, std::uint32_t c3, std::uint32_t c4,
                    std::uint32_t c5) {
    return Ramp{hex(c0), hex(c1), hex(c2), hex(c3), hex(c4), hex(c5)};
}

// The one outline colour of all art, #140e16.
constexpr std::uint32_t OUTLINE_COLOUR = 0x160e14u;

// The shared ramp table. Rows: 0 red, 1 blue, 2 moss, 3 brass, 4 purple, 5 beige stone,
// 6 wood, 7 steel, 8 fire, 9 grey stone, 10 slate, 11 copper, 12 leaf, 13 earth.
inline constexpr std::array<Ramp, 14> RAMPS = {
    ramp(0x2c1422, 0x52202c, 0x7d3035, 0xa8483d, 0xc96b4c, 0xe39a67),
    ramp(0x141c33, 0x20304f, 0x31496c, 0x486788, 0x6a8ba3, 0x9bb6be),
    ramp(0x1a2620, 0x2b3d2c, 0x435838, 0x627547, 0x86935a, 0xb1b479),
    ramp(0x33230f, 0x5a3d18, 0x876022, 0xb18633, 0xd3ac4d, 0xecd27c),
    ramp(0x261a33, 0x3f2a4e, 0x5d4069, 0x7f5c84, 0xa17f9d, 0xc5a8b8),
    ramp(0x2a2222, 0x473b37, 0x685a50, 0x8b7b6b, 0xad9d88, 0xd0c2a8),
    ramp(0x1f1419, 0x362220, 0x523527, 0x734d32, 0x966b42, 0xbc9259),
    ramp(0x15171f, 0x272b36, 0x3f4653, 0x606a76, 0x8d979e, 0xc9cfcb),
    ramp(0x6b2e1a, 0xa8501f, 0xdd8530, 0xf8b84a, 0xffe08a, 0xfff6cf),
    ramp(0x23232e, 0x363845, 0x4f5361, 0x6d717b, 0x908f8f, 0xb8b2a3),
    ramp(0x1d1a26, 0x2f2a39, 0x46404e, 0x605a64, 0x7f7a7c, 0xa39e96),
    ramp(0x2e171d, 0x4a2427, 0x6b372e, 0x8c5038, 0xab6e47, 0xc9935f),
    ramp(0x14262b, 0x1d3d35, 0x2e5b3b, 0x4b7c40, 0x7aa04c, 0xb3c566),
    ramp(0x24171d, 0x3a2527, 0x55382f, 0x73503a, 0x916d49, 0xb08d5c),
};

// Named rows of RAMPS.
namespace row {
constexpr std::size_t RED = 0, BLUE = 1, MOSS = 2, BRASS = 3, PURPLE = 4, BEIGE_STONE = 5, WOOD = 6, STEEL = 7,
                      FIRE = 8, GREY_STONE = 9, SLATE = 10, COPPER = 11, LEAF = 12, EARTH = 13;
}

// The broadleaf trees' green, also read by the view's leaf particles.
inline constexpr Ramp LEAF_RAMP = ramp(0x1a2a2b, 0x274334, 0x3f6238, 0x62833d, 0x90a447, 0xc4c261);

// Ramps of the 17 items, in item order (Earth .. Drill).
extern const std::array<Ramp, 17> ITEM_RAMPS;

// clamp(trunc(6 v), 0, 5); NaN gives 0.
int shade_index(float v);
std::uint32_t ramp_shade(const Ramp& ramp, float v);
// ramp_shade after a 4x4 ordered-dither offset of about +-0.033 at pixel (x, y).
std::uint32_t dither_shade(const Ramp& ramp, float v, std::uint32_t x, std::uint32_t y);

// The ramp of an item by its index (0 .. 16); the index must be in range.
[[nodiscard]] const Ramp& item_ramp_at(std::uint8_t item_index);
inline const Ramp& item_ramp(mine_sim::Item item) { return item_ramp_at(static_cast<std::uint8_t>(item)); }
// The ramp of a tile's ore code (0 .. 6); 0 and codes above 6 give the coal ramp.
const Ramp& ore_ramp(std::uint8_t ore);

// The art hash: a 24-bit fraction in [0, 1) of (seed, i, j), the coordinates taken unsigned.
float hash01(std::uint64_t seed, std::uint32_t i, std::uint32_t j = 0);
// The same finaliser over a 64-bit element index: unit_hash(i, salt) == hash01(salt, i) for i < 2^32.
float unit_hash(std::uint64_t i, std::uint64_t salt);
// Two-octave fractal noise in [0, 1).
float fbm2(std::uint32_t seed, float x, float y);

}  // namespace korvalde::art
