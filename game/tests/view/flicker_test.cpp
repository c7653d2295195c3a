// The flicker every flame shares, and the halo sprites' alpha that follows it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/sprite.hpp"
#include "engine/platform/transform.hpp"
#include "game/korvalde/view/light/flicker.hpp"
#include "game/korvalde/view/light/lantern.hpp"
#include "game/korvalde/view/scenery/glow_art.hpp"
#include "game/tests/view/sky_light_world.hpp"

namespace korvalde::view::light {
namespace {

namespace platform = engine::platform;

// Samples x from -5000 to about 9619 and time from 0 to about 346 s, moving both at once.
TEST(Flicker, StaysBetween087And101) {
    // Both start on the far side of the range, so the first sample replaces them.
    float lo = 2.0f, hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float f = flicker(static_cast<float>(i) * 0.731f - 5000.0f, static_cast<float>(i) * 0.0173f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    EXPECT_GE(lo, 0.87f - 1e-6f);
    EXPECT_LE(hi, 1.01f + 1e-6f);
    EXPECT_LT(lo, 0.88f);  // and uses most of the range
    EXPECT_GT(hi, 1.0f);
}

// The tests spawn halos, set the clock and daylight, then call flicker_lanterns by hand. The alpha
// follows a new time or daylight only through that call, so it is repeated before the next
// reading.
class HaloWorld : public ::testing::Test, public view_test::ViewWorld {
protected:
    engine::Entity halo(Halo h, float x, float y) {
        platform::Sprite sprite;
        sprite.image = world().resource<scenery::GlowArt>().glow;
        sprite.color = platform::Color::srgb(1.0f, 0.72f, 0.34f);
        return world().spawn_with(h, sprite, platform::Transform::from_xyz(x, y, 60.0f));
    }
    float alpha(engine::Entity e) { return world().get<platform::Sprite>(e)->color.a; }
};

TEST_F(HaloWorld, NightOnlyHalosShowOnlyAtNight) {
    const engine::Entity post = halo({0.8f, true}, 300.0f, 40.0f);
    real_time(0.016f, 12.0);
    flicker_lanterns(world());
    EXPECT_EQ(alpha(post), 0.0f);  // noon
    // The clock stays at 12 s, so daylight alone turns the alpha from 0 to the full 0.8 times the
    // flicker.
    daylight(view_test::midnight());
    flicker_lanterns(world());
    EXPECT_EQ(alpha(post), 0.8f * flicker(300.0f, 12.0f));
    // The spawner's colour stays.
    EXPECT_EQ(world().get<platform::Sprite>(post)->color.with_alpha(1.0f), platform::Color::srgb(1.0f, 0.72f, 0.34f));
}

TEST_F(HaloWorld, AlwaysOnHalosBreatheWithinTheirBoundsAtEveryHour) {
    const engine::Entity lamp = halo({0.42f, false}, -77.0f, -300.0f);
    for (const Daylight& d : {view_test::noon(), view_test::midnight()}) {
        daylight(d);
        for (int i = 0; i < 200; ++i) {
            real_time(0.016f, 0.016 * i);
            flicker_lanterns(world());
            // The flicker's range scaled by the halo's 0.42 is about 0.365 to 0.424. Noon and
            // midnight share these bounds because this halo is not night-only.
            EXPECT_GE(alpha(lamp), 0.42f * 0.87f - 1e-6f);
            EXPECT_LE(alpha(lamp), 0.42f * 1.01f + 1e-6f);
        }
    }
}

TEST_F(HaloWorld, PhaseFollowsTheWorldXOnlyAndRealTime) {
    // A strength of 1 makes the alpha equal to the flicker itself, which the last check compares
    // directly.
    const engine::Entity a = halo({1.0f, false}, 100.0f, 0.0f);
    const engine::Entity above = halo({1.0f, false}, 100.0f, 500.0f);
    const engine::Entity aside = halo({1.0f, false}, 103.0f, 0.0f);
    // A halo carried by a parent flickers at its world x.
    const engine::Entity parent = world().spawn_with(platform::Transform::from_xyz(90.0f, 0.0f, 0.0f));
    // Local x 10 plus the parent's 90 gives 100, the same as a; a phase taken from the local x
    // would be that of x 10 and break the match below.
    const engine::Entity child = halo({1.0f, false}, 10.0f, 0.0f);
    engine::add_child(world(), parent, child);
    // The game is paused: the halos go on flickering on real time.
    world().resource_mut<engine::VirtualTime>().paused = true;
    real_time(0.016f, 7.0);
    flicker_lanterns(world());
    const float first = alpha(a);
    EXPECT_EQ(alpha(above), first);
    EXPECT_EQ(alpha(child), first);
    EXPECT_NE(alpha(aside), first);
    // Only real time moves on, by a quarter of a second, while game time stays paused.
    real_time(0.016f, 7.25);
    flicker_lanterns(world());
    EXPECT_NE(alpha(a), first);
    EXPECT_EQ(alpha(a), flicker(100.0f, 7.25f));
}

}  // namespace
}  // namespace korvalde::view::light
