#pragma once
// A miner is one entity with four components: who it is (Miner), where it is and what it
// does (Body), what it carries (Bag) and where it stood when the current tick began (Previous).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "sim/mine_sim/item.hpp"
#include "sim/mine_sim/miner/phase.hpp"

namespace mine_sim::factory {
struct Factory;
}

namespace mine_sim::miner {

// A miner's quirk; its bonus is applied once, when the miner is made.
enum class Trait : std::uint8_t { Steady, Strong, Swift, Hardy };

inline constexpr std::size_t TRAIT_COUNT = 4;

constexpr std::string_view trait_name(Trait t) {
    constexpr std::array<std::string_view, TRAIT_COUNT> names{"Steady", "Strong", "Swift", "Hardy"};
    return names[static_cast<std::size_t>(t)];
}

struct Miner {
    std::uint32_t id = 0;  // miners are stepped in ascending id
    std::string name;
    std::uint32_t look = 0;  // appearance number the view paints from
    Trait quirk = Trait::Steady;
    float walk = 0.0f;   // tiles per second on the surface and along galleries
    float climb = 0.0f;  // tiles per second in the shaft and on the stepladder
    float dig = 0.0f;    // dig progress per second on a tile of hardness 1
    std::uint32_t capacity = 0;
    std::uint32_t xp = 0;  // 1 per tile dug, 3 per ore tile
    bool operator==(const Miner&) const = default;
};

struct Body {
    float x = 0.0f;       // column of the feet
    float y = 0.0f;       // row of the feet: the top edge of the row stood on
    float lift = 0.0f;    // height on the stepladder above y
    float facing = 1.0f;  // +1 right, -1 left
    Phase phase;
    bool climbing = false;  // moving up or down the shaft
    float swing = 0.0f;     // tool swing, seconds in [0, 0.8)
    bool operator==(const Body&) const = default;
};

struct Bag {
    ItemCounts items;
    bool operator==(const Bag&) const = default;
};

// The body's position before this tick's step; the view interpolates from it. Not saved.
struct Previous {
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const Previous&) const = default;
};

inline constexpr std::size_t MINER_NAME_COUNT = 24;
inline constexpr std::array<std::string_view, MINER_NAME_COUNT> MINER_NAMES{
    "Jožo",  "Ondrej", "Milan", "Vlado", "Hana", "Štefan", "Zuza",   "Imro", "Karol", "Marta", "Tibor", "Ďuro",
    "Alena", "Laco",   "Rudo",  "Božena", "Paľo", "Vierka", "Fero", "Gita", "Matej", "Ľuba",  "Dežo",  "Ema"};

// a + b, held at the top instead of wrapping: an edited save may hold values near it.
constexpr std::uint32_t add_saturating(std::uint32_t a, std::uint32_t b) {
    return a > UINT32_MAX - b ? UINT32_MAX : a + b;
}

// sqrt(xp / 40), truncated.
std::uint32_t skill_level(const Miner& miner);
// The bag's limit: capacity, plus 4 once Carpentry is known.
std::uint32_t carry_limit(const Miner& miner, const factory::Factory& factory);

}  // namespace mine_sim::miner
