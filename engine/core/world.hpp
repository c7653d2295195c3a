#pragma once
// The world: entities with components, resources, messages, queued commands, observers
// and the schedules. Change ticks answer "added/changed since the running system last ran".
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/fail.hpp"
#include "engine/core/message.hpp"
#include "engine/core/query.hpp"
#include "engine/core/schedule.hpp"
#include "engine/core/storage.hpp"
#include "engine/core/type_name.hpp"

namespace engine {

namespace detail {
// A small number per component or resource type, given at its first use: the index of its
// container in the world. Looking a type up by std::type_index hashes its name every time.
std::size_t next_type_slot();
template <class T>
std::size_t type_slot() {
    static const std::size_t slot = next_type_slot();
    return slot;
}
}  // namespace detail

// Hierarchy components, kept in sync by add_child and the despawn functions.
struct Parent {
    Entity entity;
};
struct Children {
    std::vector<Entity> entities;
};

class World {
public:
    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- entities and components ---
    Entity spawn();
    template <class... C>
    Entity spawn_with(C&&... components) {
        const Entity e = spawn();
        (insert<std::decay_t<C>>(e, std::forward<C>(components)), ...);
        return e;
    }
    // No-op when not alive. Detaches the entity from its parent; its children become roots.
    void despawn(Entity e);
    // The entity and every descendant.
    void despawn_recursive(Entity e);
    [[nodiscard]] bool alive(Entity e) const;

    // Add or replace; marks added (when new) and changed. Fails on a dead entity.
    template <class C>
    C& insert(Entity e, C value) {
        static_assert(!std::is_const_v<C> && !std::is_reference_v<C>, "components are plain values");
        if (!alive(e)) fail("insert of " + type_name<C>() + " on an entity that is not alive");
        auto& s = storage_or_create<C>();
        return s.values[s.put(e, std::move(value), change_tick_).first];
    }
    template <class C>
    void remove(Entity e) {
        if (!alive(e)) return;
        if (auto* s = storage<C>()) s->erase(e.index);
    }
    template <class C>
    [[nodiscard]] bool has(Entity e) const {
        return get<C>(e) != nullptr;
    }
    template <class C>
    [[nodiscard]] const C* get(Entity e) const {
        const auto* s = storage<C>();
        if (s == nullptr || !alive(e)) return nullptr;
        const std::uint32_t slot = s->slot(e.index);
        return slot == detail::NO_SLOT ? nullptr : &s->values[slot];
    }
    // Marks changed; nullptr when absent.
    template <class C>
    C* get_mut(Entity e) {
        auto* s = storage<C>();
        if (s == nullptr || !alive(e)) return nullptr;
        const std::uint32_t slot = s->slot(e.index);
        if (slot == detail::NO_SLOT) return nullptr;
        s->changed[slot] = change_tick_;
        return &s->values[slot];
    }

    // for (auto [e, a, b] : world.query<A, const B>()) { ... }
    template <class... C>
    Query<C...> query() {
        return Query<C...>({storage<std::remove_const_t<C>>()...}, change_tick_);
    }
    // Read-only queries also work on a const world.
    template <class... C>
    Query<C...> query() const {
        static_assert((std::is_const_v<C> && ...), "a query on a const world takes const components");
        return const_cast<World*>(this)->query<C...>();
    }
    template <class C>
    [[nodiscard]] std::size_t count() const {
        const auto* s = storage<C>();
        return s == nullptr ? 0 : s->size();
    }
    // The only entity with C; fails when there is none or more than one.
    template <class C>
    [[nodiscard]] Entity single() const {
        const std::size_t n = count<C>();
        if (n != 1) fail("expected exactly one entity with " + type_name<C>() + ", found " + std::to_string(n));
        return storage<C>()->entities.front();
    }

