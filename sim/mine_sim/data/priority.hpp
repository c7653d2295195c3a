/*
 * Defines the order priorities with a list for looping and a text name for each; the enum, the
 * list and the names must keep the same order, as the value is the index.
 */
#pragma once
// Production order priority; sorts by index, High first.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mine_sim::data {

enum class Priority : std::uint8_t { High, Normal, Low };

inline constexpr std::size_t PRIORITY_COUNT = 3;
inline constexpr std::array<Priority, PRIORITY_COUNT> ALL_PRIORITIES{Priority::High, Priority::Normal, Priority::Low};

constexpr std::string_view priority_name(Priority p) {
    constexpr std::array<std::string_view, PRIORITY_COUNT> names{"High", "Normal", "Low"};
    return names[static_cast<std::size_t>(p)];
}

}  // namespace mine_sim::data
