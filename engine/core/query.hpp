#pragma once
// A query over entities that have every listed component. It walks the entities of the
// smallest set, as they were when the query was made, and checks the others. `C` yields
// `C&` and marks the component changed; `const C` yields `const C&`.
// The loop body may despawn entities or remove components: what no longer matches is
// skipped, and entities that start matching meanwhile are not visited. A reference
// yielded for one entity is only valid until the body next inserts, removes or despawns
// anything with that component type (removal moves the last value into the hole).
#include <algorithm>
#include <array>
#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/storage.hpp"

namespace engine {

template <class... C>
class Query {
    static_assert(sizeof...(C) > 0, "a query names at least one component");
    using Stores = std::tuple<detail::Storage<std::remove_const_t<C>>*...>;
    using Indices = std::index_sequence_for<C...>;

public:
    using Item = std::tuple<Entity, C&...>;

    Query(Stores stores, Tick tick) : stores_(stores), tick_(tick) {
        std::apply(
            [&](auto*... s) {
                const bool all_present = ((s != nullptr) && ...);
                if (!all_present) return;
                const std::vector<Entity>* smallest = nullptr;
                const auto pick = [&](const std::vector<Entity>& entities) {
                    if (smallest == nullptr || entities.size() < smallest->size()) smallest = &entities;
                };
                (pick(s->entities), ...);
                size_ = smallest->size();
                if (size_ <= INLINE)
                    std::copy(smallest->begin(), smallest->end(), inline_.begin());
                else
                    spilled_ = *smallest;
            },
            stores_);
    }

    struct Sentinel {};
    class Iterator {
    public:
        Iterator(const Query* q, std::size_t i) : q_(q), i_(i) { skip(); }
        Item operator*() const { return q_->fetch(q_->entity(i_), Indices{}); }
        Iterator& operator++() {
            ++i_;
            skip();
            return *this;
        }
        bool operator!=(Sentinel) const { return i_ < q_->size_; }
        bool operator==(Sentinel s) const { return !(*this != s); }

    private:
        void skip() {
            while (i_ < q_->size_ && !q_->matches(q_->entity(i_))) ++i_;
        }
        const Query* q_;
        std::size_t i_;
    };

    Iterator begin() const { return Iterator(this, 0); }
    Sentinel end() const { return {}; }
    bool empty() const { return !(begin() != end()); }

private:
    // The entities to visit: a few are kept inline, so that a query allocates nothing
    // (systems make queries every tick).
    static constexpr std::size_t INLINE = 16;
    Entity entity(std::size_t i) const { return size_ <= INLINE ? inline_[i] : spilled_[i]; }

    // A despawned entity has lost its components; a slot reused since holds another generation.
    bool matches(Entity e) const {
        return std::apply(
            [&](auto*... s) {
                const auto has = [&](const auto* store) {
                    const std::uint32_t slot = store->slot(e.index);
                    return slot != detail::NO_SLOT && store->entities[slot] == e;
                };
                return (has(s) && ...);
            },
            stores_);
    }
    template <std::size_t... I>
    Item fetch(Entity e, std::index_sequence<I...>) const {
        return Item(e, fetch_one<I>(e)...);
    }
    template <std::size_t I>
    auto& fetch_one(Entity e) const {
        using Want = std::tuple_element_t<I, std::tuple<C...>>;
        auto* s = std::get<I>(stores_);
        const std::uint32_t slot = s->slot(e.index);
        if constexpr (!std::is_const_v<Want>) {
            s->changed[slot] = tick_;
            return s->values[slot];
        } else {
            return static_cast<const std::remove_const_t<Want>&>(s->values[slot]);
        }
    }

    Stores stores_;
    Tick tick_;
    std::size_t size_ = 0;
    std::array<Entity, INLINE> inline_{};
    std::vector<Entity> spilled_;
};

}  // namespace engine
