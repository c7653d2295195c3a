// Entities, component storage, queries and the hierarchy helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/world.hpp"

namespace {

using engine::Entity;
using engine::World;

struct Pos {
    int x = 0;
};
struct Vel {
    int dx = 0;
};
// An empty type, for components that matter only by being present.
struct Tag {};
struct Name {
    std::string text;
};

// A handle is an index plus a generation. Reusing a slot keeps the index but changes the
// generation, which is how the old handle a stays dead while b, in the same slot, is alive.
TEST(Entity, DespawnedHandleIsStaleAndSlotReuseGetsNewGeneration) {
    World w;
    const Entity a = w.spawn();
    w.insert(a, Pos{1});
    EXPECT_TRUE(w.alive(a));
    w.despawn(a);
    EXPECT_FALSE(w.alive(a));
    EXPECT_EQ(w.get<Pos>(a), nullptr);
    w.despawn(a);  // despawning a dead entity is a no-op

    const Entity b = w.spawn();
    EXPECT_EQ(b.index, a.index);
    EXPECT_NE(b.generation, a.generation);
    EXPECT_TRUE(w.alive(b));
    EXPECT_FALSE(w.alive(a));
    EXPECT_FALSE(w.has<Pos>(b)) << "the new occupant must not inherit components";
    EXPECT_FALSE(w.alive(engine::NULL_ENTITY));
    EXPECT_TRUE(engine::NULL_ENTITY.is_null());
}

TEST(Entity, InsertReplacesRemoveDropsAndDespawnDropsAll) {
    World w;
    const Entity e = w.spawn_with(Pos{1}, Name{"a"});
    w.insert(e, Pos{2});
    ASSERT_NE(w.get<Pos>(e), nullptr);
    EXPECT_EQ(w.get<Pos>(e)->x, 2);
    // Still 1: inserting over a component replaces the value instead of storing a second one.
    EXPECT_EQ(w.count<Pos>(), 1u);
    w.remove<Pos>(e);
    w.remove<Vel>(e);  // absent: nothing happens
    EXPECT_FALSE(w.has<Pos>(e));
    EXPECT_TRUE(w.has<Name>(e));
    w.get_mut<Name>(e)->text = "b";
    EXPECT_EQ(w.get<Name>(e)->text, "b");
    w.despawn(e);
    EXPECT_EQ(w.count<Name>(), 0u);
}

TEST(EntityDeath, InsertOnDeadEntityStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    World w;
    const Entity e = w.spawn();
    w.despawn(e);
    // The pattern allows text before Pos because the type may be printed with its namespace.
    EXPECT_DEATH(w.insert(e, Pos{1}), "fatal: insert of .*Pos on an entity that is not alive");
}

// Returns the slot indices in the order the query yields them, which lets a test check the matches
// and their order together.
std::vector<std::uint32_t> indices(World& w) {
    std::vector<std::uint32_t> out;
    for (auto [e, p, v] : w.query<const Pos, const Vel>()) out.push_back(e.index);
    return out;
}

TEST(Query, YieldsOnlyEntitiesWithEveryComponentAndWritesThrough) {
    World w;
    std::vector<Entity> es;
    for (int i = 0; i < 6; ++i) {
        const Entity e = w.spawn_with(Pos{i});
        // Only even i get a Vel, of 10 * i. The query then adds it to Pos, so 2 becomes 22 and 4
        // becomes 44, while 0 gains 0 and the odd ones keep their value.
        if (i % 2 == 0) w.insert(e, Vel{10 * i});
        es.push_back(e);
    }
    // This entity has Pos and Tag but no Vel, so the three-component query below stays empty
    // although each type is stored somewhere.
    w.insert(es[1], Tag{});
    for (auto [e, p, v] : w.query<Pos, const Vel>()) p.x += v.dx;
    const std::vector<int> want{0, 1, 22, 3, 44, 5};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w.get<Pos>(es[i])->x, want[i]) << i;
    EXPECT_EQ(indices(w), (std::vector<std::uint32_t>{0, 2, 4}));
    // Nothing has all three; a type never stored gives an empty range.
    EXPECT_TRUE((w.query<Pos, Vel, Tag>().empty()));
    struct Never {};
    EXPECT_TRUE((w.query<Pos, Never>().empty()));
}

