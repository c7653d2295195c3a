// The ambient emitters: when they fire, where, and what they leave alone.
#include <gtest/gtest.h>

#include "game/korvalde/view/fx/fx_systems.hpp"
#include "game/korvalde/view/works/anchor.hpp"
#include "game/tests/view/view_world.hpp"
#include "sim/mine_sim/miner/miner.hpp"
#include "sim/mine_sim/world/surface.hpp"

namespace {

namespace fx = korvalde::view::fx;
using fx::dice_value;

// Keeps the timers between calls of frames(), so a test can build up time in several steps and see
// when an emitter fires.
struct EmitterWorld {
    engine::World w;
    fx::EmitterTimers timers;

    // By default the view sees neither the chimney nor the surface's night.
    explicit EmitterWorld(engine::Rect view = {{-2000.0f, -900.0f}, {-1000.0f, -100.0f}}) {
        view_test::add_view_resources(w, view);
    }
    // Frames of `dt`; the particles they made.
    std::vector<view_test::Spawned> frames(int n, float dt = 0.1f) {
        const std::size_t before = w.count<fx::Particle>();
        for (int i = 0; i < n; ++i) {
            view_test::set_delta(w, dt);
            fx::emit_particles(w, timers);
            w.apply_commands();
        }
        auto all = view_test::particles(w);
        all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(before));
        return all;
    }
    // The nth roll in a fresh world is dice_value(n), so this count tells which values an emitter
    // used. Adding or reordering rolls in an emitter changes the values expected here.
    std::uint32_t rolls() const { return w.resource<fx::Dice>().rolls; }
    void miner_at(float x, float y) {
        mine_sim::miner::Body body;
        body.x = x;
        body.y = y;
        w.spawn_with(mine_sim::miner::Miner{}, body);
    }
};

TEST(Emitters, ChimneySmokeFiresOncePastItsPeriod) {
    EmitterWorld e({{0.0f, 0.0f}, {200.0f, 100.0f}});  // the chimney top is 96 px beyond the corner
    EXPECT_TRUE(e.frames(2).empty());
    const auto made = e.frames(1);  // 0.3 s > 0.26 s
    ASSERT_EQ(made.size(), 1u);
    // The three rolls are used in order for the sideways speed, the upward speed and the life: 7
    // to 13 px/s, 20 to 27 px/s and 4 to 6 s.
    EXPECT_EQ(e.rolls(), 3u);
    const auto& smoke = made[0];
    EXPECT_EQ(smoke.transform.translation, (engine::Vec3{296.0f, 124.0f, 9.0f}));
    EXPECT_EQ(smoke.particle.velocity, (engine::Vec2{6.0f * dice_value(1) + 7.0f, 7.0f * dice_value(2) + 20.0f}));
    EXPECT_EQ(smoke.particle.life, 2.0f * dice_value(3) + 4.0f);
    EXPECT_EQ(smoke.sprite.image, e.w.resource<korvalde::view::scenery::GlowArt>().puff);
    EXPECT_EQ(smoke.sprite.custom_size, (engine::Vec2{7.0f, 7.0f}));
    EXPECT_EQ(smoke.sprite.color, engine::platform::Color::srgb(0.6f, 0.6f, 0.64f));
    // The timer starts again from 0, not from the 0.04 s left over.
    EXPECT_TRUE(e.frames(2).empty());
    EXPECT_EQ(e.frames(1).size(), 1u);
}

// The limit is inclusive: 700 particles still allow emission and 701 stop it. Had the timer run
// during the five blocked frames, it would be at 0.5 s and fire at once when the count drops.
TEST(Emitters, NothingAboveTheCapAndTheTimersWait) {
    EmitterWorld e({{0.0f, 0.0f}, {200.0f, 100.0f}});
    view_test::fill_particles(e.w, 701);
    EXPECT_TRUE(e.frames(5).empty());
    EXPECT_EQ(e.rolls(), 0u);
    e.w.despawn(view_test::particles(e.w).front().entity);  // 700 left
    EXPECT_TRUE(e.frames(2).empty()) << "the chimney's timer stood still above the cap";
    EXPECT_EQ(e.frames(1).size(), 1u);
}

