#pragma once
// A miner's 64 frames in the order the view addresses them: frame k is columns
// 64k .. 64k + 63 of the joined strip.
#include <cstdint>
#include <vector>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/people/look.hpp"
#include "game/korvalde/art/people/pose.hpp"

namespace korvalde::art::people {

struct FrameRange {
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

inline constexpr FrameRange STANDING{0, 4};        // two frames each of two breaths
inline constexpr FrameRange WALKING{4, 8};
inline constexpr FrameRange CARRYING_SACK{12, 8};
inline constexpr FrameRange MINING{20, 6};         // pick at the face
inline constexpr FrameRange MINING_HIGH{26, 6};    // pick with the eyes raised
inline constexpr FrameRange CLIMBING{32, 4};
inline constexpr FrameRange CLIMBING_SACK{36, 4};
inline constexpr FrameRange CHOPPING{40, 6};
inline constexpr FrameRange BUILDING{46, 6};
inline constexpr FrameRange CARRYING_PACK{52, 8};
inline constexpr FrameRange CLIMBING_PACK{60, 4};
inline constexpr std::uint32_t STRIP_FRAMES = 64;

// The side-view pose of a standing (0 .. 3) or swinging (20 .. 31, 40 .. 51) frame; the
// walking and climbing frames have their own painters.
Pose strip_pose(std::uint32_t frame);
// The 64 frames, each 64 x 64, in strip order.
std::vector<Canvas> miner_frames(const MinerLook& look);
// The frames joined left to right: 4096 x 64.
Canvas miner_strip(const MinerLook& look);

}  // namespace korvalde::art::people
