/*
 * Turns a walk frame's number into a phase of one full turn and derives feet, hands and bob from
 * its sine and cosine, then paints the eight poses in order.
 */
#include "game/korvalde/art/people/walk.hpp"

#include <algorithm>

#include "game/korvalde/art/people/person.hpp"
#include "game/korvalde/art/art_math.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::art::people {

namespace num = mine_sim::num;

Pose walk_pose(std::uint32_t i, bool carry, std::uint8_t load) {
    // Each frame is an eighth of a turn. At i = 0 the front foot is furthest forward; at i = 6 it
    // passes the body, lifted by 4.5.
    const float a = static_cast<float>(i) * 0.125f * art::TAU;
    const float c = num::cos(a);
    const float s = num::sin(a);
    const float stride = carry ? 6.0f : 7.5f;
    Pose pose;
    pose.tool = NO_TOOL;
    pose.tool_angle = 0.0f;
    pose.gaze = 0.0f;
    pose.load = load;
    // Each foot lifts while it swings forward.
    pose.front_foot = {stride * c, -4.5f * std::max(-s, 0.0f)};
    pose.back_foot = {stride * num::cos(a + art::PI), -4.5f * std::max(s, 0.0f)};
    // Two bobs per cycle: lowest with the feet apart (i = 0 and 4), highest as they pass (i = 2
    // and 6).
    const float bob = 0.9f * num::cos(2.0f * a);
    if (carry) {
        pose.bob = bob + 1.2f;
        pose.lean = 3.4f;
        pose.front_hand = {1.0f, 2.0f};
        pose.back_hand = {-1.0f, 4.0f};
    } else {
        // The arms swing against the legs.
        pose.bob = bob;
        pose.lean = 1.2f;
        pose.front_hand = {1.0f - 6.0f * c, 10.5f};
        pose.back_hand = {1.0f + 6.0f * c, 10.5f};
    }
    return pose;
}

std::array<Canvas, WALK_FRAMES> walk_frames(const MinerLook& look, bool carry, std::uint8_t load) {
    std::array<Canvas, WALK_FRAMES> frames;
    for (std::uint32_t i = 0; i < WALK_FRAMES; ++i) frames[i] = paint_person(look, walk_pose(i, carry, load));
    return frames;
}

}  // namespace korvalde::art::people
