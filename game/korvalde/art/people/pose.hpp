#pragma once
// One frame's figure: where the feet and hands are, how the body bobs and leans, which
// tool is held at which angle and what is carried on the back.
#include <cstdint>

#include "engine/core/geometry.hpp"

namespace korvalde::art::people {

using Vec2 = engine::Vec2;

// Tools: every value other than these four draws the hammer.
inline constexpr std::uint8_t TOOL_PICK = 0;
inline constexpr std::uint8_t TOOL_AXE = 1;
inline constexpr std::uint8_t TOOL_HAMMER = 2;
inline constexpr std::uint8_t NO_TOOL = 255;

// Loads: every value other than these draws the pack frame.
inline constexpr std::uint8_t LOAD_NONE = 0;
inline constexpr std::uint8_t LOAD_SACK = 1;
inline constexpr std::uint8_t LOAD_PACK = 2;

// The frame's ground point; feet are offsets from it.
inline constexpr Vec2 GROUND_POINT{30.0f, 56.0f};

struct Pose {
    std::uint8_t tool = NO_TOOL;
    float tool_angle = 0.0f;  // degrees; y grows downward, so positive turns clockwise
    float bob = 0.0f;         // upper body down by this, hips by half of it
    float lean = 0.0f;        // shoulders and head forward (to the right)
    Vec2 front_foot;          // from the ground point; negative y lifts the foot
    Vec2 back_foot;
    Vec2 front_hand;  // from the shoulder point
    Vec2 back_hand;
    float gaze = 0.0f;  // raises the head by 0.3 gaze and the eye and nose by trunc(gaze) more
    std::uint8_t load = LOAD_NONE;

    bool operator==(const Pose&) const = default;
};

inline float radians(float degrees) { return degrees * (3.1415927f / 180.0f); }

}  // namespace korvalde::art::people
