#include "game/korvalde/view/daylight.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/core/world.hpp"
#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/config/sim_config.hpp"

namespace {

using korvalde::view::Daylight;
using korvalde::view::day_phase;
using korvalde::view::daylight_at;

// The sRGB transfer function, written out independently in double precision.
double to_linear(std::uint32_t byte) {
    const double c = byte / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

engine::Vec3 mixed(std::uint32_t a, std::uint32_t b, double t) {
    const auto ch = [&](int shift) {
        return static_cast<float>(to_linear((a >> shift) & 255) * (1.0 - t) + to_linear((b >> shift) & 255) * t);
    };
    return {ch(16), ch(8), ch(0)};
}

void expect_near(engine::Vec3 got, engine::Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 2e-6) << what;
    EXPECT_NEAR(got.y, want.y, 2e-6) << what;
    EXPECT_NEAR(got.z, want.z, 2e-6) << what;
}

TEST(Daylight, NewWorldStartsAThirdOfTheWayIntoTheMorning) {
    const double phase = day_phase(0, 600.0);
    EXPECT_DOUBLE_EQ(phase, 0.34);
    const Daylight d = daylight_at(phase);
    EXPECT_FLOAT_EQ(d.hour, 8.16f);
    // Between rows 3 and 4, a third of the way, blended in linear light.
    const double t = (0.34 - 0.31) / (0.4 - 0.31);
    expect_near(d.zenith, mixed(0x4f7fae, 0x4b8cc0, t), "zenith");
    expect_near(d.horizon, mixed(0xf2cfa0, 0xc6e0df, t), "horizon");
    expect_near(d.ambient, mixed(0xf5ddc4, 0xfffaf0, t), "ambient");
    EXPECT_EQ(d.night, 0.0f);
    // Blending the sRGB bytes instead would give a visibly different red.
    const float srgb_blend = static_cast<float>(to_linear(static_cast<std::uint32_t>(0x4f * (1 - t) + 0x4b * t)));
    EXPECT_GT(std::fabs(d.zenith.x - srgb_blend), 1e-4f);
}

TEST(Daylight, RowBoundariesAndNight) {
    // Tick 15,480 of a 600 s day is phase 0.2, on row 1: its colours whichever way the
    // rounding falls.
    const Daylight at_row_1 = daylight_at(day_phase(15480, 600.0));
    expect_near(at_row_1.zenith, mixed(0x0a1029, 0x0a1029, 0.0), "zenith");
    expect_near(at_row_1.horizon, mixed(0x25345a, 0x25345a, 0.0), "horizon");
    expect_near(at_row_1.ambient, mixed(0x6273a8, 0x6273a8, 0.0), "ambient");
    EXPECT_FLOAT_EQ(at_row_1.night, 1.0f);
    EXPECT_NEAR(at_row_1.hour, 4.8f, 1e-5f);

    // Late night, between the two closing night rows.
    const Daylight late = daylight_at(0.95);
    expect_near(late.zenith, mixed(0x070b1f, 0x070b1f, 0.0), "zenith");
    expect_near(late.horizon, mixed(0x1a2a4d, 0x1a2a4d, 0.0), "horizon");
    expect_near(late.ambient, mixed(0x5a6ca6, 0x5a6ca6, 0.0), "ambient");
    EXPECT_FLOAT_EQ(late.night, 1.0f);

    // Dawn runs from phase 0.2 to 0.31, dusk from 0.72 to 0.89.
    const struct {
        double phase;
        float night;
    } nights[] = {{0.1, 1.0f}, {0.23, 0.675f}, {0.26, 0.35f}, {0.31, 0.0f}, {0.5, 0.0f},
                  {0.72, 0.0f}, {0.77, 0.3f}, {0.83, 0.85f}, {0.89, 1.0f}};
    for (const auto& n : nights) EXPECT_NEAR(daylight_at(n.phase).night, n.night, 1e-5f) << n.phase;
}

TEST(Daylight, DaysOfOtherLengthsAndBrokenInput) {
    // Half a 1200 s day later it is the same hour as half a 600 s day later.
    EXPECT_DOUBLE_EQ(day_phase(18000, 1200.0), day_phase(9000, 600.0));
    EXPECT_NEAR(day_phase(9000, 600.0), 0.84, 1e-12);
    // A day of no length gives no number; the view still gets the first night.
    const Daylight broken = daylight_at(day_phase(5, 0.0));
    EXPECT_EQ(broken.night, 1.0f);
    EXPECT_TRUE(std::isfinite(broken.zenith.x));
}

TEST(Daylight, SystemFollowsTheClock) {
    engine::World world;
    world.insert_resource(Daylight{});
    korvalde::view::update_daylight(world);  // no clock yet: nothing to do
    EXPECT_EQ(world.resource<Daylight>(), Daylight{});
    world.insert_resource(mine_sim::config::SimConfig{});
    world.insert_resource(mine_sim::Clock{15480});
    korvalde::view::update_daylight(world);
    EXPECT_EQ(world.resource<Daylight>(), daylight_at(day_phase(15480, 600.0)));
}

}  // namespace
