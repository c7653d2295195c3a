#include "sim/mine_sim/world/trees.hpp"

#include <algorithm>

#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/data/kind_table.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/world/seeded.hpp"

namespace mine_sim::world {
namespace {

// Trees use only the low half of the world seed.
std::uint64_t tree_seed(std::uint64_t seed) { return seed & 0xFFFFFFFFu; }

// A stump under (or right beside) a ground building never grows back.
bool under_building(const factory::Factory& factory, std::int32_t x) {
    return std::any_of(factory.buildings.begin(), factory.buildings.end(), [x](const factory::Building& b) {
        const factory::Place::Ground* g = factory::ground_place(b);
        if (g == nullptr) return false;
        // 64-bit: a saved column near the 32-bit limits must not overflow.
        const std::int64_t bx = g->x;
        const std::int64_t w = data::kind_width(b.kind);
        return bx - 1 <= x && x <= bx + w;
    });
}

}  // namespace

std::optional<float> natural_tree(std::uint64_t seed, std::int32_t x) {
    if (x >= -13 && x <= 14) return std::nullopt;  // the clearing around the shaft and the store
    const std::uint64_t s = tree_seed(seed);
    const float n = fbm_noise(s ^ 0x7bu, static_cast<float>(x) / 13.0f, 0.0f, 2);
    const float p = (n - 0.38f) * 1.1f + 0.1f;
    if (!(p > cell_value(s ^ 0x7au, x, 5))) return std::nullopt;
    return cell_value(s ^ 0x7au, x, 7) * 0.94f;
}

std::optional<float> tree_at(const factory::Factory& factory, std::uint64_t seed, std::int32_t x,
                             std::uint64_t tick) {
    if (!natural_tree(seed, x)) return std::nullopt;
    const auto stump = factory.stumps.find(x);
    if (stump == factory.stumps.end()) return 1.0f;
    if (under_building(factory, x)) return 0.0f;
    // A stump felled "in the future" (a saved tick ahead of the clock) counts as just felled.
    const std::uint64_t age = tick > stump->second ? tick - stump->second : 0;
    return static_cast<float>(std::min(1.0, ticks_to_seconds(age) / 1500.0));
}

}  // namespace mine_sim::world
