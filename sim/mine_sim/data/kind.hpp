#pragma once
// Building kinds. The index of a kind is its position; every kind table follows it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mine_sim::data {

enum class Kind : std::uint8_t { Sawmill, Smelter, Forge, Workshop, Assembly, Lab, Drill };

inline constexpr std::size_t KIND_COUNT = 7;
inline constexpr std::array<Kind, KIND_COUNT> ALL_KINDS{Kind::Sawmill, Kind::Smelter,  Kind::Forge, Kind::Workshop,
                                                        Kind::Assembly, Kind::Lab, Kind::Drill};

constexpr std::string_view kind_name(Kind k) {
    constexpr std::array<std::string_view, KIND_COUNT> names{"Sawmill",  "Smelter", "Forge", "Workshop",
                                                             "Assembly", "Lab",     "Drill"};
    return names[static_cast<std::size_t>(k)];
}

}  // namespace mine_sim::data
