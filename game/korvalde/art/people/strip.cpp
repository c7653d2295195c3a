#include "game/korvalde/art/people/strip.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "game/korvalde/art/people/climb.hpp"
#include "game/korvalde/art/people/person.hpp"
#include "game/korvalde/art/people/walk.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::art::people {
namespace {

namespace num = mine_sim::num;

struct Swing {
    float angle;
    float bob;
    float lean;
};

// Wind-up (tool raised behind, body rising and leaning back) to strike (tool forward and
// down, body dropping and leaning in), six frames per swing.
constexpr std::array<Swing, 6> PICK_SWING = {
    {{-58.0f, 0.0f, 0.5f}, {-104.0f, -0.5f, -1.0f}, {-138.0f, -0.8f, -2.0f}, {-86.0f, 0.2f, 1.0f},
     {8.0f, 2.0f, 4.0f}, {-12.0f, 1.4f, 3.2f}}};
constexpr std::array<Swing, 6> HIGH_PICK_SWING = {
    {{-30.0f, 0.8f, 0.0f}, {-8.0f, 1.6f, -0.5f}, {8.0f, 2.0f, -0.8f}, {-46.0f, 0.4f, 0.0f},
     {-84.0f, -1.0f, 0.8f}, {-70.0f, -0.4f, 0.6f}}};
constexpr std::array<Swing, 6> AXE_SWING = {
    {{-40.0f, 0.0f, 0.0f}, {-80.0f, -0.3f, -1.4f}, {-115.0f, -0.5f, -2.2f}, {-60.0f, 0.4f, 1.0f},
     {-4.0f, 1.4f, 3.4f}, {-14.0f, 1.0f, 2.8f}}};
constexpr std::array<Swing, 6> HAMMER_SWING = {
    {{-40.0f, 0.0f, 0.5f}, {-75.0f, -0.3f, 0.0f}, {-95.0f, -0.4f, -0.4f}, {-40.0f, 0.4f, 1.0f},
     {14.0f, 1.6f, 2.4f}, {2.0f, 1.2f, 2.0f}}};

bool within(std::uint32_t frame, FrameRange range) {
    return frame >= range.first && frame - range.first < range.count;
}

Pose standing_pose(bool second_breath) {
    Pose pose;
    pose.tool = TOOL_PICK;  // held down in front
    pose.tool_angle = 64.0f;
    pose.front_foot = {3.5f, 0.0f};
    pose.back_foot = {-3.5f, 0.0f};
    pose.bob = second_breath ? 0.8f : 0.0f;
    pose.front_hand = second_breath ? Vec2{5.0f, 12.0f} : Vec2{5.0f, 11.0f};
    pose.back_hand = second_breath ? Vec2{-3.0f, 13.5f} : Vec2{-3.0f, 12.5f};
    return pose;
}

// Both hands on the handle.
Pose swing_pose(std::uint8_t tool, const Swing& swing, float gaze) {
    Pose pose;
    pose.tool = tool;
    pose.tool_angle = swing.angle;
    pose.bob = swing.bob;
    pose.lean = swing.lean;
    pose.gaze = gaze;
    pose.front_foot = {6.0f, 0.0f};
    pose.back_foot = {-5.5f, 0.0f};
    const float a = radians(swing.angle);
    const float c = num::cos(a);
    const float s = num::sin(a);
    pose.front_hand = {8.5f * c, 2.0f + 8.5f * s};
    pose.back_hand = {1.0f + 4.5f * c, 4.0f + 4.5f * s};
    return pose;
}

[[noreturn]] void not_a_pose_frame(std::uint32_t frame) {
    std::fprintf(stderr, "strip_pose: frame %u is painted without a side-view pose\n", static_cast<unsigned>(frame));
    std::abort();
}

void add_walk(std::vector<Canvas>& frames, const MinerLook& look, bool carry, std::uint8_t load) {
    for (Canvas& frame : walk_frames(look, carry, load)) frames.push_back(std::move(frame));
}

void add_climb(std::vector<Canvas>& frames, const MinerLook& look, std::uint8_t load) {
    for (std::uint32_t step = 0; step < CLIMB_STEPS; ++step) frames.push_back(paint_climb_frame(look, step, load));
}

void add_posed(std::vector<Canvas>& frames, const MinerLook& look, FrameRange range) {
    for (std::uint32_t k = 0; k < range.count; ++k) frames.push_back(paint_person(look, strip_pose(range.first + k)));
}

}  // namespace

Pose strip_pose(std::uint32_t frame) {
    if (within(frame, STANDING)) return standing_pose(frame >= 2);
    if (within(frame, MINING)) return swing_pose(TOOL_PICK, PICK_SWING[frame - MINING.first], 0.0f);
    if (within(frame, MINING_HIGH)) return swing_pose(TOOL_PICK, HIGH_PICK_SWING[frame - MINING_HIGH.first], 1.5f);
    if (within(frame, CHOPPING)) return swing_pose(TOOL_AXE, AXE_SWING[frame - CHOPPING.first], 0.0f);
    if (within(frame, BUILDING)) return swing_pose(TOOL_HAMMER, HAMMER_SWING[frame - BUILDING.first], 0.0f);
    not_a_pose_frame(frame);
}

std::vector<Canvas> miner_frames(const MinerLook& look) {
    std::vector<Canvas> frames;
    frames.reserve(STRIP_FRAMES);
    add_posed(frames, look, STANDING);
    add_walk(frames, look, false, LOAD_NONE);
    add_walk(frames, look, true, LOAD_SACK);
    add_posed(frames, look, MINING);
    add_posed(frames, look, MINING_HIGH);
    add_climb(frames, look, LOAD_NONE);
    add_climb(frames, look, LOAD_SACK);
    add_posed(frames, look, CHOPPING);
    add_posed(frames, look, BUILDING);
    add_walk(frames, look, true, LOAD_PACK);
    add_climb(frames, look, LOAD_PACK);
    return frames;
}

Canvas miner_strip(const MinerLook& look) {
    const std::vector<Canvas> frames = miner_frames(look);
    return hstack(std::span<const Canvas>(frames));
}

}  // namespace korvalde::art::people
