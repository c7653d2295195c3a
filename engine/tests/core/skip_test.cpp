// Systems that skip their work report the reason once, not every frame.
#include <gtest/gtest.h>

#include "engine/core/skip.hpp"

namespace engine {
namespace {

// Calls single_or_skip and resource_or_skip on worlds with no match, one match or two, and counts
// the Error lines in the Log resource to show that a repeated skip is not reported again. The Log
// must be inserted before errors() is called, because reading a missing resource is fatal.
struct Marker {};
struct Missing {};

std::size_t errors(const World& world) {
    std::size_t n = 0;
    for (const auto& [level, line] : world.resource<Log>().lines) n += level == Level::Error ? 1 : 0;
    return n;
}

TEST(Skip, SingleEntityOrTheQueryErrorOnce) {
    World world;
    // No lines yet, room for 64, printing off.
    world.insert_resource(Log{{}, 64, false});
    EXPECT_FALSE(single_or_skip<Marker>(world, "sys"));
    EXPECT_FALSE(single_or_skip<Marker>(world, "sys"));
    EXPECT_EQ(errors(world), 1u);
    EXPECT_TRUE(world.resource<Log>().contains(Level::Error, "sys: skipped: No matching entities with engine::"));

    const Entity e = world.spawn_with(Marker{});
    EXPECT_EQ(single_or_skip<Marker>(world, "sys"), e);
    world.spawn_with(Marker{});
    // A second Marker makes the query ambiguous. That is a new reason for "sys", so it is logged
    // although "sys" has already reported an empty query.
    EXPECT_FALSE(single_or_skip<Marker>(world, "sys"));
    EXPECT_FALSE(single_or_skip<Marker>(world, "other"));
    EXPECT_TRUE(world.resource<Log>().contains(Level::Error, "sys: skipped: Multiple matching entities with"));
    // The three are "sys" with no match, "sys" with several and "other" with several; the repeated
    // first call added nothing.
    EXPECT_EQ(errors(world), 3u);  // one more per system and reason
}

TEST(Skip, MissingResource) {
    World world;
    world.insert_resource(Log{{}, 64, false});
    EXPECT_EQ(resource_or_skip<Missing>(world, "sys"), nullptr);
    EXPECT_TRUE(world.resource<Log>().contains(Level::Error, "skipped: missing resource engine::"));
    world.insert_resource(Missing{});
    EXPECT_NE(resource_or_skip<Missing>(world, "sys"), nullptr);
}

}  // namespace
}  // namespace engine