    // --- resources ---
    // Add or replace; either way marked added and changed (a replaced resource is a new
    // value, e.g. the world state after loading a save).
    template <class R>
    R& insert_resource(R value) {
        const std::size_t i = detail::type_slot<R>();
        if (i >= resources_.size()) resources_.resize(i + 1);
        auto& slot = resources_[i];
        if (slot) {
            auto& r = static_cast<detail::Resource<R>&>(*slot);
            r.value = std::move(value);
            r.added = r.changed = change_tick_;
            return r.value;
        }
        auto r = std::make_unique<detail::Resource<R>>(std::move(value));
        r->added = r->changed = change_tick_;
        R& out = r->value;
        slot = std::move(r);
        return out;
    }
    // Default-constructs only when absent.
    template <class R>
    R& init_resource() {
        if (auto* r = find_resource<R>()) return r->value;
        return insert_resource<R>(R{});
    }
    template <class R>
    [[nodiscard]] const R& resource() const {
        const auto* r = find_resource<R>();
        if (r == nullptr) fail("missing resource " + type_name<R>());
        return r->value;
    }
    template <class R>
    R& resource_mut() {
        auto* r = find_resource<R>();
        if (r == nullptr) fail("missing resource " + type_name<R>());
        r->changed = change_tick_;
        return r->value;
    }
    template <class R>
    [[nodiscard]] const R* try_resource() const {
        const auto* r = find_resource<R>();
        return r == nullptr ? nullptr : &r->value;
    }
    template <class R>
    R* try_resource_mut() {
        auto* r = find_resource<R>();
        if (r == nullptr) return nullptr;
        r->changed = change_tick_;
        return &r->value;
    }
    template <class R>
    void remove_resource() {
        if (const std::size_t i = detail::type_slot<R>(); i < resources_.size()) resources_[i].reset();
    }
    template <class R>
    [[nodiscard]] bool has_resource() const {
        return find_resource<R>() != nullptr;
    }
    // Writes (and marks changed) only when the value differs; inserts when absent.
    template <class R>
    bool set_if_neq(R value) {
        auto* r = find_resource<R>();
        if (r == nullptr) {
            insert_resource<R>(std::move(value));
            return true;
        }
        if (r->value == value) return false;
        r->value = std::move(value);
        r->changed = change_tick_;
        return true;
    }

    // --- change detection, relative to the running system's last run (0 outside systems) ---
    template <class R>
    [[nodiscard]] bool resource_added() const {
        const auto* r = find_resource<R>();
        return r != nullptr && r->added > last_run_;
    }
    template <class R>
    [[nodiscard]] bool resource_changed() const {
        const auto* r = find_resource<R>();
        return r != nullptr && r->changed > last_run_;
    }
    template <class C>
    [[nodiscard]] bool added(Entity e) const {
        const auto* s = storage<C>();
        if (s == nullptr || !alive(e)) return false;
        const std::uint32_t slot = s->slot(e.index);
        return slot != detail::NO_SLOT && s->added[slot] > last_run_;
    }
    template <class C>
    [[nodiscard]] bool changed(Entity e) const {
        const auto* s = storage<C>();
        if (s == nullptr || !alive(e)) return false;
        const std::uint32_t slot = s->slot(e.index);
        return slot != detail::NO_SLOT && s->changed[slot] > last_run_;
    }
    [[nodiscard]] Tick change_tick() const { return change_tick_; }
    [[nodiscard]] Tick last_run() const { return last_run_; }

    // --- messages ---
    // Registers M (once; later calls do nothing) for the per-frame update.
    template <class M>
    void add_message() {
        if (!message_types_.insert(std::type_index(typeid(M))).second) return;
        init_resource<Messages<M>>();
        message_updaters_.push_back([](World& w) { w.messages<M>().update(); });
    }
    // The per-frame maintenance of every registered message queue.
    void update_messages();
    template <class M>
    void write_message(M m) {
        messages<M>().write(std::move(m));
    }
    template <class M>
    Messages<M>& messages() {
        auto* r = find_resource<Messages<M>>();
        if (r == nullptr) fail("message type not registered: " + type_name<M>());
        return r->value;
    }
    template <class M>
    [[nodiscard]] const Messages<M>& messages() const {
        const auto* r = find_resource<Messages<M>>();
        if (r == nullptr) fail("message type not registered: " + type_name<M>());
        return r->value;
    }

