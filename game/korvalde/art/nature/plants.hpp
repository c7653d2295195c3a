#pragma once
// Still pictures of the surface plants, one per variant; each becomes a five-frame sway
// strip (see nature_images.hpp). The plant's foot stands on the bottom rows.
#include <array>
#include <cstdint>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/ramps.hpp"

namespace korvalde::art::nature {

// Broadleaf crowns are LEAF_RAMP (ramps.hpp) or, for some variants, autumn colours.
inline constexpr Ramp AUTUMN_RAMP = ramp(0x33201f, 0x573026, 0x84462a, 0xb06531, 0xd18d41, 0xe9bb62);
inline constexpr Ramp NEEDLE_RAMP = ramp(0x0f1e28, 0x163036, 0x1f4640, 0x2f6148, 0x4b7f50, 0x7ba25c);
inline constexpr Rgb BARK_STREAK = hex(0x362220);
inline constexpr Rgb BERRY = hex(0xc96b4c);
inline constexpr std::array<Rgb, 3> FLOWER_COLOURS = {hex(0xecd27c), hex(0xc5a8b8), hex(0xf1ead6)};
inline constexpr Rgb FLOWER_CENTRE = hex(0xb18633);

inline constexpr float TREE_SWAY = 1.4f;
inline constexpr float BUSH_SWAY = 0.7f;
inline constexpr float GRASS_SWAY = 1.2f;

// The crown ramp of a broadleaf variant.
const Ramp& broadleaf_ramp(std::uint32_t variant);

struct ConiferShape {
    float height = 0.0f;      // pixels from the foot to the tip
    float half_width = 0.0f;  // of the widest tier
    std::int32_t tiers = 0;   // 7 .. 9
};
ConiferShape conifer_shape(std::uint32_t variant);

// 128 x 192.
Canvas broadleaf_picture(std::uint32_t variant);
Canvas conifer_picture(std::uint32_t variant);
// 48 x 32; even variants carry berries.
Canvas bush_picture(std::uint32_t variant);
// 32 x 24; some variants flower.
Canvas grass_picture(std::uint32_t variant);

}  // namespace korvalde::art::nature
