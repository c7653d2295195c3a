/*
 * Holds the item and ore ramps and turns a brightness or a position into a colour or a repeatable
 * random value. Brightness goes through shade_index, with dither_shade shifting it a little first.
 * The hashes and noise keep no state, so equal arguments give equal results in any painting order.
 */
#include "game/korvalde/art/ramps.hpp"

#include <string>

#include "engine/core/fail.hpp"
#include "sim/mine_sim/num.hpp"
#include "sim/mine_sim/world/seeded.hpp"

namespace korvalde::art {
namespace {

// Holds each of 0 to 15 once; the low two bits of x and y index it, so the pattern repeats every
// four pixels.
constexpr std::array<std::array<std::uint8_t, 4>, 4> BAYER = {{
    {0, 8, 2, 10},
    {12, 4, 14, 6},
    {3, 11, 1, 9},
    {15, 7, 13, 5},
}};

constexpr Ramp COAL = ramp(0x07070c, 0x101018, 0x1b1c27, 0x2c2f3c, 0x4a4f5e, 0x8890a0);
// Differs from the COPPER row of RAMPS.
constexpr Ramp COPPER = ramp(0x351520, 0x642a26, 0x9c4a2c, 0xd07238, 0xee9f55, 0xffd797);
constexpr Ramp IRON = ramp(0x2b1c25, 0x4d333a, 0x78524f, 0xa77a6b, 0xd0a894, 0xf2dbc8);
constexpr Ramp GOLD = ramp(0x4a2614, 0x83491a, 0xbf7a1f, 0xeaae30, 0xfcd95f, 0xfff6b8);
constexpr Ramp AMETHYST = ramp(0x251342, 0x43226e, 0x6b3a9e, 0x9a5fca, 0xc795ea, 0xf3dcff);
constexpr Ramp FOSSIL = ramp(0x3a2c2a, 0x66503f, 0x94795a, 0xbfa57c, 0xe0cda4, 0xfaf0d2);
constexpr Ramp PLANK = ramp(0x3a2320, 0x5e3d2b, 0x8a6039, 0xb5874e, 0xd4ad6c, 0xecd095);
constexpr Ramp COPPER_BAR = ramp(0x3a1620, 0x6d2f2a, 0xa75231, 0xd98043, 0xf3ae6c, 0xffe0b0);
constexpr Ramp STEEL_ITEM = ramp(0x1a2030, 0x33405a, 0x566a8a, 0x8198b4, 0xb2c6d6, 0xeaf4f6);
constexpr Ramp GEAR = ramp(0x2a2018, 0x4b3a26, 0x77603a, 0xa58a52, 0xcdb377, 0xf0deac);

}  // namespace

// Indexed by the numeric value of mine_sim::Item, so the entries must keep the order of that enum.
const std::array<Ramp, 17> ITEM_RAMPS = {
    RAMPS[row::EARTH],  // Earth
    RAMPS[row::GREY_STONE],  // Stone
    COAL,
    COPPER,
    IRON,
    GOLD,
    AMETHYST,
    FOSSIL,
    RAMPS[row::WOOD],  // Wood
    PLANK,
    RAMPS[row::STEEL],  // IronBar
    COPPER_BAR,
    STEEL_ITEM,
    RAMPS[row::STEEL],  // Fitting
    COPPER_BAR,  // Bushing
    GEAR,
    RAMPS[row::STEEL],  // Drill
};

// Each shade covers a sixth of the range: 0.5 gives 3, 0.99 gives 5, and 1.2 is held at 5.
int shade_index(float v) {
    const std::int32_t i = mine_sim::num::sat_i32(6.0f * v);
    return i < 0 ? 0 : (i > 5 ? 5 : i);
}

std::uint32_t ramp_shade(const Ramp& ramp, float v) { return ramp[static_cast<std::size_t>(shade_index(v))].word(); }

std::uint32_t dither_shade(const Ramp& ramp, float v, std::uint32_t x, std::uint32_t y) {
    // For v = 0.48 the plain shade is 2, but the cells 13, 14 and 15 lift it past 0.5 to shade 3,
    // so 3 of 16 pixels are lighter.
    const float b = static_cast<float>(BAYER[y & 3u][x & 3u]);
    const float shifted = ((b * 0.0625f) + -0.47f) * 0.07f + v;
    return ramp_shade(ramp, shifted);
}

const Ramp& item_ramp_at(std::uint8_t item_index) {
    if (item_index >= ITEM_RAMPS.size())
        engine::fail("item_ramp: item index " + std::to_string(item_index) + " out of range");
    return ITEM_RAMPS[item_index];
}

const Ramp& ore_ramp(std::uint8_t ore) {
    // Holds pointers to constants, so the returned reference stays valid for the whole run.
    static constexpr std::array<const Ramp*, 7> BY_ORE = {&COAL, &COAL, &COPPER, &IRON, &GOLD, &AMETHYST, &FOSSIL};
    return ore < BY_ORE.size() ? *BY_ORE[ore] : COAL;
}

float hash01(std::uint64_t seed, std::uint32_t i, std::uint32_t j) {
    return mine_sim::world::cell_value(seed, static_cast<std::int32_t>(i), static_cast<std::int32_t>(j));
}

float unit_hash(std::uint64_t i, std::uint64_t salt) {
    const std::uint64_t z = mine_sim::world::mix64(i * 0x9E3779B97F4A7C15ull ^ salt);
    // Keeps the upper 24 of the low 32 bits, which a float holds exactly, so the result cannot
    // round up to 1.
    return static_cast<float>(static_cast<std::uint32_t>(z) >> 8) * (1.0f / 16777216.0f);
}

float fbm2(std::uint32_t seed, float x, float y) { return mine_sim::world::fbm_noise(seed, x, y, 2); }

}  // namespace korvalde::art
