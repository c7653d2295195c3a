#pragma once
// The 16 x 16 icon of every item, drawn in the item's own ramp.
#include <cstdint>

#include "game/korvalde/art/canvas.hpp"
#include "sim/mine_sim/item.hpp"

namespace korvalde::art::works {

using mine_sim::ITEM_COUNT;
inline constexpr std::int32_t ICON_SIZE = 16;

// item: the item's index, Earth 0 .. Drill 16; stops the program on any other value.
Canvas paint_item(std::uint8_t item);
inline Canvas paint_item(mine_sim::Item item) { return paint_item(static_cast<std::uint8_t>(item)); }

}  // namespace korvalde::art::works
