// How particles move, fade and end.
#include <gtest/gtest.h>

#include <cmath>

#include "game/korvalde/view/fx/fx_systems.hpp"
#include "game/tests/view/view_world.hpp"

namespace {

namespace fx = korvalde::view::fx;
namespace platform = engine::platform;

// Runs only the ageing system, so the particles in it are those a test spawns.
struct MotionWorld {
    engine::World w;
    MotionWorld() { view_test::add_view_resources(w); }

    engine::Entity spawn(fx::Particle p, engine::Vec2 at = {}, float size = 4.0f) {
        platform::Sprite sprite;
        sprite.custom_size = engine::Vec2{size, size};
        return w.spawn_with(p, sprite, platform::Transform::from_xyz(at.x, at.y, 10.0f));
    }
    // Commands are applied after each frame, so a particle that has ended is really gone when the
    // test asks whether it is alive.
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) {
            view_test::set_delta(w, dt);
            fx::age_particles(w);
            w.apply_commands();
        }
    }
    const fx::Particle& particle(engine::Entity e) const { return *w.get<fx::Particle>(e); }
    engine::Vec3 at(engine::Entity e) const { return w.get<platform::Transform>(e)->translation; }
    float alpha(engine::Entity e) const { return w.get<platform::Sprite>(e)->color.a; }
};

// Sets only life and peak; motion, growth, glow and target stay at their defaults until a test
// sets them.
fx::Particle lasting(float life, float peak = 1.0f) {
    fx::Particle p;
    p.life = life;
    p.peak = peak;
    return p;
}

// The order shows in the numbers: gravity takes 20 to 15, then drag takes it to 15 * exp(-0.1) =
// 13.57, and the move uses that new speed. With drag first it would be 13.10.
TEST(ParticleMotion, GravityThenDragThenMove) {
    MotionWorld m;
    fx::Particle p = lasting(10.0f);
    p.velocity = {10.0f, 20.0f};
    p.gravity = -100.0f;
    p.drag = 2.0f;
    const engine::Entity e = m.spawn(p, {5.0f, 5.0f});
    m.frames(1, 0.05f);
    const float decay = static_cast<float>(std::exp(-0.1));
    const engine::Vec2 v{10.0f * decay, (20.0f - 5.0f) * decay};
    EXPECT_FLOAT_EQ(m.particle(e).velocity.x, v.x);
    EXPECT_FLOAT_EQ(m.particle(e).velocity.y, v.y);
    EXPECT_FLOAT_EQ(m.at(e).x, 5.0f + v.x * 0.05f);
    EXPECT_FLOAT_EQ(m.at(e).y, 5.0f + v.y * 0.05f);
    EXPECT_EQ(m.at(e).z, 10.0f);
    // A frame longer than 0.1 s counts as 0.1 s.
    m.frames(1, 3.0f);
    EXPECT_FLOAT_EQ(m.particle(e).age, 0.15f);
}

TEST(ParticleMotion, AlphaRisesOverATwelfthOfASecondThenFades) {
    MotionWorld m;
    fx::Particle p = lasting(2.0f, 0.5f);
    p.drag = 0.4f;
    const engine::Entity e = m.spawn(p);
    m.frames(1, 1.0f / 24.0f);
    // At 1/24 s the rise is half done, hence the first 0.5; the second is the peak. The fade (1 -
    // age / life)^0.7 already runs during the rise, with 1/24 s of 2 s being 1/48.
    EXPECT_FLOAT_EQ(m.alpha(e), std::pow(1.0f - 1.0f / 48.0f, 0.7f) * 0.5f * 0.5f);
    m.frames(1, 1.0f / 24.0f);
    EXPECT_FLOAT_EQ(m.alpha(e), std::pow(1.0f - 1.0f / 24.0f, 0.7f) * 0.5f);
    // About 0.70 of the life has passed, which leaves 0.30^0.7 = 0.43 of the peak, so less than
    // half.
    m.frames(21, 0.0625f);  // age 1.395
    EXPECT_LT(m.alpha(e), 0.5f * 0.5f);
}

// Drag is what tells the two glowing kinds apart: the pulse is faint at both ends of the life and
// reaches its peak in the middle, while the spark only loses brightness.
TEST(ParticleMotion, GlowWithoutDragPulsesGlowWithDragFades) {
    MotionWorld m;
    fx::Particle firefly = lasting(4.0f, 0.9f);
    firefly.glow = true;
    fx::Particle spark = firefly;
    spark.drag = 0.4f;
    const engine::Entity f = m.spawn(firefly);
    const engine::Entity s = m.spawn(spark);
    m.frames(1, 0.1f);
    EXPECT_LT(m.alpha(f), 0.1f) << "a firefly starts faint";
    EXPECT_GT(m.alpha(s), 0.8f) << "a spark starts bright";
    m.frames(19, 0.1f);  // half its life
    EXPECT_NEAR(m.alpha(f), 0.9f, 1e-5f);
    EXPECT_NEAR(m.alpha(s), 0.9f * std::pow(0.5f, 0.7f), 1e-5f);
    // Stops at 3.9 s of 4 s, because at full age the entity would be removed and there would be no
    // alpha to read.
    m.frames(19, 0.1f);
    EXPECT_LT(m.alpha(f), 0.1f);
}

