// New miners from the world seed: names, quirks, abilities, starting places; skill and bag limit.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "sim/mine_sim/config/sim_config.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/miner/miner.hpp"
#include "sim/mine_sim/miner/new_miner.hpp"
#include "sim/mine_sim/world/seeded.hpp"

namespace {

using namespace mine_sim;
using miner::Trait;

// The default config starts with three miners, and each id equals the miner's place in the list.
// The first one's capacity of 9 is the usual 7 plus the 2 that Strong adds.
TEST(MinerIdentity, SeedZeroGivesJozoImroAndRudoAndAStrongFirstMiner) {
    const config::SimConfig config;
    const auto miners = miner::initial_miners(0, config);
    ASSERT_EQ(miners.size(), 3u);
    EXPECT_EQ(miners[0].miner.name, "Jožo");
    EXPECT_EQ(miners[1].miner.name, "Imro");
    EXPECT_EQ(miners[2].miner.name, "Rudo");
    EXPECT_EQ(miners[0].miner.quirk, Trait::Strong);
    EXPECT_EQ(miners[0].miner.capacity, 9u);
    for (std::uint32_t i = 0; i < 3; ++i) EXPECT_EQ(miners[i].miner.id, i);
}

TEST(MinerIdentity, TwentyFourMinersHaveTwentyFourNamesAndTheNextRepeatsTheFirst) {
    const config::SimConfig config;
    // The seeds include zero and the largest 64-bit value, so the choice of names is checked at
    // both ends of the seed range.
    for (const std::uint64_t seed : {0ull, 1ull, 987654321ull, 0xFFFFFFFFFFFFFFFFull}) {
        std::set<std::string> names;
        for (std::uint32_t i = 0; i < 24; ++i) names.insert(miner::new_miner(seed, i, config).name);
        EXPECT_EQ(names.size(), 24u) << seed;
        EXPECT_EQ(miner::new_miner(seed, 24, config).name, miner::new_miner(seed, 0, config).name) << seed;
    }
}

TEST(MinerIdentity, AbilitiesLieWithinATenthOfTheConstantsBeforeTheQuirk) {
    const config::SimConfig config;
    std::set<Trait> seen;
    for (std::uint32_t i = 0; i < 200; ++i) {
        const miner::Miner m = miner::new_miner(42, i, config);
        seen.insert(m.quirk);
        const float walk_bonus = m.quirk == Trait::Swift ? 1.1800001f : 1.0f;
        const float climb_bonus = m.quirk == Trait::Hardy ? 1.1800001f : 1.0f;
        const float dig_bonus = m.quirk == Trait::Steady ? 1.1f : 1.0f;
        // The quirk bonus multiplies the rolled ability, so it scales both bounds as well. The
        // factors 0.9999 and 1.0001 leave room for float rounding at the ends of the range.
        EXPECT_GE(m.walk, 0.9f * config.walk_speed * walk_bonus * 0.9999f);
        EXPECT_LE(m.walk, 1.1f * config.walk_speed * walk_bonus * 1.0001f);
        EXPECT_GE(m.climb, 0.9f * config.climb_speed * climb_bonus * 0.9999f);
        EXPECT_LE(m.climb, 1.1f * config.climb_speed * climb_bonus * 1.0001f);
        EXPECT_GE(m.dig, 0.9f * config.dig_speed * dig_bonus * 0.9999f);
        EXPECT_LE(m.dig, 1.1f * config.dig_speed * dig_bonus * 1.0001f);
        EXPECT_EQ(m.capacity, m.quirk == Trait::Strong ? 9u : 7u);
        EXPECT_EQ(m.xp, 0u);
    }
    EXPECT_EQ(seen.size(), 4u);  // every quirk turns up among 200 miners
}

TEST(MinerIdentity, AbilitiesAreSeededRollsTimesTheQuirkBonus) {
    const config::SimConfig config;
    // Maps a cell value v to v * 0.2 + 0.9 times the base: 0.5 gives the base itself, 0 gives nine
    // tenths of it. The checks below compare floats for equality, so the order of these operations
    // matters, with the bonus multiplied in last.
    const auto roll = [](std::uint64_t salt, std::uint32_t i, float base) {
        return (world::cell_value(5 ^ salt, static_cast<std::int32_t>(i), 0) * 0.2f + 0.9f) * base;
    };
    for (std::uint32_t i = 0; i < 50; ++i) {
        const miner::Miner m = miner::new_miner(5, i, config);
        // The low two bits of the hash pick the quirk, so the numeric order of Trait is part of
        // what a seed means; reordering the enum would give the same seed different miners.
        EXPECT_EQ(static_cast<std::uint64_t>(m.quirk), world::cell_hash(5 ^ 0xA1, static_cast<std::int32_t>(i), 0) & 3);
        // The cast keeps the low 32 bits of the hash. Each rolled property has its own salt, 0xA1
        // to 0xA5, so the rolls are independent of each other's order.
        EXPECT_EQ(m.look, static_cast<std::uint32_t>(world::cell_hash(5 ^ 0xA2, static_cast<std::int32_t>(i), 0)));
        EXPECT_EQ(m.walk, roll(0xA3, i, config.walk_speed) * (m.quirk == Trait::Swift ? 1.1800001f : 1.0f));
        EXPECT_EQ(m.climb, roll(0xA4, i, config.climb_speed) * (m.quirk == Trait::Hardy ? 1.1800001f : 1.0f));
        EXPECT_EQ(m.dig, roll(0xA5, i, config.dig_speed) * (m.quirk == Trait::Steady ? 1.1f : 1.0f));
    }
}

TEST(MinerIdentity, StartingMinersStandSideBySideLeftOfTheShaft) {
    const auto miners = miner::initial_miners(3, config::SimConfig{});
    ASSERT_EQ(miners.size(), 3u);
    // The places are 2.5 apart, x = -5 + 2.5 * i, so the third miner stands at 0.
    const float xs[] = {-5.0f, -2.5f, 0.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        const miner::Body& b = miners[i].body;
        EXPECT_EQ(b.x, xs[i]);
        EXPECT_EQ(b.y, 0.0f);
        EXPECT_EQ(b.lift, 0.0f);
        EXPECT_EQ(b.facing, 1.0f);
        EXPECT_EQ(b.phase, miner::Phase{miner::Phase::Idle{}});
        EXPECT_FALSE(b.climbing);
        EXPECT_EQ(b.swing, 0.0f);
        EXPECT_TRUE(counts_empty(miners[i].bag.items));
    }
    config::SimConfig none;
    none.starting_miners = 0;
    EXPECT_TRUE(miner::initial_miners(3, none).empty());
}

TEST(MinerIdentity, CapacityBonusesSaturateInsteadOfWrapping) {
    config::SimConfig config;
    // One below the largest value: adding Strong's 2 in plain 32-bit arithmetic would wrap to 0
    // and leave a miner who can carry nothing.
    config.carry_capacity = UINT32_MAX - 1;
    const miner::Miner strong = miner::new_miner(0, 0, config);  // seed 0's first miner is Strong
    ASSERT_EQ(strong.quirk, Trait::Strong);
    EXPECT_EQ(strong.capacity, UINT32_MAX);

    factory::Factory f;
    EXPECT_EQ(miner::carry_limit(strong, f), UINT32_MAX);
    // Carpentry raises the limit by 4, which must change nothing on a capacity already at the
    // maximum. The same factory later turns 7 into 11, while a fresh one leaves it at 7.
    f.known.insert(data::Tech::Carpentry);
    EXPECT_EQ(miner::carry_limit(strong, f), UINT32_MAX);

    miner::Miner seven;
    seven.capacity = 7;
    EXPECT_EQ(miner::carry_limit(seven, f), 11u);
    EXPECT_EQ(miner::carry_limit(seven, factory::Factory{}), 7u);
}

// The cases sit on both sides of a threshold: 159 / 40 is 3.975 with a root just under 2, so level
// 1, while 160 / 40 is 4 and gives level 2. The largest experience must not overflow on the way to
// its level.
TEST(MinerIdentity, SkillLevelIsTheTruncatedRootOfAFortiethOfTheExperience) {
    const struct {
        std::uint32_t xp;
        std::uint32_t level;
    } cases[] = {{0, 0}, {39, 0}, {40, 1}, {159, 1}, {160, 2}, {359, 2}, {360, 3}, {16000, 20}, {UINT32_MAX, 10362}};
    for (const auto& c : cases) {
        miner::Miner m;
        m.xp = c.xp;
        EXPECT_EQ(miner::skill_level(m), c.level) << c.xp;
    }
}

}  // namespace
