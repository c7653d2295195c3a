// System order: insertion order, chains, after/before edges, sets and run conditions.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.hpp"

namespace {

using engine::Schedule;
using engine::SystemConfig;
using engine::World;

// Builds small schedules and checks the order their systems take, first as the name list from
// order(), then as the trace the systems leave when run() calls them. Names given to after() and
// before() may refer to systems or sets added later, since they are resolved when the order is
// computed. Where no edge decides, the expected lists keep insertion order. Later tests cover run
// conditions, the fatal stops and a schedule run from inside a system.
void noop(World&) {}

// One ordering case: build fills an empty schedule and want is the full name list that order()
// must return for it.
struct OrderCase {
    const char* name;
    std::function<void(Schedule&)> build;
    std::vector<std::string> want;
};

// The expected lists fit one rule: of the systems not waiting for another, the one added first
// goes next. With a after c, then b and c, a has to wait, so b goes first, c follows, and a comes
// last.
const OrderCase ORDER_CASES[] = {
    {"insertion order when nothing decides",
     [](Schedule& s) {
         for (const char* n : {"c", "a", "b"}) s.add(engine::system(n, noop));
     },
     {"c", "a", "b"}},
    {"chain runs in the given order",
     [](Schedule& s) {
         s.add(engine::system("x", noop));
         // x has no edge to the chain and leads only because it was added first. The edges inside
         // the chain travel with the configs that chain() returns, so they survive being moved in
         // one at a time.
         for (auto& c : engine::chain({{"tick_clock", noop}, {"run_factory", noop}, {"run_miners", noop}}))
             s.add(std::move(c));
     },
     {"x", "tick_clock", "run_factory", "run_miners"}},
    {"after moves a system behind a later one",
     [](Schedule& s) {
         s.add(engine::system("a", noop).after("c"));
         s.add(engine::system("b", noop));
         s.add(engine::system("c", noop));
     },
     {"b", "c", "a"}},
    {"before holds back its target; the rest keep insertion order",
     [](Schedule& s) {
         s.add(engine::system("a", noop));
         s.add(engine::system("b", noop));
         s.add(engine::system("c", noop).before("a"));
     },
     {"b", "c", "a"}},
    {"after a set waits for all its members",
     [](Schedule& s) {
         s.add(engine::system("tool", noop).after("CameraMoved"));
         s.add(engine::system("cam1", noop).in_set("CameraMoved"));
         s.add(engine::system("other", noop));
         s.add(engine::system("cam2", noop).in_set("CameraMoved"));
     },
     {"cam1", "other", "cam2", "tool"}},
    {"an ordered set orders its members",
     [](Schedule& s) {
         s.add(engine::system("late1", noop).in_set("Late"));
         s.add(engine::system("early", noop));
         s.add(engine::system("late2", noop).in_set("Late"));
         s.configure_set("Late").after("early");
     },
     {"early", "late1", "late2"}},
    {"a configured empty set is a known name",
     [](Schedule& s) {
         // Without this line "Empty" would be an unknown name and order() would stop. Configured
         // but memberless, it gives a nothing to wait for.
         s.configure_set("Empty");
         s.add(engine::system("a", noop).after("Empty"));
     },
     {"a"}},
};

TEST(ScheduleOrder, StableTopologicalOrder) {
    for (const OrderCase& c : ORDER_CASES) {
        // A fresh schedule per case is required: the cases reuse names such as "a", and adding a
        // name twice to one schedule is fatal.
        Schedule s("Test");
        c.build(s);
        EXPECT_EQ(s.order(), c.want) << c.name;
    }
}

TEST(ScheduleOrder, RunFollowsTheOrderAndSystemsKeepLocalState) {
    World w;
    Schedule s("Test");
    std::vector<std::string> log;
    // Added first but ordered after "first", so a run that ignored the edge would show up in the
    // log.
    s.add(engine::system("second", [&](World&) { log.push_back("second"); }).after("first"));
    // runs lives in the closure itself. Reaching "first 2" on the second run shows that the
    // schedule keeps one closure and does not start from a new copy each time.
    s.add(engine::system("first", [&log, runs = 0](World&) mutable { log.push_back("first " + std::to_string(++runs)); }));
    s.run(w);
    s.run(w);
    EXPECT_EQ(log, (std::vector<std::string>{"first 1", "second", "first 2", "second"}));
}

struct Flag {
    bool on = false;
};

TEST(ScheduleOrder, RunConditionsOnSystemsAndSets) {
    World w;
    w.insert_resource(Flag{});
    Schedule s("Test");
    std::vector<std::string> log;
    const auto flag_on = [](const World& world) { return world.resource<Flag>().on; };
    s.add(engine::system("gated", [&](World&) { log.push_back("gated"); }).run_if(flag_on));
    s.add(engine::system("in_gated_set", [&](World&) { log.push_back("set"); }).in_set("Gated"));
    s.configure_set("Gated").run_if(flag_on);
    s.add(engine::system("always", [&](World&) { log.push_back("always"); }));
    // Run 1 counts the resource as changed because the system has not run before, run 2 because of
    // the resource_mut write, and run 3 finds no new write. Hence "on_change" is in the first two
    // rounds and missing from the third.
    s.add(engine::system("on_change", [&](World&) { log.push_back("on_change"); })
              .run_if([](const World& world) { return world.resource_changed<Flag>(); }));
    s.run(w);
    // From here the gated system and the gated set both pass. The conditions read through a const
    // World, so checking them does not count as a write.
    w.resource_mut<Flag>().on = true;
    s.run(w);
    s.run(w);
    EXPECT_EQ(log, (std::vector<std::string>{"always", "on_change", "gated", "set", "always", "on_change", "gated",
                                             "set", "always"}));
}

TEST(ScheduleOrderDeath, CyclesUnknownNamesAndDuplicatesStop) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // a and b each wait for the other, so neither can be placed; c has no edges and is not part of
    // the loop.
    EXPECT_DEATH(
        {
            Schedule s("Loop");
            s.add(engine::system("a", noop).after("b"));
            s.add(engine::system("b", noop).after("a"));
            s.add(engine::system("c", noop));
            s.order();
        },
        "fatal: cycle in the order of schedule Loop among: a, b");
    EXPECT_DEATH(
        {
            Schedule s("Typo");
            s.add(engine::system("a", noop).after("cmaera"));
            s.order();
        },
        "fatal: unknown system or set \"cmaera\" named by \"a\" in schedule Typo");
    EXPECT_DEATH(
        {
            Schedule s("Typo");
            s.configure_set("Set").before("nobody");
            s.order();
        },
        "unknown system or set \"nobody\" named by \"Set\"");
    // There is no order() call here: the duplicate is already fatal in add().
    EXPECT_DEATH(
        {
            Schedule s("Twice");
            s.add(engine::system("a", noop));
            s.add(engine::system("a", noop));
        },
        "fatal: system added twice to schedule Twice: a");
    EXPECT_DEATH(
        {
            World w;
            w.run_schedule("Nope");
        },
        "fatal: unknown schedule Nope");
}

TEST(ScheduleOrder, SchedulesLiveInTheWorldSoASystemCanRunOne) {
    World w;
    int ticks = 0;
    EXPECT_FALSE(w.has_schedule("SimTick"));
    w.add_schedule("SimTick");
    EXPECT_TRUE(w.has_schedule("SimTick"));
    w.add_systems("SimTick", engine::system("tick", [&](World&) { ++ticks; }));
    Schedule fixed("FixedUpdate");
    // The outer schedule is a local object while SimTick is looked up by name in the world, so one
    // outer run gives one inner run and two runs give two ticks.
    fixed.add(engine::system("run_sim_tick", [](World& world) { world.run_schedule("SimTick"); }));
    fixed.run(w);
    fixed.run(w);
    EXPECT_EQ(ticks, 2);
}

}  // namespace
