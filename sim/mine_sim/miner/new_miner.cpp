/*
 * Makes miners from the world seed: every draw depends only on the seed, a salt and the miner's
 * index, so no miner depends on how many were made before. Quirk bonuses go straight into the
 * stored abilities.
 */
#include "sim/mine_sim/miner/new_miner.hpp"

#include "sim/mine_sim/world/seeded.hpp"

namespace mine_sim::miner {

namespace {

constexpr float QUIRK_SPEED = 1.0f + 0.18f;  // 1.1800001 in floats
constexpr float STEADY_DIG = 1.1f;
constexpr std::uint32_t STRONG_BONUS = 2;

float ability(std::uint64_t seed, std::uint64_t salt, std::uint32_t index, float base) {
    // The salt gives each ability its own draw. A value of 0 yields 0.9 of base, 0.5 yields base
    // itself and 1 yields 1.1.
    const float v = world::cell_value(seed ^ salt, static_cast<std::int32_t>(index), 0);
    return (v * 0.2f + 0.9f) * base;
}

}  // namespace

Miner new_miner(std::uint64_t seed, std::uint32_t index, const config::SimConfig& config) {
    Miner m;
    m.id = index;
    m.xp = 0;
    const auto h = static_cast<std::uint32_t>(world::cell_hash(seed, 0, 0));
    // 7 shares no factor with 24, so 24 miners in a row get different names. With h % 24 = 20,
    // indices 0, 1 and 2 take names 20, 3 and 10.
    const std::uint32_t name_index = (h % 24u + 7u * index) % 24u;
    m.name = std::string(MINER_NAMES[name_index]);
    const auto i = static_cast<std::int32_t>(index);
    // The mask yields 0 to 3, exactly the four Trait values.
    m.quirk = static_cast<Trait>(world::cell_hash(seed ^ 0xA1u, i, 0) & 3u);
    m.look = static_cast<std::uint32_t>(world::cell_hash(seed ^ 0xA2u, i, 0));
    m.walk = ability(seed, 0xA3u, index, config.walk_speed);
    m.climb = ability(seed, 0xA4u, index, config.climb_speed);
    m.dig = ability(seed, 0xA5u, index, config.dig_speed);
    switch (m.quirk) {
        case Trait::Swift: m.walk = m.walk * QUIRK_SPEED; break;
        case Trait::Hardy: m.climb = m.climb * QUIRK_SPEED; break;
        case Trait::Steady: m.dig = m.dig * STEADY_DIG; break;
        // Strong is handled below, once capacity has been set.
        case Trait::Strong: break;
    }
    m.capacity = config.carry_capacity;
    if (m.quirk == Trait::Strong) {
        // Saturate: a huge configured capacity must not wrap to a tiny bag.
        m.capacity = add_saturating(m.capacity, STRONG_BONUS);
    }
    return m;
}

std::vector<NewMiner> initial_miners(std::uint64_t seed, const config::SimConfig& config) {
    std::vector<NewMiner> out;
    out.reserve(config.starting_miners);
    for (std::uint32_t i = 0; i < config.starting_miners; ++i) {
        Body body;
        // 2.5 columns apart from -5: -5, -2.5, 0 and so on.
        body.x = static_cast<float>(i) * 2.5f - 5.0f;
        out.push_back({new_miner(seed, i, config), body, Bag{}});
    }
    return out;
}

}  // namespace mine_sim::miner
