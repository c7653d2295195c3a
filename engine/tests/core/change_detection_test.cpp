// "Added/changed since this system last ran" for resources and components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.hpp"

namespace {

using engine::Entity;
using engine::World;

struct Score {
    int value = 0;
};
struct Hp {
    int value = 0;
};

// The defaulted comparison lets whole histories of these pairs be checked with a single EXPECT_EQ.
struct Seen {
    bool added = false;
    bool changed = false;
    bool operator==(const Seen&) const = default;
};

// One schedule with a single watching system; `between` runs outside it before each run.
struct Watch {
    World w;
    engine::Schedule schedule{"Watch"};
    std::vector<Seen> seen;
    Entity e;

    // The system captures this to reach e and seen, so a Watch must stay where it was built while
    // its schedule can run. The flag picks whether it watches the Hp of e or the Score resource.
    explicit Watch(bool component) {
        e = w.spawn();
        schedule.add(engine::system("watch", [this, component](World& world) {
            seen.push_back(component ? Seen{world.added<Hp>(e), world.changed<Hp>(e)}
                                     : Seen{world.resource_added<Score>(), world.resource_changed<Score>()});
        }));
    }
};

enum class Step { Nothing, Insert, Write, Remove };

// steps and want run in parallel: entry i of want is what the system sees in the run right after
// step i, so both need the same length.
struct Case {
    const char* name;
    std::vector<Step> steps;  // one step before each run
    std::vector<Seen> want;
};

// Acts on the world directly, outside the watching system, so its changes fall between two runs.
// Write needs a value that is already there, as the component pointer is used without a check; a
// case must therefore insert first.
void apply(Watch& t, Step step, bool component) {
    switch (step) {
        case Step::Nothing: break;
        case Step::Insert:
            if (component) t.w.insert(t.e, Hp{1});
            else t.w.insert_resource(Score{1});
            break;
        case Step::Write:
            if (component) t.w.get_mut<Hp>(t.e)->value += 1;
            else t.w.resource_mut<Score>().value += 1;
            break;
        case Step::Remove:
            if (component) t.w.remove<Hp>(t.e);
            else t.w.remove_resource<Score>();
            break;
    }
}

// In the second case the insert gives {true, true}, the write {false, true}, the idle run {false,
// false} and the last write {false, true}: a change is reported once and then forgotten until the
// next write.
const Case CASES[] = {
    {"first run sees an old value as added and changed",
     {Step::Insert, Step::Nothing},
     {{true, true}, {false, false}}},
    {"write after the first run is changed, not added",
     {Step::Insert, Step::Write, Step::Nothing, Step::Write},
     {{true, true}, {false, true}, {false, false}, {false, true}}},
    {"removed and inserted again is added anew",
     {Step::Insert, Step::Remove, Step::Insert},
     {{true, true}, {false, false}, {true, true}}},
    {"absent is neither", {Step::Nothing}, {{false, false}}},
};

// Every case runs once against the resource and once against the component, with a fresh Watch
// each time so that no last run carries over.
TEST(ChangeDetection, ResourcesAndComponentsFollowTheSameRules) {
    for (const bool component : {false, true}) {
        for (const Case& c : CASES) {
            Watch t(component);
            for (const Step s : c.steps) {
                apply(t, s, component);
                t.schedule.run(t.w);
            }
            EXPECT_EQ(t.seen, c.want) << c.name << (component ? " (component)" : " (resource)");
        }
    }
}

// Inserting over an existing value: a component is changed, a resource counts as added
// again (it is replaced whole, as when a save is loaded).
TEST(ChangeDetection, InsertOverAnExistingValue) {
    for (const bool component : {false, true}) {
        Watch t(component);
        apply(t, Step::Insert, component);
        t.schedule.run(t.w);
        apply(t, Step::Insert, component);
        t.schedule.run(t.w);
        // The first run sees {true, true} in both variants. After the second insert, !component
        // gives {true, true} for the resource and {false, true} for the component.
        EXPECT_EQ(t.seen, (std::vector<Seen>{{true, true}, {!component, true}})) << component;
    }
}

// The writer comes before the reader in the same schedule, so the reader sees the write of that
// very run. The late reader's first run still reports the change although the reader has seen it:
// looking does not use a change up for other systems.
TEST(ChangeDetection, EachSystemHasItsOwnLastRun) {
    World w;
    w.insert_resource(Score{});
    engine::Schedule s("S");
    std::vector<std::string> log;
    s.add(engine::system("writer", [&](World& world) {
        world.resource_mut<Score>().value += 1;
    }));
    s.add(engine::system("reader", [&](World& world) {
        log.push_back(world.resource_changed<Score>() ? "changed" : "same");
    }));
    engine::Schedule later("Later");
    later.add(engine::system("late_reader", [&](World& world) {
        log.push_back(world.resource_changed<Score>() ? "late changed" : "late same");
    }));
    s.run(w);
    later.run(w);
    later.run(w);  // nothing written since its last run
    s.run(w);      // the writer's write is newer than the reader's last run
    EXPECT_EQ(log, (std::vector<std::string>{"changed", "late changed", "late same", "changed"}));
}

// A const component in a query is read only and leaves no mark; a mutable one is marked. The first
// run sees both as new, the second finds nothing since write is still false, and the third reports
// Hp but not Score.
TEST(ChangeDetection, QueryMarksOnlyMutableComponents) {
    World w;
    const Entity e = w.spawn_with(Hp{1}, Score{2});
    engine::Schedule s("S");
    std::vector<Seen> seen;
    bool write = false;
    s.add(engine::system("touch", [&](World& world) {
        if (write)
            for (auto [en, hp, score] : world.query<Hp, const Score>()) hp.value += score.value;
    }));
    s.add(engine::system("watch", [&](World& world) {
        seen.push_back({world.changed<Hp>(e), world.changed<Score>(e)});
    }));
    s.run(w);
    s.run(w);
    write = true;
    s.run(w);
    EXPECT_EQ(seen, (std::vector<Seen>{{true, true}, {false, false}, {true, false}}));
}

// With no running system there is no last run to compare against, so whatever exists counts as
// added and changed. The last check is false because Score is held here as a resource, and e has
// no such component.
TEST(ChangeDetection, OutsideAnySystemEverythingCounts) {
    World w;
    const Entity e = w.spawn_with(Hp{});
    w.insert_resource(Score{});
    EXPECT_TRUE(w.added<Hp>(e));
    EXPECT_TRUE(w.changed<Hp>(e));
    EXPECT_TRUE(w.resource_added<Score>());
    EXPECT_FALSE(w.changed<Score>(e));
}

}  // namespace