    // --- commands: applied after the running system (or by apply_commands) ---
    void queue(std::function<void(World&)> command);
    void apply_commands();  // in queue order; commands queued meanwhile run too

    // --- observers ---
    void observe(Entity e, std::function<void(World&, Entity)> observer);
    void trigger(Entity e);  // the entity's observers in attachment order; no-op when not alive

    // --- schedules ---
    Schedule& add_schedule(Label label);  // creates it when absent
    void add_systems(Label label, SystemConfig system);
    SetConfig& configure_set(Label label, std::string_view set);
    void run_schedule(Label label);  // fails if unknown
    [[nodiscard]] bool has_schedule(Label label) const;
    Schedule& schedule(Label label);  // fails if unknown

private:
    friend class Schedule;

    template <class C>
    detail::Storage<C>* storage() {
        const std::size_t i = detail::type_slot<C>();
        return i < storages_.size() ? static_cast<detail::Storage<C>*>(storages_[i].get()) : nullptr;
    }
    template <class C>
    const detail::Storage<C>* storage() const {
        return const_cast<World*>(this)->storage<C>();
    }
    template <class C>
    detail::Storage<C>& storage_or_create() {
        const std::size_t i = detail::type_slot<C>();
        if (i >= storages_.size()) storages_.resize(i + 1);
        auto& slot = storages_[i];
        if (!slot) slot = std::make_unique<detail::Storage<C>>();
        return static_cast<detail::Storage<C>&>(*slot);
    }
    template <class R>
    detail::Resource<R>* find_resource() {
        const std::size_t i = detail::type_slot<R>();
        return i < resources_.size() ? static_cast<detail::Resource<R>*>(resources_[i].get()) : nullptr;
    }
    template <class R>
    const detail::Resource<R>* find_resource() const {
        return const_cast<World*>(this)->find_resource<R>();
    }

    // Runs one system with its own change context, then applies its commands.
    void run_system(SystemState& state);
    bool should_run(const SystemState& state, const std::vector<const Condition*>& conditions);
    void detach_from_parent(Entity e);

    std::vector<std::uint32_t> generations_;
    std::vector<bool> live_;
    std::vector<std::uint32_t> free_;
    // By type slot; empty where this world has no such type.
    std::vector<std::unique_ptr<detail::StorageBase>> storages_;
    std::vector<std::unique_ptr<detail::ResourceBase>> resources_;
    std::unordered_set<std::type_index> message_types_;
    std::vector<std::function<void(World&)>> message_updaters_;
    std::vector<std::function<void(World&)>> commands_;
    std::unordered_map<std::uint32_t, std::vector<std::function<void(World&, Entity)>>> observers_;
    std::map<std::string, Schedule, std::less<>> schedules_;
    Schedule* last_schedule_ = nullptr;  // the one schedule() found last (map nodes stay put)
    Tick change_tick_ = 1;
    Tick last_run_ = 0;
};

// Appends `child` to `parent`'s children (moving it from a previous parent).
void add_child(World& w, Entity parent, Entity child);

template <class M>
std::vector<const M*> MessageCursor<M>::read(const World& world) {
    return read(world.messages<M>());
}
template <class M>
template <class F>
void MessageCursor<M>::for_each(const World& world, F&& f) {
    for_each(world.messages<M>(), std::forward<F>(f));
}
template <class M>
bool MessageCursor<M>::any(const World& world) {
    return any(world.messages<M>());
}
template <class M>
void MessageCursor<M>::clear(const World& world) {
    clear(world.messages<M>());
}

}  // namespace engine
