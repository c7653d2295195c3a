#pragma once
// Where each entity a UI pass collected sits in that pass's own array, found again by
// entity without hashing. A later occupant of the same entity index is no match.
#include <cstdint>
#include <vector>

#include "engine/core/entity.hpp"

namespace engine::ui {

class EntitySlots {
public:
    static constexpr std::uint32_t NONE = UINT32_MAX;

    void set(Entity e, std::uint32_t slot) {
        if (e.index >= entries_.size()) entries_.resize(std::size_t{e.index} + 1);
        entries_[e.index] = {e, slot};
    }
    // NONE when `e` was not given a slot.
    [[nodiscard]] std::uint32_t find(Entity e) const {
        if (e.index >= entries_.size()) return NONE;
        const Entry& entry = entries_[e.index];
        return entry.entity == e ? entry.slot : NONE;
    }

private:
    struct Entry {
        Entity entity;
        std::uint32_t slot = NONE;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine::ui
