#pragma once
// The soft, partly transparent pictures: drifting clouds, the particle puff and the lamp
// glow. Their colour words carry their own alpha.
#include <cstdint>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/ramps.hpp"

namespace korvalde::art::nature {

inline constexpr Ramp CLOUD_RAMP = ramp(0x8e9bb8, 0xa9b4ca, 0xc4ccda, 0xdbe0e6, 0xeef0ee, 0xfffdf4);
inline constexpr std::uint32_t CLOUD_ALPHA = 225;
inline constexpr std::uint32_t PUFF_CORE_ALPHA = 200;
inline constexpr std::uint32_t PUFF_FRINGE_ALPHA = 110;
inline constexpr std::int32_t CLOUD_HEIGHT = 88;

// 256, 320 or 384.
std::int32_t cloud_width(std::uint32_t index);
// cloud_width x 88; rows 78 and below stay empty.
Canvas cloud_picture(std::uint32_t index);
// 16 x 16 white blob with a noisy fringe.
Canvas paint_puff();
// 128 x 128 white halo fading from the centre; the corners are empty.
Canvas paint_glow();

}  // namespace korvalde::art::nature
