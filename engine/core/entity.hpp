#pragma once
// An entity handle: a slot index plus the generation of that slot, so a handle kept
// after despawn never refers to the slot's next occupant.
#include <cstdint>
#include <functional>

namespace engine {

struct Entity {
    std::uint32_t index = UINT32_MAX;
    std::uint32_t generation = 0;

    bool operator==(const Entity&) const = default;
    [[nodiscard]] bool is_null() const { return index == UINT32_MAX; }
};

inline constexpr Entity NULL_ENTITY{};

}  // namespace engine

template <>
struct std::hash<engine::Entity> {
    std::size_t operator()(const engine::Entity& e) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t{e.generation} << 32) | e.index);
    }
};
