#pragma once
// The world's type-erased containers: one sparse set per component type, one slot per
// resource. Each value carries the ticks at which it was added and last changed.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/entity.hpp"

namespace engine {

using Tick = std::uint64_t;

namespace detail {

inline constexpr std::uint32_t NO_SLOT = UINT32_MAX;

struct StorageBase {
    virtual ~StorageBase() = default;
    virtual void erase(std::uint32_t index) = 0;
};

// Sparse set: `sparse` maps an entity index to a slot of the dense arrays. Removal moves
// the last value into the hole, so the dense order depends only on the operations done.
template <class C>
struct Storage final : StorageBase {
    std::vector<std::uint32_t> sparse;
    std::vector<Entity> entities;
    std::vector<C> values;
    std::vector<Tick> added;
    std::vector<Tick> changed;

    std::uint32_t slot(std::uint32_t index) const { return index < sparse.size() ? sparse[index] : NO_SLOT; }
    std::size_t size() const { return entities.size(); }

    // Adds or replaces; returns the slot and whether the value is new.
    std::pair<std::uint32_t, bool> put(Entity e, C value, Tick tick) {
        const std::uint32_t s = slot(e.index);
        if (s != NO_SLOT) {
            values[s] = std::move(value);
            changed[s] = tick;
            return {s, false};
        }
        if (e.index >= sparse.size()) sparse.resize(std::size_t{e.index} + 1, NO_SLOT);
        const auto n = static_cast<std::uint32_t>(entities.size());
        sparse[e.index] = n;
        entities.push_back(e);
        values.push_back(std::move(value));
        added.push_back(tick);
        changed.push_back(tick);
        return {n, true};
    }

    void erase(std::uint32_t index) override {
        const std::uint32_t s = slot(index);
        if (s == NO_SLOT) return;
        const std::size_t last = entities.size() - 1;
        if (s != last) {
            entities[s] = entities[last];
            values[s] = std::move(values[last]);
            added[s] = added[last];
            changed[s] = changed[last];
            sparse[entities[s].index] = s;
        }
        entities.pop_back();
        values.pop_back();
        added.pop_back();
        changed.pop_back();
        sparse[index] = NO_SLOT;
    }
};

struct ResourceBase {
    virtual ~ResourceBase() = default;
    Tick added = 0;
    Tick changed = 0;
};

template <class R>
struct Resource final : ResourceBase {
    explicit Resource(R v) : value(std::move(v)) {}
    R value;
};

}  // namespace detail
}  // namespace engine