TEST(ParticleMotion, EndsWhenItsAgeReachesItsLife) {
    MotionWorld m;
    const engine::Entity e = m.spawn(lasting(0.25f));
    // 0.2 s is still short of 0.25 s; the third frame takes the age to 0.3 s.
    m.frames(2, 0.1f);
    EXPECT_TRUE(m.w.alive(e));
    m.frames(1, 0.1f);
    EXPECT_FALSE(m.w.alive(e));
}

TEST(ParticleMotion, PausedNothingMovesAgesOrFades) {
    MotionWorld m;
    fx::Particle p = lasting(3.0f);
    p.velocity = {50.0f, 0.0f};
    p.growth = 9.0f;
    const engine::Entity e = m.spawn(p);
    // Running first gives the particle an age, a moved position and a grown size, so the
    // comparison below is not just against starting values.
    m.frames(3, 0.05f);
    const fx::Particle before = m.particle(e);
    const auto at = m.at(e);
    const float alpha = m.alpha(e);
    const auto size = m.w.get<platform::Sprite>(e)->custom_size;
    m.frames(10, 0.0f);
    EXPECT_EQ(m.particle(e), before);
    EXPECT_EQ(m.at(e), at);
    EXPECT_EQ(m.alpha(e), alpha);
    EXPECT_EQ(m.w.get<platform::Sprite>(e)->custom_size, size);
}

TEST(ParticleMotion, PuffsGrowOnBothSides) {
    MotionWorld m;
    fx::Particle p = lasting(3.0f);
    p.growth = 8.0f;
    const engine::Entity e = m.spawn(p, {}, 7.0f);
    m.frames(4, 0.05f);
    // Growth is in px per second: 8 * 0.2 s adds 1.6 to 7. Both axes must grow alike or the puff
    // would stretch.
    EXPECT_FLOAT_EQ(m.w.get<platform::Sprite>(e)->custom_size->x, 7.0f + 8.0f * 0.2f);
    EXPECT_FLOAT_EQ(m.w.get<platform::Sprite>(e)->custom_size->y, 7.0f + 8.0f * 0.2f);
}

TEST(ParticleMotion, BitsHomeOnTheirMinerLateInLifeAndFlyOnWhenItIsGone) {
    MotionWorld m;
    const engine::Entity miner = m.w.spawn_with(platform::Transform::from_xyz(100.0f, -40.0f, 5.0f));
    fx::Particle bit = lasting(1.0f);
    bit.velocity = {0.0f, 30.0f};
    bit.gravity = -260.0f;
    bit.drag = 0.4f;
    bit.target = miner;
    // The same particle without a target shows the plain motion, so any difference between the two
    // comes from the pull.
    fx::Particle free = bit;
    free.target.reset();
    const engine::Entity homing = m.spawn(bit);
    const engine::Entity falling = m.spawn(free);
    m.frames(3, 0.1f);  // t 0.3: not yet
    EXPECT_EQ(m.at(homing), m.at(falling));
    m.frames(1, 0.1f);  // t 0.4: w = (0.05 / 0.65)^2 * 3
    const float u = (0.4f - 0.35f) / 0.65f;
    // The pull is u squared * dt * 30, here about 0.0178. The bit has no sideways speed and starts
    // at x 0, so its x is exactly that share of the 100 px.
    const float w = u * u * 0.1f * 30.0f;
    EXPECT_NEAR(m.at(homing).x, w * 100.0f, 1e-3f);
    // At t 0.9 the share works out as 0.716 * 3 = 2.1 and is held at 1, otherwise the bit would
    // shoot past its target.
    m.frames(5, 0.1f);  // t 0.9: w reaches 1, onto the target, then the frame's own motion
    const float fall = m.particle(homing).velocity.y * 0.1f;
    EXPECT_FLOAT_EQ(m.at(homing).x, 100.0f);
    EXPECT_FLOAT_EQ(m.at(homing).y, -40.0f + 24.0f + fall) << "aimed 24 px above the target's feet";

    // Gone: the bit flies on under its own velocity and gravity, like one without a target.
    fx::Particle late = bit;
    // Starting at 0.5 puts it past the 0.35 where the pull begins, so a living target would act
    // from the first frame. After three frames it is at 0.8 and has not ended.
    late.age = 0.5f;
    fx::Particle late_free = late;
    late_free.target.reset();
    const engine::Entity orphan = m.spawn(late, {10.0f, 10.0f});
    const engine::Entity plain = m.spawn(late_free, {10.0f, 10.0f});
    m.w.despawn(miner);
    m.frames(3, 0.1f);
    EXPECT_TRUE(m.w.alive(orphan));
    EXPECT_EQ(m.at(orphan), m.at(plain));
    // Without this, two bits that had both stopped moving would pass the comparison above.
    EXPECT_NE(m.at(orphan), (engine::Vec3{10.0f, 10.0f, 10.0f}));
}

}  // namespace
