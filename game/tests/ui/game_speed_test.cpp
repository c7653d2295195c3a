#include <gtest/gtest.h>

#include "game/korvalde/ui/plugin.hpp"
#include "game/tests/cli/game_fixture.hpp"
#include "sim/mine_sim/clock.hpp"

namespace {

using cli_test::HeadlessGame;
using korvalde::ui::Pace;

std::uint64_t tick(HeadlessGame& game) { return game.world().resource<mine_sim::Clock>().tick; }

TEST(GameSpeed, FixedStepTicksFollowThePace) {
    HeadlessGame game({"--seed", "4"});
    game.frame();
    ASSERT_EQ(tick(game), 0u);
    EXPECT_EQ(game.world().resource<engine::FixedTime>().timestep, static_cast<float>(1.0 / 30.0));
    struct {
        float speed;
        std::uint64_t ticks;  // in 0.2 s of real time, 30 ticks per game second
    } cases[] = {{1.0f, 6}, {2.0f, 12}, {4.0f, 24}, {0.0f, 0}, {1.0f, 6}};
    for (const auto& c : cases) {
        game.world().resource_mut<Pace>().speed = c.speed;
        game.frame(0.0);  // the new speed applies from the next frame
        const std::uint64_t before = tick(game);
        for (int i = 0; i < 4; ++i) game.frame(0.05);
        // Float steps may leave one tick for the next frame.
        EXPECT_NEAR(static_cast<double>(tick(game) - before), static_cast<double>(c.ticks), 1.0) << c.speed;
    }
}

TEST(GameSpeed, PausedClockStandsStillAndKeepsItsSpeed) {
    HeadlessGame game({"--seed", "4"});
    game.frame();
    game.world().resource_mut<Pace>() = Pace{0.0f, 2.0f};
    game.frame(0.0);
    const std::uint64_t before = tick(game);
    for (int i = 0; i < 10; ++i) game.frame(0.1);
    EXPECT_EQ(tick(game), before);
    const auto& time = game.world().resource<engine::VirtualTime>();
    EXPECT_TRUE(time.paused);
    EXPECT_EQ(time.relative_speed, 1.0f);
}

TEST(GameSpeedDeath, SpeedMustBeUsable) {
    // The game runs a worker pool; a forked child could inherit a lock one of them held.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    HeadlessGame game({"--seed", "4"});
    game.frame();
    game.world().resource_mut<Pace>().speed = -1.0f;
    EXPECT_DEATH(game.frame(0.0), "game speed");
}

}  // namespace
