// Resources: insert, init, lookup, removal and writing only on a difference.
#include <gtest/gtest.h>

#include "engine/core/world.hpp"

namespace game_side {
struct Store {
    int stock = 0;
    bool operator==(const Store&) const = default;
};
}  // namespace game_side

namespace {

using engine::World;
using game_side::Store;

TEST(Resource, InitKeepsAnInsertedValueAndRemoveDropsIt) {
    World w;
    EXPECT_FALSE(w.has_resource<Store>());
    EXPECT_EQ(w.try_resource<Store>(), nullptr);
    w.insert_resource(Store{7});
    EXPECT_EQ(w.init_resource<Store>().stock, 7);
    w.resource_mut<Store>().stock = 8;
    EXPECT_EQ(w.resource<Store>().stock, 8);
    w.try_resource_mut<Store>()->stock = 9;
    EXPECT_EQ(w.try_resource<Store>()->stock, 9);
    w.remove_resource<Store>();
    EXPECT_FALSE(w.has_resource<Store>());
    EXPECT_EQ(w.try_resource_mut<Store>(), nullptr);
    EXPECT_EQ(w.init_resource<Store>().stock, 0);
}

TEST(ResourceDeath, MissingResourceStopsNamingTheType) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    World w;
    EXPECT_DEATH((void)w.resource<Store>(), "fatal: missing resource game_side::Store");
    EXPECT_DEATH((void)w.resource_mut<Store>(), "fatal: missing resource game_side::Store");
}

TEST(Resource, SetIfNeqWritesOnlyOnADifference) {
    World w;
    EXPECT_TRUE(w.set_if_neq(Store{1}));  // absent: inserted
    // "Changed" is measured by a system: its first run sees everything as changed.
    engine::Schedule s("Test");
    std::vector<bool> seen;
    s.add(engine::system("look", [&](World& world) { seen.push_back(world.resource_changed<Store>()); }));
    s.run(w);  // first run: everything counts as changed
    EXPECT_FALSE(w.set_if_neq(Store{1}));
    s.run(w);
    EXPECT_TRUE(w.set_if_neq(Store{2}));
    s.run(w);
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(w.resource<Store>().stock, 2);
}

}  // namespace
