/*
 * Decodes a look word into ramps, a face and a build without any other state, so the same word
 * gives the same miner each time.
 */
#include "game/korvalde/art/people/look.hpp"

namespace korvalde::art::people {

MinerLook miner_look(std::uint32_t w) {
    static constexpr std::array<std::size_t, 4> TROUSERS = {row::BLUE, row::BEIGE_STONE, row::MOSS, row::PURPLE};
    static constexpr std::array<std::size_t, 4> HELMETS = {row::BRASS, row::STEEL, row::RED, row::BEIGE_STONE};
    // Skin 0 is listed twice, so it takes two of the four bit patterns.
    static constexpr std::array<std::size_t, 4> SKINS = {0, 0, 1, 2};

    MinerLook look;
    const std::size_t shirt = w % 6u;
    std::size_t trousers = TROUSERS[(w >> 4) & 3u];
    if (trousers == shirt) trousers = row::WOOD;
    look.shirt = RAMPS[shirt];
    look.trousers = RAMPS[trousers];
    // Two bit pairs are mixed: 0x0011a2c3 gives 2 ^ 0 = 2, the red helmet.
    look.helmet = RAMPS[HELMETS[((w >> 8) ^ (w >> 17)) & 3u]];
    look.skin = SKIN_RAMPS[SKINS[(w >> 12) & 3u]];
    look.hair = HAIR_RAMPS[(w >> 16) & 3u];
    look.face = (w >> 20) & 3u;
    look.build = static_cast<float>((w >> 24) % 3u) * 0.8f;
    return look;
}

}  // namespace korvalde::art::people
