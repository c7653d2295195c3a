/*
 * Collects systems and set rules, then turns them into one run order when it is next needed.
 * Adding a system or configuring a set only marks the order stale; order() and run() rebuild it
 * through sort(), which resolves names to indices, builds edges and picks ready systems one by
 * one. A run walks a copy of that order, gathers the conditions of each system and its sets, and
 * hands the system to the world if they allow it.
 */
#include "engine/core/schedule.hpp"

#include <unordered_map>

#include "engine/core/fail.hpp"
#include "engine/core/world.hpp"

namespace engine {

SystemConfig::SystemConfig(std::string system_name, SystemFn system_fn)
    : name(std::move(system_name)), fn(std::move(system_fn)) {}

SystemConfig& SystemConfig::after(std::string_view system_or_set) {
    after_names.emplace_back(system_or_set);
    return *this;
}
SystemConfig& SystemConfig::before(std::string_view system_or_set) {
    before_names.emplace_back(system_or_set);
    return *this;
}
SystemConfig& SystemConfig::in_set(std::string_view set) {
    sets.emplace_back(set);
    return *this;
}
SystemConfig& SystemConfig::run_if(Condition condition) {
    conditions.push_back(std::move(condition));
    return *this;
}

SystemConfig system(std::string name, SystemFn fn) { return SystemConfig(std::move(name), std::move(fn)); }

std::vector<SystemConfig> chain(std::vector<SystemConfig> systems) {
    // Links neighbours by name, so {a, b, c} gives b after a and c after b; an empty or single
    // list is returned unchanged.
    for (std::size_t i = 1; i < systems.size(); ++i) systems[i].after(systems[i - 1].name);
    return systems;
}

SetConfig& SetConfig::after(std::string_view system_or_set) {
    after_names.emplace_back(system_or_set);
    return *this;
}
SetConfig& SetConfig::before(std::string_view system_or_set) {
    before_names.emplace_back(system_or_set);
    return *this;
}
SetConfig& SetConfig::run_if(Condition condition) {
    conditions.push_back(std::move(condition));
    return *this;
}

void Schedule::add(SystemConfig system) {
    if (!system.fn) fail("system " + system.name + " in schedule " + label_ + " has no function");
    for (const auto& s : systems_)
        if (s->config.name == system.name) fail("system added twice to schedule " + label_ + ": " + system.name);
    // Held by pointer so that the addresses in sorted_ and running_systems_ survive growth of this
    // vector, even when a system is added during a run.
    systems_.push_back(std::make_unique<SystemState>(SystemState{std::move(system), 0, {}}));
    dirty_ = true;
}

SetConfig& Schedule::configure_set(std::string_view set) {
    // A set configured before gives back the same config, so rules accumulate; ordering edits made
    // through the reference must come before the next sort to count.
    dirty_ = true;
    auto it = sets_.find(set);
    if (it == sets_.end()) it = sets_.emplace(std::string(set), SetConfig{}).first;
    return it->second;
}

void Schedule::sort() {
    const std::size_t n = systems_.size();
    std::unordered_map<std::string_view, std::size_t> by_name;
    std::unordered_map<std::string_view, std::vector<std::size_t>> members;
    // Gives a configured set an entry even without members, so naming it resolves to nothing
    // instead of failing.
    for (const auto& [name, config] : sets_) members[name];
    for (std::size_t i = 0; i < n; ++i) {
        by_name.emplace(systems_[i]->config.name, i);
        for (const auto& set : systems_[i]->config.sets) members[set].push_back(i);
    }
    // A name may be a system, a set, or both; an unknown name is a wiring mistake.
    const auto resolve = [&](const std::string& name, std::string_view named_by) {
        std::vector<std::size_t> out;
        if (const auto it = by_name.find(name); it != by_name.end()) out.push_back(it->second);
        if (const auto it = members.find(name); it != members.end())
            out.insert(out.end(), it->second.begin(), it->second.end());
        else if (out.empty())
            fail("unknown system or set \"" + name + "\" named by \"" + std::string(named_by) + "\" in schedule " +
                 label_);
        return out;
    };

    std::vector<std::vector<std::size_t>> next(n);
    std::vector<std::size_t> indegree(n, 0);
    const auto edge = [&](std::size_t from, std::size_t to) {
        // A system ordered against a set it belongs to would otherwise wait for itself.
        if (from == to) return;
        next[from].push_back(to);
        // A repeated edge is stored twice and counted twice, so the decrements below still bring
        // the count to zero.
        ++indegree[to];
    };
    const auto order_one = [&](std::size_t i, const std::vector<std::string>& after,
                               const std::vector<std::string>& before, std::string_view named_by) {
        for (const auto& a : after)
            for (const std::size_t j : resolve(a, named_by)) edge(j, i);
        for (const auto& b : before)
            for (const std::size_t j : resolve(b, named_by)) edge(i, j);
    };
    // Sets without members never reach order_one, so their names are checked here and the results
    // dropped.
    for (const auto& [name, config] : sets_) {
        for (const auto& a : config.after_names) resolve(a, name);
        for (const auto& b : config.before_names) resolve(b, name);
    }
    for (std::size_t i = 0; i < n; ++i) {
        const SystemConfig& c = systems_[i]->config;
        order_one(i, c.after_names, c.before_names, c.name);
        for (const auto& set : c.sets)
            if (const auto it = sets_.find(set); it != sets_.end())
                order_one(i, it->second.after_names, it->second.before_names, set);
    }

    // Kahn's algorithm, always taking the earliest-inserted ready system.
    sorted_.clear();
    std::vector<bool> done(n, false);
    // With a, b, c added in that order and a after c, the rounds pick b, c, a: a becomes ready
    // only once c is done.
    for (std::size_t round = 0; round < n; ++round) {
        std::size_t pick = n;
        for (std::size_t i = 0; i < n; ++i)
            if (!done[i] && indegree[i] == 0) {
                pick = i;
                break;
            }
        // Nothing is ready though systems remain; the names listed include those merely waiting
        // behind the cycle.
        if (pick == n) {
            std::string names;
            for (std::size_t i = 0; i < n; ++i)
                if (!done[i]) names += (names.empty() ? "" : ", ") + systems_[i]->config.name;
            fail("cycle in the order of schedule " + label_ + " among: " + names);
        }
        done[pick] = true;
        for (const std::size_t j : next[pick]) --indegree[j];
        sorted_.push_back(systems_[pick].get());
    }
    // Map nodes keep their addresses when more sets are added, so these pointers outlast later
    // configure_set calls.
    for (SystemState* s : sorted_) {
        s->set_configs.clear();
        for (const auto& set : s->config.sets)
            if (const auto it = sets_.find(set); it != sets_.end()) s->set_configs.push_back(&it->second);
    }
    dirty_ = false;
}

std::vector<std::string> Schedule::order() {
    if (dirty_) sort();
    std::vector<std::string> out;
    for (const SystemState* s : sorted_) out.push_back(s->config.name);
    return out;
}

void Schedule::run(World& world) {
    // A nested run would overwrite running_systems_ and conditions_ while the outer loop is using
    // them.
    if (running_) fail("schedule " + label_ + " started again while running");
    if (dirty_) sort();
    running_ = true;
    running_systems_.assign(sorted_.begin(), sorted_.end());  // systems added meanwhile join the next run
    for (SystemState* s : running_systems_) {
        conditions_.clear();
        for (const auto& c : s->config.conditions) conditions_.push_back(&c);
        for (const SetConfig* set : s->set_configs)
            for (const auto& c : set->conditions) conditions_.push_back(&c);
        if (conditions_.empty() || world.should_run(*s, conditions_)) world.run_system(*s);
    }
    running_ = false;
}

}  // namespace engine
