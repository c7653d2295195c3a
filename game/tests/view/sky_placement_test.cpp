// Where the sky puts its bodies, hill rows and clouds, and how it tints them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "game/korvalde/view/sky/placement.hpp"
#include "game/tests/view/sky_light_world.hpp"

namespace korvalde::view::sky {
namespace {

TEST(SkyBodies, FollowTheirArcsOverTheViewCentre) {
    // View centre (100, 50): the arcs' base line is at 0.8 x 50 + 30 = 70.
    const engine::Vec2 c{100.0f, 50.0f};
    struct Case {
        float hour;
        engine::Vec2 sun, moon;
    };
    const Case cases[] = {
        // Noon and a half: the sun at the top of its arc, the moon down, just under the base line.
        {12.5f, {100.0f, 400.0f}, {1038.7931f, -31.97561f}},
        // Sunrise, 450 left of the centre on the base line; the moon is about to set.
        {5.8f, {-350.0f, 70.0f}, {518.96552f, 105.67928f}},
        // Sunset, 450 right.
        {19.2f, {550.0f, 70.0f}, {-303.44828f, 123.38806f}},
        // Three in the night: the moon at t = 8.4 / 11.6.
        {3.0f, {1073.8806f, -31.97561f}, {301.72414f, 321.51348f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.hour);
        const Bodies b = sky_bodies(k.hour, c);
        EXPECT_NEAR(b.sun.x, k.sun.x, 1e-3f);
        EXPECT_NEAR(b.sun.y, k.sun.y, 1e-3f);
        EXPECT_NEAR(b.moon.x, k.moon.x, 1e-3f);
        EXPECT_NEAR(b.moon.y, k.moon.y, 1e-3f);
    }
}

TEST(SkySnap, RoundsHalfAwayFromZeroOnPhysicalPixels) {
    EXPECT_EQ(snap(1.25f, 2.0f), 1.5f);
    EXPECT_EQ(snap(-1.25f, 2.0f), -1.5f);
    EXPECT_EQ(snap(0.3f, 1.0f), 0.0f);
    EXPECT_EQ(snap(0.3f, 0.0f), 0.3f);
}

TEST(SkyLayers, CopiesStartAtTheCopyLeftOfTheView) {
    // A 1440-unit view about x 0: the first copy starts one period left (k = -1), which an
    // unsigned copy number would have wrapped around.
    const engine::Rect view{{-720.0f, -10.0f}, {720.0f, 850.0f}};
    for (std::uint32_t copy = 0; copy < LAYER_COPIES; ++copy) {
        const Layer layer{0.06f, -40.0f, copy};
        EXPECT_EQ(layer_x(layer, view, 1.0f), (static_cast<float>(copy) - 1.0f) * 1280.0f) << copy;
    }
    // Panned right, the row lags behind the camera by its parallax.
    const engine::Rect panned{{2280.0f, -10.0f}, {3720.0f, 850.0f}};
    const Layer far{0.06f, -40.0f, 0};
    // 0.94 x 3000 = 2820; floor((2280 - 2820) / 1280) = -1.
    EXPECT_EQ(layer_x(far, panned, 1.0f), -1280.0f + 2820.0f);
}

TEST(SkyLayers, ExtremeViewsSaturateInsteadOfWrapping) {
    for (const float x : {1.0e38f, -1.0e38f, 1.0e12f}) {
        const engine::Rect view{{x - 720.0f, 0.0f}, {x + 720.0f, 860.0f}};
        const float left = layer_x(Layer{0.42f, -120.0f, 0}, view, 1.0f);
        const float right = layer_x(Layer{0.42f, -120.0f, 5}, view, 1.0f);
        EXPECT_TRUE(std::isfinite(left)) << x;
        EXPECT_LE(left, right) << x;
    }
}

TEST(SkyLayers, RiseWithTheCameraUpTo420) {
    const Layer near{0.42f, -120.0f, 0};
    // 0.28 x (c.y - 40) x 0.58 - 120, held from c.y 420 up.
    EXPECT_EQ(layer_y(near, {0.0f, 40.0f}, 1.0f), -120.0f);
    EXPECT_EQ(layer_y(near, {0.0f, 420.0f}, 1.0f), snap(0.28f * 380.0f * 0.58f - 120.0f, 1.0f));
    EXPECT_EQ(layer_y(near, {0.0f, 5000.0f}, 1.0f), layer_y(near, {0.0f, 420.0f}, 1.0f));
}

TEST(SkyClouds, StartAlongTheSpanOfTheWidestView) {
    const Cloud cloud{3999.0f, 300.0f, 4.0f, 0.05f};
    // A 1000-unit window at zoom 1: span 1800, (3999 mod 1800) - 900 = -501.
    const double span = cloud_span(1000.0f, 1000.0f);
    EXPECT_EQ(span, 1800.0);
    EXPECT_EQ(cloud_x(cloud, 0, span, 0.0f, 1.0f), -501.0f);
    // Zoomed in to 2 the view is 500 wide, but the span and so the cloud stay.
    EXPECT_EQ(cloud_span(1000.0f, 500.0f), 1800.0);
    // A cloud leaving 400 units beyond the view's right edge comes back on the left.
    const Cloud edge{1799.0f, 300.0f, 2.0f, 0.05f};
    EXPECT_EQ(cloud_x(edge, 0, span, 0.0f, 1.0f), 899.0f);
    EXPECT_EQ(cloud_x(edge, 30, span, 0.0f, 1.0f), -899.0f);
}

TEST(SkyClouds, DriftSmoothlyAfterMillionsOfTicks) {
    const Cloud cloud{0.0f, 300.0f, 4.0f, 0.1f};
    const double span = cloud_span(1440.0f, 1440.0f);
    // 2^25 ticks is more than a float counts in whole ticks; each tick still moves the
    // cloud by 4/30 unit (seen at a zoom of 30 physical pixels per unit).
    const std::uint64_t tick = std::uint64_t{1} << 25;
    const float a = cloud_x(cloud, tick, span, 0.0f, 30.0f);
    const float b = cloud_x(cloud, tick + 1, span, 0.0f, 30.0f);
    EXPECT_NEAR(b - a, 4.0f / 30.0f, 1.0f / 30.0f);
    // And a simulated second moves it by its speed, a trillion ticks in.
    const std::uint64_t late = std::uint64_t{1} << 40;
    const double moved = static_cast<double>(cloud_x(cloud, late + 30, span, 0.0f, 1.0f)) -
                         static_cast<double>(cloud_x(cloud, late, span, 0.0f, 1.0f));
    EXPECT_EQ(std::fmod(moved + span, span), 4.0);
}

TEST(SkyClouds, FollowTheCameraUpByTheirParallax) {
    const Cloud cloud{0.0f, 300.0f, 4.0f, 0.1f};
    EXPECT_EQ(cloud_y(cloud, 0.0f, 1.0f), 300.0f);
    EXPECT_EQ(cloud_y(cloud, 100.0f, 1.0f), 354.0f);  // 0.6 x 0.9 x 100
}

TEST(SkyTints, TakeTheHorizonHueAndDarkenAtNight) {
    Daylight d;
    d.horizon = {0.5f, 0.25f, 0.125f};
    d.ambient = {1.0f, 1.0f, 1.0f};
    struct Case {
        float factor, night;
        engine::platform::Color expected;
    };
    const Case cases[] = {
        // The farthest row (factor 0) mixes 55 % of the normalised horizon (1, 0.5, 0.25).
        {0.0f, 0.0f, engine::platform::Color::linear(1.0f, 0.725f, 0.5875f)},
        {0.0f, 1.0f, engine::platform::Color::linear(0.38f, 0.2755f, 0.22325f)},
        // A row fixed to the world would take none.
        {1.0f, 0.0f, engine::platform::Color::linear(1.0f, 1.0f, 1.0f)},
    };
    for (const Case& k : cases) {
        d.night = k.night;
        const engine::platform::Color c = layer_tint(d, k.factor);
        EXPECT_NEAR(c.r, k.expected.r, 1e-6f);
        EXPECT_NEAR(c.g, k.expected.g, 1e-6f);
        EXPECT_NEAR(c.b, k.expected.b, 1e-6f);
        EXPECT_EQ(c.a, 1.0f);
    }
    // Under a dim blue ambient the rows keep the horizon's own hue on screen: the division
    // by the ambient undoes the overlay's multiplication.
    d.night = 0.0f;
    d.ambient = {0.2f, 0.2f, 0.8f};
    const engine::platform::Color dim = layer_tint(d, 0.0f);
    EXPECT_NEAR(dim.b, 0.45f + 0.55f * (0.125f / 0.8f) / (0.5f / 0.2f), 1e-6f);

    d.night = 1.0f;
    const engine::platform::Color cloud = cloud_tint(d);
    EXPECT_NEAR(cloud.r, 0.45f, 1e-6f);
    EXPECT_NEAR(cloud.g, 0.775f * 0.45f, 1e-6f);
    EXPECT_NEAR(cloud.b, 0.6625f * 0.45f, 1e-6f);
    EXPECT_NEAR(cloud.a, 0.55f, 1e-6f);
}

}  // namespace
}  // namespace korvalde::view::sky
