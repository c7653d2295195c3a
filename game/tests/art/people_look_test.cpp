// A miner's palette from the look word: each field reads its own bits.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/korvalde/art/people/look.hpp"
#include "game/korvalde/art/ramps.hpp"

namespace korvalde::art::people {
namespace {

TEST(MinerLook, ZeroIsTheFirstOfEverything) {
    const MinerLook look = miner_look(0);
    // An all-zero word does not mean ramp 0 throughout: the trousers start at ramp 1 and the
    // helmet at ramp 3.
    EXPECT_EQ(look.shirt, RAMPS[0]);
    EXPECT_EQ(look.trousers, RAMPS[1]);
    EXPECT_EQ(look.helmet, RAMPS[3]);
    EXPECT_EQ(look.skin, SKIN_RAMPS[0]);
    EXPECT_EQ(look.hair, HAIR_RAMPS[0]);
    EXPECT_EQ(look.face, FACE_BEARD);
    EXPECT_EQ(look.build, 0.0f);
}

TEST(MinerLook, TrousersNeverShareTheShirtsRamp) {
    struct Case {
        std::uint32_t look;
        std::size_t shirt;
        std::size_t trousers;
    };
    // In these rows the shirt index is the word modulo 6 and bits 4-5 choose trousers 1, 5, 2 or
    // 4. Word 0x11 is 17, so the shirt is 5, bits 4-5 hold 1, which also picks 5, and the clash
    // falls back to ramp 6.
    const Case cases[] = {
        {0x10, 4, 5},  // trousers pick 5, shirt is 4
        {0x05, 5, 1},  // trousers pick 1
        {0x11, 5, 6},  // both would be 5: wood instead
        {0x24, 0, 2},
        {0x34, 4, 6},  // both would be 4
        {0x31, 1, 4},
        {0x01, 1, 6},  // both would be 1
    };
    for (const Case& c : cases) {
        const MinerLook look = miner_look(c.look);
        EXPECT_EQ(look.shirt, RAMPS[c.shirt]) << std::hex << c.look;
        EXPECT_EQ(look.trousers, RAMPS[c.trousers]) << std::hex << c.look;
    }
    // The words 0 to 63 run through every setting of the low six bits, so each trouser pick meets
    // all the low-nibble values.
    for (std::uint32_t w = 0; w < 64; ++w) EXPECT_NE(miner_look(w).shirt, miner_look(w).trousers) << w;
}

TEST(MinerLook, SkinHairHelmetFaceAndBuildBits) {
    // Bits 12-13 hold four values for three skins: 0 and 1 both give the first, 2 the second and 3
    // the third.
    EXPECT_EQ(miner_look(0x1000).skin, SKIN_RAMPS[0]);
    EXPECT_EQ(miner_look(0x2000).skin, SKIN_RAMPS[1]);
    EXPECT_EQ(miner_look(0x3000).skin, SKIN_RAMPS[2]);
    EXPECT_EQ(miner_look(0x30000).hair, HAIR_RAMPS[3]);
    EXPECT_EQ(miner_look(0x10000).hair, HAIR_RAMPS[1]);
    // The helmet mixes bits 8-9 with bits 17-18.
    EXPECT_EQ(miner_look(0x100).helmet, RAMPS[7]);
    EXPECT_EQ(miner_look(0x300).helmet, RAMPS[5]);
    EXPECT_EQ(miner_look(0x20000).helmet, RAMPS[7]);
    // Both pairs hold 1 here and cancel to the pick for 0, as an exclusive or does; a sum would
    // give 2, which is ramp 0.
    EXPECT_EQ(miner_look(0x20100).helmet, RAMPS[3]);
    EXPECT_EQ(miner_look(0x40000).helmet, RAMPS[0]);
    EXPECT_EQ(miner_look(0x300000).face, FACE_HAIR_TAIL);
    EXPECT_EQ(miner_look(0x100000).face, FACE_MOUSTACHE);
    EXPECT_EQ(miner_look(0x01000000).build, 0.8f);
    EXPECT_EQ(miner_look(0x02000000).build, 1.6f);
    // The top byte counts modulo 3 in steps of 0.8, so 3 wraps round to no extra build.
    EXPECT_EQ(miner_look(0x03000000).build, 0.0f);
    EXPECT_EQ(miner_look(0xff000000).build, 0.0f);  // 255 % 3
}

}  // namespace
}  // namespace korvalde::art::people
