/*
 * Checks how the scenery picks its animation frames: heaps by stock, the wheel by who is climbing,
 * plants by time and phase. The rules are first tested as plain functions, on tables or a sweep of
 * times. Then a whole scene is run, where a test changes a resource or entity, steps a frame and
 * reads the sprite's rectangle. Frames lie side by side in one image, so frame k starts at k times
 * the frame width.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/korvalde/view/scenery/animation.hpp"
#include "game/korvalde/view/scenery/fixed_scenery.hpp"
#include "game/korvalde/view/scenery/vegetation.hpp"
#include "game/tests/view/view_fixture.hpp"

namespace {

using korvalde::view::scenery::Heap;
using korvalde::view::scenery::heap_stage;
using korvalde::view::scenery::Sways;
using korvalde::view::scenery::sway_frame;
using korvalde::view::scenery::Wheel;
using korvalde::view::scenery::wheel_drive;
using mine_sim::miner::Body;
using mine_sim::miner::Phase;

// The stocks come in pairs on both sides of a step, such as 10 and 11 or 1023 and 1024, so a
// threshold off by one fails. The last, near the top of 32 bits, must stay at stage 7.
TEST(Heaps, StageThresholds) {
    struct {
        std::uint32_t stock, stage;
    } cases[] = {{0, 0},   {1, 1},   {10, 1},  {11, 2},  {25, 2},   {26, 3},   {63, 3},        {64, 4},
                 {161, 4}, {162, 5}, {406, 5}, {407, 6}, {1023, 6}, {1024, 7}, {4000000000u, 7}};
    for (const auto& c : cases) EXPECT_EQ(heap_stage(c.stock), c.stage) << c.stock;
}

TEST(Heaps, EachHeapShowsItsItemsStock) {
    view_test::SceneWorld scene;
    auto& stock = scene.world().resource_mut<mine_sim::Store>().stock;
    // Drops the stock a new world starts with, so that heaps of the other items are expected at
    // stage 0.
    stock = {};
    stock[mine_sim::Item::Stone] = 11;
    stock[mine_sim::Item::Coal] = 1024;
    scene.frame();
    for (auto [e, heap, sprite] : scene.world().query<const Heap, const view_test::Sprite>()) {
        const float stage = heap.item == mine_sim::Item::Stone ? 2.0f : heap.item == mine_sim::Item::Coal ? 7.0f : 0.0f;
        // Heap frames are 44 wide: 11 stone is stage 2, so x runs from 88 to 132, and 1024 coal is
        // stage 7, from 308 to 352.
        EXPECT_EQ(sprite.rect, (engine::Rect{{44.0f * stage, 0.0f}, {44.0f * stage + 44.0f, 52.0f}}))
            << mine_sim::item_name(heap.item);
    }
}

// A body with just the fields the wheel looks at. An x of 1.0 is on the climbing line.
Body climber(float x, Phase phase, bool climbing = true) {
    Body b;
    b.x = x;
    b.phase = phase;
    b.climbing = climbing;
    return b;
}

// A climber in ToStore pulls towards 1 and one in any other phase towards -1, so one of each gives
// 0. Bodies off the line or not climbing have no say.
TEST(Wheel, ClimbersHeadingForTheStoreAgainstTheOthers) {
    const Phase to_store{Phase::ToStore{}};
    const Phase to_site{Phase::ToSite{}};
    const Phase idle{Phase::Idle{}};
    struct {
        std::vector<Body> bodies;
        float drive;
    } cases[] = {
        {{}, 0.0f},
        {{climber(1.0f, to_store), climber(1.0f, to_site)}, 0.0f},  // they cancel
        {{climber(1.0f, to_site)}, -1.0f},                           // any phase but ToStore
        {{climber(1.0f, idle)}, -1.0f},
        {{climber(1.0f, to_store)}, 1.0f},
        {{climber(1.0f, to_store), climber(1.0f, to_store), climber(1.0f, to_site)}, 1.0f},  // clamped
        {{climber(1.01f, to_site)}, 0.0f},                           // off the climbing line
        {{climber(1.0f, to_site, false)}, 0.0f},                     // not climbing
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::vector<const Body*> bodies;
        // Bound by reference because its address is kept. A copy would be gone after the loop step
        // and leave the pointer dangling.
        for (const Body& b : cases[i].bodies) bodies.push_back(&b);
        EXPECT_EQ(wheel_drive(bodies), cases[i].drive) << i;
    }
}

TEST(Wheel, TurnsWhileOneClimberRidesAndStopsWhenPaused) {
    view_test::SceneWorld scene;
    scene.frame();
    const engine::Entity wheel = scene.with<Wheel>().at(0);
    EXPECT_EQ(scene.sprite(wheel).rect, (engine::Rect{{0.0f, 0.0f}, {40.0f, 40.0f}}));
    scene.world().spawn_with(climber(1.0f, Phase{Phase::ToSite{}}));
    // A drive of -1 at 7 frames a second for 0.1 s turns 0 into -0.7, which wraps to 7.3. Frame 7
    // of 40 pixels starts at 280.
    scene.frame(0.1);  // 0.7 frames backwards: frame 7
    EXPECT_EQ(scene.sprite(wheel).rect, (engine::Rect{{280.0f, 0.0f}, {320.0f, 40.0f}}));
    scene.world().resource_mut<engine::VirtualTime>().paused = true;
    // Unpaused, 0.25 s would turn the wheel by 1.75 frames, from 7.3 to 5.55, and the picture
    // would change.
    scene.frame(0.25);
    EXPECT_EQ(scene.sprite(wheel).rect, (engine::Rect{{280.0f, 0.0f}, {320.0f, 40.0f}}));
    // Turning forward by 7 frames a second wraps past frame 7 to 0.
    EXPECT_NEAR(korvalde::view::scenery::turn_wheel(7.5f, 1.0f, 0.1f), 0.2f, 1e-5f);
    // A tiny step back from 0 wraps to just under 8, which a float rounds to 8.0 itself. That
    // would be a ninth frame, so the result must stay below 8.
    EXPECT_GE(korvalde::view::scenery::turn_wheel(0.0f, -1.0f, 1e-9f), 0.0f);
    EXPECT_LT(korvalde::view::scenery::turn_wheel(0.0f, -1.0f, 1e-9f), 8.0f);
}

TEST(Sway, FramesStayWithinOneBackAndTwoForward) {
    // Sweeps two minutes in steps of 0.05 s with zero, positive and negative phases, since a
    // negative sum must not produce a frame below 1.
    for (float t = 0.0f; t < 120.0f; t += 0.05f)
        for (const float p : {0.0f, 3.3f, -7.0f}) {
            const std::int32_t k = sway_frame(t, p);
            ASSERT_GE(k, 1) << t;
            ASSERT_LE(k, 4) << t;
        }
}

TEST(Sway, OnlyPlantsShownAndInViewSway) {
    view_test::SceneWorld scene;
    scene.view(view_test::view_at(32.0f * 40.0f, 0.0f));  // x 560 .. 2000
    scene.frame();
    // Plants well inside the view; the groups built around it reach further.
    std::vector<engine::Entity> plants;
    for (const engine::Entity e : scene.with<Sways>())
        if (scene.at(e).x > 700.0f && scene.at(e).x < 1860.0f) plants.push_back(e);
    // Two plants are taken for the hidden and the outside case, so at least nine are left to
    // compare.
    ASSERT_GT(plants.size(), 10u);
    const engine::Entity hidden = plants[0];
    const engine::Entity outside = plants[1];
    scene.world().insert(hidden, engine::platform::Visibility::Hidden);
    // Copies of the rectangles, since a reference would change along with the sprite and the
    // comparison would prove nothing.
    const engine::Rect hidden_rect = *scene.sprite(hidden).rect;
    const engine::Rect outside_rect = *scene.sprite(outside).rect;
    // Moved out of the view (the engine keeps no visibility of its own).
    scene.world().get_mut<view_test::Transform>(outside)->translation.x = 1e6f;
    // 20 s in all, time enough for a plant that was wrongly animated to leave its old frame.
    for (int i = 0; i < 100; ++i) scene.frame(0.2);
    EXPECT_EQ(*scene.sprite(outside).rect, outside_rect);
    EXPECT_EQ(*scene.sprite(hidden).rect, hidden_rect);
    // The others lean as the time and their phase say, and not all alike.
    const auto t = static_cast<float>(scene.world().resource<engine::VirtualTime>().elapsed);
    std::set<std::int32_t> frames;
    // Starts at 2 to skip the hidden plant and the one moved away, whose frames stand still.
    for (std::size_t i = 2; i < plants.size(); ++i) {
        const auto& s = *scene.world().get<Sways>(plants[i]);
        const std::int32_t k = sway_frame(t, s.phase);
        frames.insert(k);
        const auto kf = static_cast<float>(k);
        EXPECT_EQ(scene.sprite(plants[i]).rect,
                  (engine::Rect{{kf * s.frame_width, 0.0f}, {(kf + 1.0f) * s.frame_width, s.frame_height}}));
    }
    EXPECT_GT(frames.size(), 1u);
}

}  // namespace
