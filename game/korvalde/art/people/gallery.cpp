/*
 * Collects a fixed list of pictures: one strip for each chosen look word, in array order, then the
 * ladder. Each word passes through miner_look to become a palette before miner_strip draws it.
 */
#include "game/korvalde/art/people/gallery.hpp"

#include <array>
#include <cstdint>
#include <cstdio>

#include "game/korvalde/art/people/ladder.hpp"
#include "game/korvalde/art/people/look.hpp"
#include "game/korvalde/art/people/strip.hpp"

namespace korvalde::art::people {
namespace {

// Look words that between them show every face, build, skin, hair and helmet.
constexpr std::array<std::uint32_t, 6> LOOKS = {0x00000000u, 0x0011a2c3u, 0x0125e917u,
                                               0x0238b4f5u, 0x00230000u, 0x01320007u};

}  // namespace

std::vector<std::pair<std::string, Canvas>> people_gallery() {
    std::vector<std::pair<std::string, Canvas>> pictures;
    for (const std::uint32_t look : LOOKS) {
        char name[32];
        // Eight zero-padded digits keep every name the same length, 21 characters, which fits the
        // buffer with its terminator.
        std::snprintf(name, sizeof name, "people_miner_%08x", static_cast<unsigned>(look));
        pictures.emplace_back(name, miner_strip(miner_look(look)));
    }
    pictures.emplace_back("people_ladder", paint_ladder());
    return pictures;
}

}  // namespace korvalde::art::people
