#include "sim/mine_sim/miner/miner.hpp"

#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/num.hpp"

namespace mine_sim::miner {

namespace {
constexpr std::uint32_t CARPENTRY_BONUS = 4;
}

std::uint32_t skill_level(const Miner& miner) {
    return num::sat_u32(num::sqrt(static_cast<float>(miner.xp) / 40.0f));
}

std::uint32_t carry_limit(const Miner& miner, const factory::Factory& factory) {
    if (!factory.known.contains(data::Tech::Carpentry)) return miner.capacity;
    // A capacity near the top of the range (an edited save) must not wrap to a tiny bag.
    return add_saturating(miner.capacity, CARPENTRY_BONUS);
}

}  // namespace mine_sim::miner
