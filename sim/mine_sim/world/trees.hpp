#pragma once
// Trees on the surface: where they grow naturally, and how far a felled one has grown back.
#include <cstdint>
#include <optional>

namespace mine_sim::factory {
struct Factory;
}

namespace mine_sim::world {

// The trunk's offset within column x, in [0, 0.94), when a tree grows there naturally.
// Only the seed's low 32 bits count.
std::optional<float> natural_tree(std::uint64_t seed, std::int32_t x);
// Growth in [0, 1] of the tree at x (1 for a grown tree), none when no tree grows there.
[[nodiscard]] std::optional<float> tree_at(const factory::Factory& factory, std::uint64_t seed, std::int32_t x,
                                           std::uint64_t tick);

}  // namespace mine_sim::world
