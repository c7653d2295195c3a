#pragma once
// A miner's palette, drawn from the simulation's 32-bit look word, and the constant ramps
// of the miner pictures.
#include <array>
#include <cstdint>

#include "game/korvalde/art/ramps.hpp"

namespace korvalde::art::people {

inline constexpr std::array<Ramp, 3> SKIN_RAMPS = {
    ramp(0x4a2523, 0x7a4032, 0xa8644a, 0xd08e68, 0xe8b48a, 0xf7d6ac),
    ramp(0x3a1d1c, 0x5e3128, 0x874d38, 0xae6f4c, 0xca9268, 0xe2b58a),
    ramp(0x261417, 0x412420, 0x62392c, 0x84523c, 0xa47152, 0xc19270),
};
inline constexpr std::array<Ramp, 4> HAIR_RAMPS = {
    ramp(0x150d10, 0x2a1a1a, 0x432a22, 0x5f3d2c, 0x7d5438, 0x9c704a),
    ramp(0x3a1710, 0x632815, 0x93401c, 0xbf6128, 0xdd8842, 0xf2b66c),
    ramp(0x35333c, 0x56545c, 0x7c7a7d, 0xa3a19d, 0xc8c5bb, 0xe9e6d8),
    ramp(0x4a3215, 0x77531f, 0xa87c30, 0xcfa44a, 0xe9c871, 0xfae7a6),
};
inline constexpr Ramp BOOT_RAMP = ramp(0x1a1114, 0x2e1d1c, 0x483028, 0x674736, 0x866146, 0xa9825f);
inline constexpr Ramp SACK_RAMP = ramp(0x2c1f1b, 0x4b3729, 0x705439, 0x95754c, 0xb89862, 0xd8bd85);

// Faces: what the lower half of the head shows.
inline constexpr std::uint32_t FACE_BEARD = 0;
inline constexpr std::uint32_t FACE_MOUSTACHE = 1;
inline constexpr std::uint32_t FACE_PLAIN = 2;
inline constexpr std::uint32_t FACE_HAIR_TAIL = 3;

struct MinerLook {
    std::uint32_t face = FACE_BEARD;  // 0 .. 3
    float build = 0.0f;               // 0, 0.8 or 1.6: added to the body's thickness
    Ramp shirt{};
    Ramp trousers{};
    Ramp helmet{};
    Ramp skin{};
    Ramp hair{};

    bool operator==(const MinerLook&) const = default;
};

// Shirt and trousers never share a ramp.
MinerLook miner_look(std::uint32_t look);

}  // namespace korvalde::art::people
