// Real, virtual and fixed time driven by a manual clock.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/app.hpp"

namespace {

using engine::App;
using engine::World;

// An app on a manual clock that counts fixed steps.
struct Clocked {
    App app;
    // The clock source holds the address of this field and the counting system holds this, so a
    // Clocked must stay where it was built; a copy or move would leave both pointing at the old
    // object.
    double now = 0.0;
    int steps = 0;

    explicit Clocked(float timestep) {
        app.world().insert_resource(engine::ClockSource::manual(&now));
        app.world().resource_mut<engine::FixedTime>().timestep = timestep;
        app.add_systems(engine::FixedUpdate, engine::system("count", [this](World&) { ++steps; }));
        app.update();  // the first frame has no delta
    }
    // Moves the clock on by the given seconds, runs one update and returns the fixed steps of that
    // update alone, not the running total.
    int frame(double seconds) {
        const int before = steps;
        now += seconds;
        app.update();
        return steps - before;
    }
    engine::VirtualTime& virt() { return app.world().resource_mut<engine::VirtualTime>(); }
};

constexpr float SIM_STEP = 1.0f / 30.0f;

struct StepCase {
    const char* name;
    double real_delta;
    float speed;
    bool paused;
    int want_steps;
};

// Steps are the virtual time divided by 1/30 s, rounded down: 0.07 s is 2.1 steps, so 2, and at
// double speed 4.2, so 4. The deltas stay clear of whole multiples, where float rounding would
// decide. Seven steps for a one-second frame put the cap between 7/30 and 8/30 s.
const StepCase STEP_CASES[] = {
    {"less than a step", 0.02, 1.0f, false, 0},
    {"one step", 0.04, 1.0f, false, 1},
    {"two steps", 0.07, 1.0f, false, 2},
    {"four steps", 0.14, 1.0f, false, 4},
    {"double speed doubles the steps", 0.07, 2.0f, false, 4},
    {"paused runs none", 0.2, 1.0f, true, 0},
    {"a long frame is capped at max_delta", 1.0, 1.0f, false, 7},
    {"a NaN speed stands still", 0.1, std::numeric_limits<float>::quiet_NaN(), false, 0},
    {"an infinite speed stands still", 0.1, std::numeric_limits<float>::infinity(), false, 0},
};

TEST(FixedStep, StepsPerFrameFollowVirtualTime) {
    for (const StepCase& c : STEP_CASES) {
        // A new app per case, so that time left over from one case cannot add a step to the next.
        Clocked t(SIM_STEP);
        t.virt().relative_speed = c.speed;
        t.virt().paused = c.paused;
        EXPECT_EQ(t.frame(c.real_delta), c.want_steps) << c.name;
    }
}

TEST(FixedStep, TicksPerRealSecondFollowTheSpeed) {
    const struct {
        float speed;
        int want;
    } cases[] = {{1.0f, 30}, {2.0f, 60}, {4.0f, 120}};
    for (const auto& c : cases) {
        Clocked t(SIM_STEP);
        t.virt().relative_speed = c.speed;
        // A quarter-frame lead keeps the count off the exact step boundary, where the
        // float timestep (a hair above 1/30) would decide it.
        t.frame(1.0 / 240.0);
        // Read after the lead frame, so the count covers just the 60 frames that follow.
        const int before = t.steps;
        // Sixty frames of 1/60 s make one real second. At speed 4 each frame brings 1/15 s of
        // virtual time, about two steps, which gives the 120.
        for (int i = 0; i < 60; ++i) t.frame(1.0 / 60.0);
        EXPECT_EQ(t.steps - before, c.want) << "speed " << c.speed;
    }
}

TEST(Time, RealVirtualAndOverstep) {
    // The step and the deltas in this test are sums of powers of two, exact in binary, so the
    // results can be compared with plain equality.
    Clocked t(0.25f);
    const World& w = t.app.world();
    EXPECT_EQ(w.resource<engine::RealTime>().delta, 0.0f);
    t.virt().relative_speed = 2.0f;
    // 0.0625 s at double speed is 0.125 s of virtual time: half of the 0.25 step, so no step runs
    // and the overstep is 0.5.
    EXPECT_EQ(t.frame(0.0625), 0);
    EXPECT_EQ(w.resource<engine::RealTime>().delta, 0.0625f);
    EXPECT_EQ(w.resource<engine::VirtualTime>().delta, 0.125f);
    EXPECT_EQ(w.resource<engine::FixedTime>().overstep_fraction(), 0.5f);
    EXPECT_EQ(t.frame(0.125), 1);  // 0.125 + 0.25 virtual: one step, 0.125 left
    EXPECT_EQ(w.resource<engine::FixedTime>().overstep_fraction(), 0.5f);
    t.virt().paused = true;
    EXPECT_EQ(t.frame(0.5), 0);
    EXPECT_EQ(w.resource<engine::VirtualTime>().delta, 0.0f);
    // Real time goes on during the pause: 0.0625 + 0.125 + 0.5 = 0.6875. Virtual time stops at
    // 0.125 + 0.25 = 0.375.
    EXPECT_EQ(w.resource<engine::RealTime>().elapsed, 0.6875);
    EXPECT_EQ(w.resource<engine::RealTime>().elapsed_f32(), 0.6875f);
    EXPECT_EQ(w.resource<engine::VirtualTime>().elapsed, 0.375);
}

TEST(Time, AClockGoingBackwardsGivesNoNegativeDelta) {
    Clocked t(0.25f);
    t.frame(1.0);
    // The clock now reads 0.5 after 1.0, so a plain difference would be -0.5.
    t.now -= 0.5;
    t.app.update();
    EXPECT_EQ(t.app.world().resource<engine::RealTime>().delta, 0.0f);
    EXPECT_EQ(t.app.world().resource<engine::VirtualTime>().delta, 0.0f);
}

// A timestep too small to ever spend the frame's time stops instead of hanging.
TEST(FixedStepDeath, AStepThatCannotSpendTheTimeStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Clocked t(1e-30f);
            t.frame(0.1);
        },
        "fatal: the fixed timestep is too small");
}

}  // namespace
