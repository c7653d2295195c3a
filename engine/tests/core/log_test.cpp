// The log resource keeps levelled lines with their target, bounded.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"

namespace {

// Feeds lines to a Log and checks three effects: the stored level with its "target: text" string,
// the loss of the oldest lines past capacity, and the line on stderr. The tests that look at
// stored lines switch print off first; the last leaves it at its default, because it captures the
// printed output.
TEST(Log, KeepsTargetAndTextPerLevel) {
    engine::Log log;
    log.print = false;
    log.error("korvalde::save", "saving failed: disk full");
    log.info("korvalde::cli", "simulated 300 ticks");
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].first, engine::Level::Error);
    EXPECT_EQ(log.lines[0].second, "korvalde::save: saving failed: disk full");
    EXPECT_TRUE(log.contains(engine::Level::Info, "simulated "));
    EXPECT_FALSE(log.contains(engine::Level::Warn, "simulated "));
    EXPECT_EQ(engine::level_text(engine::Level::Warn), "WARN");
}

TEST(Log, DropsTheOldestBeyondCapacity) {
    engine::Log log;
    log.print = false;
    log.capacity = 3;
    for (int i = 0; i < 5; ++i) log.debug("t", std::to_string(i));
    ASSERT_EQ(log.lines.size(), 3u);
    // Five lines into room for three: "t: 0" and "t: 1" fell off the front.
    EXPECT_EQ(log.lines.front().second, "t: 2");
    EXPECT_EQ(log.lines.back().second, "t: 4");
}

TEST(Log, PrintsLevelTargetAndText) {
    engine::Log log;
    testing::internal::CaptureStderr();
    log.warn("korvalde::save", "settings not saved: x");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "WARN korvalde::save: settings not saved: x\n");
}

}  // namespace
