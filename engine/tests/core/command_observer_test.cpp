// Queued commands (applied after the system that queued them) and entity observers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.hpp"

namespace {

using engine::Entity;
using engine::World;

struct Marker {
    int n = 0;
};

// The count taken right after queueing is still 0, which shows that the command has not run. It
// runs once the spawner returns, so the reader, next in the same schedule, already finds the
// entity.
TEST(Commands, ApplyAfterTheQueueingSystemBeforeTheNext) {
    World w;
    engine::Schedule s("S");
    std::vector<std::string> log;
    s.add(engine::system("spawner", [&](World& world) {
        world.queue([&](World& inner) {
            inner.spawn_with(Marker{1});
            log.push_back("applied");
        });
        log.push_back(world.count<Marker>() == 0 ? "not yet" : "too early");
    }));
    s.add(engine::system("reader", [&](World& world) {
        log.push_back("reader sees " + std::to_string(world.count<Marker>()));
    }));
    s.run(w);
    EXPECT_EQ(log, (std::vector<std::string>{"not yet", "applied", "reader sees 1"}));
}

// The command queued from inside the first one goes behind the second, which was already waiting,
// hence 1, 2, 3. A single apply_commands call also runs commands added while it works.
TEST(Commands, CommandsQueuedByCommandsRunInOrder) {
    World w;
    std::vector<int> order;
    w.queue([&](World& inner) {
        order.push_back(1);
        inner.queue([&](World&) { order.push_back(3); });
    });
    w.queue([&](World&) { order.push_back(2); });
    w.apply_commands();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// The outer command is queued first but runs last. The nested schedule applies what its own system
// queued before run_schedule returns, and leaves the enclosing system's command alone until that
// system ends.
TEST(Commands, AnEnclosingSystemsCommandsWaitForItsEnd) {
    World w;
    std::vector<std::string> log;
    w.add_systems("Inner", engine::system("inner", [&](World& world) {
        world.queue([&](World&) { log.push_back("inner command"); });
    }));
    engine::Schedule outer("Outer");
    outer.add(engine::system("outer", [&](World& world) {
        world.queue([&](World&) { log.push_back("outer command"); });
        world.run_schedule("Inner");
        log.push_back("outer done");
    }));
    outer.run(w);
    EXPECT_EQ(log, (std::vector<std::string>{"inner command", "outer done", "outer command"}));
}

TEST(Observers, RunOnTriggerInAttachmentOrder) {
    World w;
    const Entity button = w.spawn();
    const Entity other = w.spawn();
    std::vector<std::string> log;
    // The comparison turns into "1" when the observer is handed the triggered entity itself.
    w.observe(button, [&](World&, Entity e) { log.push_back("first " + std::to_string(e == button)); });
    w.observe(button, [&](World& world, Entity e) {
        log.push_back("second");
        world.despawn(e);  // an observer may remove its own entity
    });
    w.trigger(other);
    EXPECT_TRUE(log.empty());
    w.trigger(button);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "second"}));
    w.trigger(button);  // despawned: nothing runs
    EXPECT_EQ(log.size(), 2u);
    // The slot's next occupant does not inherit the observers.
    const Entity reused = w.spawn();
    // An ASSERT, since the check below proves something only if the new entity really took over
    // the button's slot.
    ASSERT_EQ(reused.index, button.index);
    w.trigger(reused);
    EXPECT_EQ(log.size(), 2u);
}

}  // namespace