TEST(Emitters, PausedNothingFiresAndTheTimersWait) {
    EmitterWorld e({{0.0f, 0.0f}, {200.0f, 100.0f}});
    EXPECT_TRUE(e.frames(2).empty());
    // A delta of 0 neither advances nor clears the timer: the 0.2 s from before remain, and the
    // next 0.1 s takes it past 0.26 s.
    EXPECT_TRUE(e.frames(20, 0.0f).empty());
    EXPECT_EQ(e.frames(1).size(), 1u);
    // A long frame counts as 0.1 s.
    EXPECT_TRUE(e.frames(2, 5.0f).empty());
}

TEST(Emitters, FirefliesFlyOverTheGroundBelowThem) {
    // The highest ground of the hills beyond the flat middle.
    const auto terrain = mine_sim::world::new_terrain(7);
    // Rows count downwards, so the highest hill has the smallest, negative height. The sign is
    // turned round below to get pixels above row 0.
    float x = 0.0f, height = 0.0f;
    for (int c = 44; c < 400; ++c) {
        const float h = mine_sim::world::surface_height(terrain, static_cast<float>(c));
        if (h < height) {
            height = h;
            x = 32.0f * static_cast<float>(c);
        }
    }
    const float ground = -32.0f * height;
    // A firefly starts 9 to 71 px above its ground. With a hill higher than 71 px, one placed from
    // row 0 would be inside the hill, so the test can tell the two apart.
    ASSERT_GT(ground, 71.0f) << "a hill above the old band";

    // The first roll goes to x, and a view without width makes its result x whatever the roll
    // gives.
    EmitterWorld e({{x, -100.0f}, {x, 400.0f}});  // no width: every firefly at x
    e.w.resource_mut<korvalde::view::Daylight>().night = 1.0f;
    EXPECT_TRUE(e.frames(3).empty());
    const auto made = e.frames(1);  // 0.4 s > 0.35 s
    ASSERT_EQ(made.size(), 1u);
    // After x come the height, the two speeds and the life, each with one roll.
    EXPECT_EQ(e.rolls(), 5u);
    const auto& fly = made[0];
    EXPECT_EQ(fly.transform.translation.x, x);
    EXPECT_EQ(fly.transform.translation.y, ground + (62.0f * dice_value(2) + 8.0f + 1.0f));
    EXPECT_EQ(fly.transform.translation.z, 60.0f);
    EXPECT_TRUE(fly.particle.glow);
    EXPECT_EQ(fly.particle.velocity, (engine::Vec2{18.0f * dice_value(3) - 9.0f, 9.0f * dice_value(4) - 3.0f}));
    EXPECT_EQ(fly.particle.life, 3.0f * dice_value(5) + 3.0f);
}

// A night of 0.5 is still too light, and a view whose top is at 0 or below shows no sky. The eight
// frames pass the 0.35 s period twice, and no dice may be used in that time.
TEST(Emitters, NoFirefliesByDayOrUnderground) {
    struct Case {
        float night;
        float top;
    } cases[] = {{0.5f, 300.0f}, {0.0f, 300.0f}, {1.0f, 0.0f}, {1.0f, -50.0f}};
    for (const auto& c : cases) {
        EmitterWorld e({{-3000.0f, -600.0f}, {-2000.0f, c.top}});
        e.w.resource_mut<korvalde::view::Daylight>().night = c.night;
        EXPECT_TRUE(e.frames(8).empty()) << c.night << " " << c.top;
        EXPECT_EQ(e.rolls(), 0u) << c.night << " " << c.top;
    }
}