// Performs the same operations in two separate worlds and compares the results, so the order may
// not depend on anything like memory addresses. No particular order is demanded; the size follows
// from 8 spawned, one despawned, one without Vel and one added, which makes 7.
TEST(Query, OrderDependsOnlyOnTheOperations) {
    const auto run = [] {
        World w;
        std::vector<Entity> es;
        for (int i = 0; i < 8; ++i) es.push_back(w.spawn_with(Pos{i}, Vel{i}));
        w.despawn(es[2]);
        w.remove<Vel>(es[5]);
        es.push_back(w.spawn_with(Pos{100}, Vel{100}));
        std::vector<int> order;
        for (auto [e, p, v] : w.query<const Pos, const Vel>()) order.push_back(p.x);
        return order;
    };
    const auto first = run();
    EXPECT_EQ(first, run());
    EXPECT_EQ(first.size(), 7u);
}

// Entities 0 to 3 are visited. While that happens 5 is despawned and 4 loses its Vel, so neither
// comes up, and 3 may remove itself during its own turn. Each of the four visits spawns one more,
// so Vel remains on 0, 1 and 2 plus four new entities.
TEST(Query, BodyMayDespawnRemoveAndSpawn) {
    World w;
    std::vector<Entity> es;
    for (int i = 0; i < 6; ++i) es.push_back(w.spawn_with(Pos{i}, Vel{}));
    std::vector<int> visited;
    for (auto [e, p, v] : w.query<const Pos, Vel>()) {
        visited.push_back(p.x);
        if (p.x == 1) w.despawn(es[5]);   // not yet visited: skipped
        if (p.x == 2) w.remove<Vel>(es[4]);
        if (p.x == 3) w.despawn(e);       // the current one
        w.spawn_with(Pos{100 + p.x}, Vel{});  // new matches are not visited
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(w.count<Vel>(), 3u + 4u);
}

// single demands exactly one match: both two entities and none stop the program, and the message
// gives the number found.
TEST(Query, SingleAndCount) {
    World w;
    const Entity e = w.spawn_with(Tag{});
    w.spawn_with(Pos{});
    w.spawn_with(Pos{});
    EXPECT_EQ(w.single<Tag>(), e);
    EXPECT_EQ(w.count<Pos>(), 2u);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH((void)w.single<Pos>(), "expected exactly one entity with .*Pos, found 2");
    EXPECT_DEATH((void)w.single<Vel>(), "found 0");
}

// Builds root with children a and b, and c below a. Moving b to other must take it off root's list
// as well, since an entity has one parent. The recursive despawn then reaches c through a but
// leaves other, which was never below root.
TEST(Hierarchy, ChildrenKeepOrderReparentAndRecursiveDespawn) {
    World w;
    const Entity root = w.spawn();
    const Entity a = w.spawn();
    const Entity b = w.spawn();
    const Entity c = w.spawn();
    const Entity other = w.spawn();
    engine::add_child(w, root, a);
    engine::add_child(w, root, b);
    engine::add_child(w, a, c);
    EXPECT_EQ(w.get<engine::Children>(root)->entities, (std::vector<Entity>{a, b}));
    EXPECT_EQ(w.get<engine::Parent>(c)->entity, a);

    engine::add_child(w, other, b);  // moves b
    EXPECT_EQ(w.get<engine::Children>(root)->entities, (std::vector<Entity>{a}));
    EXPECT_EQ(w.get<engine::Parent>(b)->entity, other);

    w.despawn(b);  // a plain despawn leaves the parent's list consistent
    EXPECT_TRUE(w.get<engine::Children>(other)->entities.empty());

    w.despawn_recursive(root);
    EXPECT_FALSE(w.alive(root));
    EXPECT_FALSE(w.alive(a));
    EXPECT_FALSE(w.alive(c));
    EXPECT_TRUE(w.alive(other));
}

// Unlike the recursive form, a plain despawn keeps the child alive and removes its Parent, so no
// component is left pointing at a dead entity.
TEST(Hierarchy, PlainDespawnMakesChildrenRoots) {
    World w;
    const Entity p = w.spawn();
    const Entity c = w.spawn();
    engine::add_child(w, p, c);
    w.despawn(p);
    EXPECT_TRUE(w.alive(c));
    EXPECT_FALSE(w.has<engine::Parent>(c));
}

// With a already the parent of b, putting a under b would close a loop, and an entity under itself
// is the shortest such loop. Both must stop, as a walk along the parents would otherwise not end.
TEST(HierarchyDeath, CycleStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    World w;
    const Entity a = w.spawn();
    const Entity b = w.spawn();
    engine::add_child(w, a, b);
    EXPECT_DEATH(engine::add_child(w, b, a), "own ancestor");
    EXPECT_DEATH(engine::add_child(w, a, a), "own ancestor");
}

}  // namespace
