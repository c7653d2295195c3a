#include "game/korvalde/view/camera/camera_math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace korvalde::view::camera;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

TEST(CameraMath, ZoomSteps) {
    const struct {
        float zoom;
        float in;   // E, equals, wheel up
        float out;  // Q, minus, wheel down
    } cases[] = {
        {7.0f, 8.0f, 6.0f},  {11.0f, 2.0f, 1.0f}, {40.0f, 2.0f, 1.0f}, {10.0f, 10.0f, 8.0f},
        {1.0f, 2.0f, 1.0f},  {2.0f, 3.0f, 1.0f},  {9.0f, 10.0f, 8.0f}, {6.0f, 8.0f, 5.0f},
        {0.0f, 1.0f, 1.0f},  {NaN, 2.0f, 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zoom_after_step(c.zoom, 1), c.in) << c.zoom;
        EXPECT_EQ(zoom_after_step(c.zoom, -1), c.out) << c.zoom;
    }
    EXPECT_EQ(zoom_after_step(7.0f, 0), 7.0f);
}

TEST(CameraMath, BaseZoomByWindowHeight) {
    const struct {
        std::uint32_t height;
        float zoom;
    } cases[] = {{860, 1.0f}, {1079, 1.0f}, {1080, 2.0f}, {1440, 2.0f}, {200, 1.0f}, {2520, 4.0f}};
    for (const auto& c : cases) EXPECT_EQ(base_zoom(c.height), c.zoom) << c.height;
}

TEST(CameraMath, ShownZoomNeverBelowTheSmallestStep) {
    EXPECT_EQ(shown_zoom(2.5f), 2.5f);
    EXPECT_EQ(shown_zoom(0.0f), 1.0f);
    EXPECT_EQ(shown_zoom(-3.0f), 1.0f);
    EXPECT_EQ(shown_zoom(NaN), 1.0f);
    EXPECT_EQ(shown_zoom(0.4f), 1.0f);
}

TEST(CameraMath, FrameTimeIsCapped) {
    EXPECT_EQ(frame_seconds(0.5f), 0.1f);
    EXPECT_EQ(frame_seconds(0.016f), 0.016f);
    EXPECT_EQ(frame_seconds(-1.0f), 0.0f);
    EXPECT_EQ(frame_seconds(NaN), 0.0f);
}

TEST(CameraMath, FollowCycle) {
    const std::vector<std::uint32_t> ids{3, 1, 7};
    std::optional<std::uint32_t> follow;
    std::vector<std::optional<std::uint32_t>> seen;
    for (int i = 0; i < 5; ++i) seen.push_back(follow = next_follow(ids, follow));
    EXPECT_EQ(seen, (std::vector<std::optional<std::uint32_t>>{1, 3, 7, std::nullopt, 1}));
    EXPECT_EQ(next_follow({}, 3u), std::nullopt);
    EXPECT_EQ(next_follow({}, std::nullopt), std::nullopt);
    // A followed id that no miner has any more moves on to the next larger one.
    EXPECT_EQ(next_follow(ids, 2u), 3u);
}

TEST(CameraMath, TargetClamp) {
    const struct {
        engine::Vec2 target;
        std::int32_t shaft;
        engine::Vec2 kept;
    } cases[] = {
        {{5.0f, -100.0f}, 10, {5.0f, -100.0f}},
        {{5.0f, -5000.0f}, 10, {5.0f, -2240.0f}},  // 60 rows below row 10
        {{5.0f, 500.0f}, 10, {5.0f, 420.0f}},
        // A shaft bottom above row -73 puts the lower bound above the upper: the upper wins.
        {{5.0f, 0.0f}, -80, {5.0f, 420.0f}},
        {{5.0f, -9000.0f}, -80, {5.0f, 420.0f}},
        // Far out, endless or not a number: held within the world.
        {{2e37f, 0.0f}, 10, {TARGET_X_LIMIT, 0.0f}},
        {{-INF, 0.0f}, 10, {-TARGET_X_LIMIT, 0.0f}},
        {{NaN, NaN}, 10, {-TARGET_X_LIMIT, -2240.0f}},
    };
    for (const auto& c : cases) {
        const engine::Vec2 kept = clamp_target(c.target, c.shaft);
        EXPECT_EQ(kept, c.kept) << c.target.x << "," << c.target.y << " shaft " << c.shaft;
    }
}

TEST(CameraMath, PixelSnap) {
    // An even size puts the centre between pixels: whole multiples of 1 / zoom.
    EXPECT_EQ(snap_to_pixels(10.3f, 2.0f, 1440), 10.5f);
    EXPECT_EQ(snap_to_pixels(10.2f, 2.0f, 1440), 10.0f);
    EXPECT_EQ(snap_to_pixels(-10.3f, 2.0f, 1440), -10.5f);
    // An odd size puts it on a pixel centre: offset by half a pixel.
    for (const float p : {0.0f, 10.3f, -7.77f, 123.456f}) {
        const float x = snap_to_pixels(p, 3.0f, 1441);
        const float pixels = x * 3.0f - 0.5f;
        EXPECT_NEAR(pixels, std::round(pixels), 1e-3f) << p;
        EXPECT_LE(std::fabs(x - p), 0.5f / 3.0f + 1e-4f) << p;
    }
    EXPECT_EQ(snap_to_pixels(0.0f, 1.0f, 1441), -0.5f);  // the half pixel rounds away from zero
}

}  // namespace
