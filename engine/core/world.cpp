/*
 * Manages entity lifetimes, the parent/child links, queued commands, observers and the running of
 * schedules. An entity is an index plus a generation; spawn, despawn and alive share generations_,
 * live_ and free_, so an old handle stops matching once its index is reused. should_run and
 * run_system put a system's own last_run in last_run_ for the length of a call, so change checks
 * are relative to that system. Commands it queues are applied right after it returns.
 */
#include "engine/core/world.hpp"

#include <algorithm>
#include <atomic>

namespace engine {

// Components and resources draw from one counter, so a world's containers can have gaps: if a
// component took 0 and a resource 1, resources_[0] stays empty.
std::size_t detail::next_type_slot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

Entity World::spawn() {
    if (!free_.empty()) {
        const std::uint32_t index = free_.back();
        free_.pop_back();
        live_[index] = true;
        return {index, generations_[index]};
    }
    const auto index = static_cast<std::uint32_t>(generations_.size());
    if (index == UINT32_MAX) fail("too many entities");
    generations_.push_back(0);
    live_.push_back(true);
    return {index, 0};
}

bool World::alive(Entity e) const {
    return e.index < generations_.size() && live_[e.index] && generations_[e.index] == e.generation;
}

namespace {

// Goes through get_mut, so the parent's Children counts as changed; it stays attached even when
// its list becomes empty.
void drop_child(World& w, Entity parent, Entity child) {
    if (Children* siblings = w.get_mut<Children>(parent)) {
        auto& list = siblings->entities;
        list.erase(std::remove(list.begin(), list.end(), child), list.end());
    }
}

}  // namespace

void World::detach_from_parent(Entity e) {
    const Parent* parent = get<Parent>(e);
    if (parent == nullptr) return;
    drop_child(*this, parent->entity, e);
    remove<Parent>(e);
}

void World::despawn(Entity e) {
    if (!alive(e)) return;
    // The links must be undone while e is still alive, because get and remove ignore dead
    // entities.
    detach_from_parent(e);
    if (const Children* children = get<Children>(e)) {
        for (const Entity child : children->entities) {
            const Parent* p = get<Parent>(child);
            if (p != nullptr && p->entity == e) remove<Parent>(child);
        }
    }
    for (auto& s : storages_)
        if (s) s->erase(e.index);
    // Observers are keyed by index alone; left here, they would pass to the next entity given this
    // index.
    observers_.erase(e.index);
    live_[e.index] = false;
    // After {3, 0} is despawned, index 3 comes back as {3, 1}, and alive({3, 0}) stays false.
    ++generations_[e.index];
    free_.push_back(e.index);
}

void World::despawn_recursive(Entity e) {
    if (!alive(e)) return;
    if (const Children* children = get<Children>(e)) {
        // Each child's despawn erases it from this very list, so the loop needs its own copy.
        const std::vector<Entity> copy = children->entities;
        for (const Entity child : copy) despawn_recursive(child);
    }
    despawn(e);
}

void add_child(World& w, Entity parent, Entity child) {
    if (!w.alive(parent) || !w.alive(child)) fail("add_child with an entity that is not alive");
    // Walks from parent to its root before anything is modified; parent == child is caught on the
    // first pass.
    for (Entity up = parent; !up.is_null();) {
        if (up == child) fail("add_child would make an entity its own ancestor");
        const Parent* p = w.get<Parent>(up);
        up = p == nullptr ? NULL_ENTITY : p->entity;
    }
    if (const Parent* old = w.get<Parent>(child)) drop_child(w, old->entity, child);
    w.insert(child, Parent{parent});
    if (Children* children = w.get_mut<Children>(parent)) {
        children->entities.push_back(child);
    } else {
        w.insert(parent, Children{{child}});
    }
}

void World::update_messages() {
    for (auto& update : message_updaters_) update(*this);
}

void World::queue(std::function<void(World&)> command) { commands_.push_back(std::move(command)); }

void World::apply_commands() {
    while (!commands_.empty()) {
        // Swapping the batch out lets a command queue more without disturbing the loop; those run
        // after the whole batch.
        std::vector<std::function<void(World&)>> batch;
        batch.swap(commands_);
        for (auto& command : batch) command(*this);
    }
}

void World::observe(Entity e, std::function<void(World&, Entity)> observer) {
    if (!alive(e)) fail("observe on an entity that is not alive");
    observers_[e.index].push_back(std::move(observer));
}

void World::trigger(Entity e) {
    if (!alive(e)) return;
    const auto it = observers_.find(e.index);
    if (it == observers_.end()) return;
    // A copy: an observer may attach more observers or despawn the entity.
    const auto observers = it->second;
    for (const auto& observer : observers) observer(*this, e);
}

Schedule& World::add_schedule(Label label) {
    auto it = schedules_.find(label);
    if (it == schedules_.end()) it = schedules_.emplace(std::string(label), Schedule(std::string(label))).first;
    return it->second;
}

void World::add_systems(Label label, SystemConfig system) { add_schedule(label).add(std::move(system)); }

SetConfig& World::configure_set(Label label, std::string_view set) { return add_schedule(label).configure_set(set); }

Schedule& World::schedule(Label label) {
    // The same schedule is run over and over (a fixed step, fast-forward): one comparison
    // instead of a search of the map.
    if (last_schedule_ != nullptr && last_schedule_->label() == label) return *last_schedule_;
    const auto it = schedules_.find(label);
    if (it == schedules_.end()) fail("unknown schedule " + std::string(label));
    last_schedule_ = &it->second;
    return it->second;
}

void World::run_schedule(Label label) { schedule(label).run(*this); }

bool World::has_schedule(Label label) const { return schedules_.find(label) != schedules_.end(); }

// Conditions stop at the first false one, and state is not modified, so a false result does not
// use up any changes.
bool World::should_run(const SystemState& state, const std::vector<const Condition*>& conditions) {
    const Tick outer = last_run_;
    last_run_ = state.last_run;
    bool ok = true;
    for (const Condition* condition : conditions) {
        if (!(*condition)(*this)) {
            ok = false;
            break;
        }
    }
    last_run_ = outer;
    return ok;
}

void World::run_system(SystemState& state) {
    // Commands queued before this system (by an enclosing system) wait for their own turn.
    std::vector<std::function<void(World&)>> outer_commands;
    outer_commands.swap(commands_);
    const Tick outer = last_run_;
    last_run_ = state.last_run;
    state.config.fn(*this);
    // With change_tick_ at 5, the system's writes carry 5 and last_run becomes 5, so its next run
    // does not see them as changed (5 > 5 is false). Its commands write at 6 and are seen.
    state.last_run = change_tick_;
    // Anything written from here on is newer than this run.
    ++change_tick_;
    last_run_ = outer;
    apply_commands();
    // apply_commands returns only once commands_ is empty, so this assignment loses nothing.
    commands_ = std::move(outer_commands);
}

}  // namespace engine
