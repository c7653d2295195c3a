#include "game/korvalde/art/people/ladder.hpp"

#include <array>

#include "game/korvalde/art/ramps.hpp"
#include "game/korvalde/art/works/parts.hpp"

namespace korvalde::art::people {
namespace {

struct Rung {
    std::int32_t top;  // two light rows from here, then one dark row
    std::int32_t left;
    std::int32_t right;
};

// Each rung spans the gap between the rails, so they widen toward the foot.
constexpr std::array<Rung, 5> RUNGS = {{{14, 12, 28}, {25, 10, 29}, {36, 9, 31}, {47, 8, 32}, {58, 6, 33}}};

constexpr std::uint32_t BOARD_SEED = 90;

}  // namespace

Canvas paint_ladder() {
    Canvas c(40, 64);
    const Ramp& wood = RAMPS[row::WOOD];
    // The rails run out past the bottom edge.
    shaded_limb(c, 12.0f, 3.0f, 5.0f, 66.0f, 3.0f, 3.0f, wood, 0.1f);
    shaded_limb(c, 28.0f, 3.0f, 35.0f, 66.0f, 3.0f, 3.0f, wood, -0.04f);
    for (const Rung& rung : RUNGS) {
        const std::int32_t w = rung.right - rung.left + 1;
        fill_rect(c, rung.left, rung.top, w, 2, wood[4]);
        fill_rect(c, rung.left, rung.top + 2, w, 1, wood[1]);
    }
    works::plank(c, 7, 0, 26, 4, BOARD_SEED, true);
    outline(c, OUTLINE_COLOUR);
    return c;
}

}  // namespace korvalde::art::people
