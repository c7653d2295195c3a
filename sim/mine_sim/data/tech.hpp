#pragma once
// Research items, in table order. The last four cannot be started by the player yet.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mine_sim::data {

enum class Tech : std::uint8_t {
    Carpentry, Smelting, Forging, Mechanics, Steelmaking, Engineering, Drilling, SteamPower, Hoist, Carts, Railway
};

inline constexpr std::size_t TECH_COUNT = 11;
inline constexpr std::array<Tech, TECH_COUNT> ALL_TECHS{
    Tech::Carpentry,   Tech::Smelting, Tech::Forging,    Tech::Mechanics, Tech::Steelmaking, Tech::Engineering,
    Tech::Drilling,    Tech::SteamPower, Tech::Hoist,    Tech::Carts,     Tech::Railway};

constexpr std::string_view tech_name(Tech t) {
    constexpr std::array<std::string_view, TECH_COUNT> names{
        "Carpentry", "Smelting",   "Forging", "Mechanics", "Steelmaking", "Engineering",
        "Drilling",  "SteamPower", "Hoist",   "Carts",     "Railway"};
    return names[static_cast<std::size_t>(t)];
}

// Techs from SteamPower on belong to a later stage of the game.
constexpr bool tech_startable(Tech t) { return static_cast<std::size_t>(t) < 7; }

}  // namespace mine_sim::data
