/*
 * Paints a miner's frames in one fixed order and delivers them as separate canvases or joined in
 * one wide canvas. paint_frames drives both outputs through callbacks, so they share one sequence.
 * Standing and swinging frames take their pose from strip_pose; walking and climbing frames come
 * from their own painters. A frame's place depends on how many were emitted before it, so the
 * order of calls must agree with the FrameRange constants.
 */
#include "game/korvalde/art/people/strip.hpp"

#include <array>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/fail.hpp"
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
// Runs the other way round from the other swings: the pick first dips to 8 degrees while the body
// sinks by 2, then strikes upward to -84 with the body raised by 1.
constexpr std::array<Swing, 6> HIGH_PICK_SWING = {
    {{-30.0f, 0.8f, 0.0f}, {-8.0f, 1.6f, -0.5f}, {8.0f, 2.0f, -0.8f}, {-46.0f, 0.4f, 0.0f},
     {-84.0f, -1.0f, 0.8f}, {-70.0f, -0.4f, 0.6f}}};
constexpr std::array<Swing, 6> AXE_SWING = {
    {{-40.0f, 0.0f, 0.0f}, {-80.0f, -0.3f, -1.4f}, {-115.0f, -0.5f, -2.2f}, {-60.0f, 0.4f, 1.0f},
     {-4.0f, 1.4f, 3.4f}, {-14.0f, 1.0f, 2.8f}}};
constexpr std::array<Swing, 6> HAMMER_SWING = {
    {{-40.0f, 0.0f, 0.5f}, {-75.0f, -0.3f, 0.0f}, {-95.0f, -0.4f, -0.4f}, {-40.0f, 0.4f, 1.0f},
     {14.0f, 1.6f, 2.4f}, {2.0f, 1.2f, 2.0f}}};

// The end is exclusive: MINING {20, 6} holds frames 20 to 25, and 26 already belongs to
// MINING_HIGH.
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
    // The hands sit 8.5 and 4.5 along the tool's direction from two points near the shoulder, so
    // they follow the handle at any angle. At 8 degrees the front hand is at about (8.4, 3.2) and
    // the back hand at (5.5, 4.6).
    const float a = radians(swing.angle);
    const float c = num::cos(a);
    const float s = num::sin(a);
    pose.front_hand = {8.5f * c, 2.0f + 8.5f * s};
    pose.back_hand = {1.0f + 4.5f * c, 4.0f + 4.5f * s};
    return pose;
}

[[noreturn]] void not_a_frame() { engine::fail("miner_strip: the frames do not fill the strip"); }

// Calls emit(frame) for the 64 frames in strip order. A frame equal to the one before it
// (the two copies of each standing pose, climbing steps 0 and 2) is painted once and
// emitted again by emit_again().
template <class Emit, class EmitAgain>
void paint_frames(const MinerLook& look, Emit&& emit, EmitAgain&& emit_again) {
    // Takes only ranges that strip_pose can answer; a walking or climbing range would end in its
    // failure.
    const auto posed = [&](FrameRange range) {
        for (std::uint32_t k = 0; k < range.count; ++k) emit(paint_person(look, strip_pose(range.first + k)));
    };
    const auto walk = [&](bool carry, std::uint8_t load) {
        for (Canvas& frame : walk_frames(look, carry, load)) emit(std::move(frame));
    };
    // Steps 0 and 2 share one painting. It is const and passed by name, so an emit that takes its
    // frame by value copies it and the second emit still finds the pixels.
    const auto climb = [&](std::uint8_t load) {
        const Canvas level = paint_climb_frame(look, 0, load);
        emit(level);
        emit(paint_climb_frame(look, 1, load));
        emit(level);
        emit(paint_climb_frame(look, 3, load));
    };
    // Poses 0 and 2 stand for the two breaths; the repeats fill frames 1 and 3.
    for (const bool second_breath : {false, true}) {
        emit(paint_person(look, strip_pose(second_breath ? 2 : 0)));
        emit_again();
    }
    // With the 4 standing frames, these calls yield 8, 8, 6, 6, 4, 4, 6, 6, 8 and 4 frames, which
    // makes 64. Swapping two calls moves their frames to other cells without any error.
    walk(false, LOAD_NONE);
    walk(true, LOAD_SACK);
    posed(MINING);
    posed(MINING_HIGH);
    climb(LOAD_NONE);
    climb(LOAD_SACK);
    posed(CHOPPING);
    posed(BUILDING);
    walk(true, LOAD_PACK);
    climb(LOAD_PACK);
}

}  // namespace

Pose strip_pose(std::uint32_t frame) {
    if (within(frame, STANDING)) return standing_pose(frame >= 2);
    if (within(frame, MINING)) return swing_pose(TOOL_PICK, PICK_SWING[frame - MINING.first], 0.0f);
    // The gaze of 1.5 raises the head by 0.45 and the eye and nose by one more pixel.
    if (within(frame, MINING_HIGH)) return swing_pose(TOOL_PICK, HIGH_PICK_SWING[frame - MINING_HIGH.first], 1.5f);
    if (within(frame, CHOPPING)) return swing_pose(TOOL_AXE, AXE_SWING[frame - CHOPPING.first], 0.0f);
    if (within(frame, BUILDING)) return swing_pose(TOOL_HAMMER, HAMMER_SWING[frame - BUILDING.first], 0.0f);
    engine::fail("strip_pose: frame " + std::to_string(frame) + " is painted without a side-view pose");
}

std::vector<Canvas> miner_frames(const MinerLook& look) {
    std::vector<Canvas> frames;
    frames.reserve(STRIP_FRAMES);
    // Repeating a frame reads frames.back(), so a repeat must follow at least one emitted frame.
    paint_frames(
        look, [&frames](Canvas frame) { frames.push_back(std::move(frame)); },
        [&frames] { frames.push_back(Canvas(frames.back())); });
    return frames;
}

Canvas miner_strip(const MinerLook& look) {
    // Each frame goes into its cell as soon as it is painted, so only one frame is alive
    // beside the strip. The strip starts transparent, so copying words equals hstack.
    Canvas strip(static_cast<std::int32_t>(STRIP_FRAMES) * FRAME_SIZE, FRAME_SIZE);
    std::size_t next = 0;
    constexpr auto side = static_cast<std::size_t>(FRAME_SIZE);
    const auto width = static_cast<std::size_t>(strip.width);
    // The stride is the row length of the source in words: 64 for a single frame, 4096 when the
    // source is a cell of the strip itself.
    const auto place = [&strip, width](std::size_t cell, const std::uint32_t* from, std::size_t stride) {
        for (std::size_t y = 0; y < side; ++y) {
            std::memcpy(strip.pixels.data() + y * width + cell * side, from + y * stride, side * sizeof(std::uint32_t));
        }
    };
    paint_frames(
        look,
        [&](const Canvas& frame) {
            // Checked before copying, because place reads 64 rows of 64 words whatever the size of
            // the frame.
            if (frame.width != FRAME_SIZE || frame.height != FRAME_SIZE) not_a_frame();
            place(next, frame.pixels.data(), side);
            ++next;
        },
        [&] {
            // Copies the previous cell within the strip. Source and target rows are 64 words long
            // and start 64 words apart, so they never overlap, as memcpy requires.
            place(next, strip.pixels.data() + (next - 1) * side, width);
            ++next;
        });
    if (next != STRIP_FRAMES) not_a_frame();
    return strip;
}

}  // namespace korvalde::art::people