TEST(Emitters, DustNearAMinerBelowTheFirstRow) {
    EmitterWorld none;
    none.miner_at(0.0f, 1.0f);  // on row 1 is not below it
    EXPECT_TRUE(none.frames(10).empty());
    EXPECT_EQ(none.rolls(), 0u) << "no roll without a candidate";

    EmitterWorld far;  // the view is far to the left of the miner
    far.miner_at(20.0f, 10.0f);
    // The timer fires on the second frame, since 0.1 s is short of 0.12 s.
    EXPECT_TRUE(far.frames(2).empty());  // 0.2 s > 0.12 s
    EXPECT_EQ(far.rolls(), 3u) << "a mote out of view still drew its first three rolls";

    // The view covers the whole area where the mote can appear: x from -70 to 70 and y from -314
    // to -262 around a miner at -320 px. The result therefore does not depend on the rolls.
    EmitterWorld near({{-200.0f, -600.0f}, {200.0f, -100.0f}});
    near.miner_at(0.0f, 10.0f);
    const auto made = near.frames(2);
    ASSERT_EQ(made.size(), 1u);
    // Two more rolls follow once the mote is found to be in view. The life is not one of them, as
    // it is fixed at 3 s.
    EXPECT_EQ(near.rolls(), 5u);
    const auto& mote = made[0];
    EXPECT_EQ(mote.transform.translation,
              (engine::Vec3{140.0f * dice_value(2) - 70.0f, 52.0f * dice_value(3) + 6.0f - 320.0f, 10.0f}));
    EXPECT_EQ(mote.particle.life, 3.0f);
    EXPECT_EQ(mote.sprite.custom_size, (engine::Vec2{1.0f, 1.0f}));
}

TEST(Emitters, SmokeFromWorkingSmeltersOnly) {
    EmitterWorld e({{-1000.0f, -200.0f}, {-500.0f, 400.0f}});
    auto& factory = e.w.resource_mut<mine_sim::factory::Factory>();
    using mine_sim::factory::Building;
    using mine_sim::factory::Job;
    using mine_sim::factory::Stage;
    // The job is the same for any kind of building. The sawmill is thus given a smelting job too,
    // and only its kind can keep it from smoking, just as only its stage holds back the unfinished
    // smelter.
    const auto add = [&](std::uint32_t id, mine_sim::data::Kind kind, std::int32_t column, Stage stage, bool job) {
        Building b;
        b.id = id;
        b.kind = kind;
        b.place = mine_sim::factory::Place{mine_sim::factory::Place::Ground{column, 0}};
        b.stage = stage;
        if (job) b.job = mine_sim::factory::JobProgress{Job{Job::Make{mine_sim::data::Process::SmeltIron}}, 0.3f};
        factory.buildings.push_back(b);
    };
    add(1, mine_sim::data::Kind::Smelter, -24, Stage{Stage::Ready{}}, true);
    add(2, mine_sim::data::Kind::Smelter, -30, Stage{Stage::Ready{}}, false);    // idle
    add(3, mine_sim::data::Kind::Smelter, -36, Stage{Stage::Site{0.5f}}, true);  // not finished
    add(4, mine_sim::data::Kind::Sawmill, -42, Stage{Stage::Ready{}}, true);     // no chimney
    const auto made = e.frames(2);                                               // 0.2 s > 0.16 s
    ASSERT_EQ(made.size(), 1u);
    // The chimney's mouth is measured from the building's lower left corner, so the rectangle
    // comes from the same function the view uses instead of fixed pixels.
    const auto rect = korvalde::view::works::building_rect(
        factory.buildings[0], e.w.resource<mine_sim::world::Terrain>(), e.w.resource<mine_sim::mine::Mine>());
    EXPECT_EQ(made[0].transform.translation.xy(), rect.min + (engine::Vec2{70.0f, 182.0f}));
    EXPECT_EQ(made[0].sprite.custom_size, (engine::Vec2{10.0f, 10.0f}));
    // The grey runs from 0.26 to 0.46 with 6 % more blue: a roll of 0.5 would give 0.36 and a blue
    // of 0.3816.
    const float g = 0.2f * dice_value(3) + 0.26f;
    EXPECT_EQ(made[0].sprite.color, engine::platform::Color::srgb(g, g, 1.06f * g));
}

}  // namespace
