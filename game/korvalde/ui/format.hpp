#pragma once
// How numbers and amounts are written in the interface's texts.
#include <cstdint>
#include <string>
#include <vector>

#include "sim/mine_sim/item.hpp"

namespace korvalde::ui {

// One "{count}× {name}" per item with a count, in item order; nothing for all zero.
std::vector<std::string> format_amounts(const mine_sim::ItemCounts& counts);

// The strings joined with `separator` between them.
std::string join(const std::vector<std::string>& parts, std::string_view separator);

// Decimal digits grouped by three from the right with a no-break space (U+00A0): 1 234 567.
std::string group_digits(std::uint64_t value);

// Rounded to a whole number, half away from zero like everything in the game: 2.5 -> "3".
std::string whole_text(float value);
// Fixed notation with one decimal: 3.25 -> "3.2" (the nearest, as written exactly).
std::string one_decimal_text(float value);

}  // namespace korvalde::ui
