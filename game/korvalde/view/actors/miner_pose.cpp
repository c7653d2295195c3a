/*
 * Turns one miner's simulation state into a strip frame and the positions of its sprites, without
 * touching the world. carried_load comes first, because its result selects among the climbing and
 * walking frames; place_miner then blends the position, asks miner_frame for the frame and offsets
 * the parts from the same rounded point. Cycles are driven by distance, swing or the clock, each
 * reduced to a fraction that step_in maps to a frame.
 */
#include "game/korvalde/view/actors/miner_pose.hpp"

#include <algorithm>
#include <cmath>
#include <variant>

#include "game/korvalde/art/art_math.hpp"
#include "game/korvalde/art/people/person.hpp"
#include "game/korvalde/art/people/strip.hpp"
#include "game/korvalde/view/draw_order.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::view::actors {
namespace {

namespace num = mine_sim::num;
namespace people = art::people;
using mine_sim::miner::Phase;

// frames[min(floor(count * fraction), count - 1)]: a fraction that rounds up to 1 stays
// on the last frame.
std::uint32_t step_in(people::FrameRange frames, float fraction) {
    // With 8 frames, a fraction of 0.3 gives 2.4, so k is 2. An empty range gives k = 0 and
    // returns `first`.
    const std::uint32_t k = num::sat_u32(std::floor(static_cast<float>(frames.count) * fraction));
    return frames.first + std::min(k, frames.count - 1);
}

people::FrameRange by_load(Load load, people::FrameRange none, people::FrameRange sack, people::FrameRange crate) {
    switch (load) {
        case Load::Sack: return sack;
        case Load::Crate: return crate;
        case Load::None: break;
    }
    return none;
}

}  // namespace

engine::Rect strip_rect(std::uint32_t frame) {
    constexpr auto side = static_cast<float>(people::FRAME_SIZE);
    const float x = side * static_cast<float>(frame);
    return {{x, 0.0f}, {x + side, side}};
}

Load carried_load(const mine_sim::miner::Bag& bag, const Phase& phase, bool crates) {
    const bool on_the_way =
        std::holds_alternative<Phase::ToStore>(phase.value) || std::holds_alternative<Phase::Deliver>(phase.value);
    // Items in the bag do not show during other phases: a miner still digging with a filled bag
    // gets None.
    if (!on_the_way || mine_sim::counts_empty(bag.items)) return Load::None;
    return crates ? Load::Crate : Load::Sack;
}

// The first rule that fits wins: climbing, walking, the work phases, then standing. A miner that
// moved on level ground therefore shows strides even while its phase is Mining.
std::uint32_t miner_frame(std::uint32_t id, const mine_sim::miner::Body& body,
                          const mine_sim::miner::Previous& previous, Load load, double seconds) {
    if (body.climbing)
        return step_in(by_load(load, people::CLIMBING, people::CLIMBING_SACK, people::CLIMBING_PACK),
                       art::frac_floor(1.15f * body.y));
    if (body.x != previous.x && body.lift == 0.0f) {
        // One stride per 30/32 of a tile walked.
        return step_in(by_load(load, people::WALKING, people::CARRYING_SACK, people::CARRYING_PACK),
                       art::frac_floor(body.x * body.facing * 32.0f / 30.0f));
    }
    // One cycle per 0.8 of swing, shared by mining, chopping and building.
    const float swing = art::frac_floor(body.swing / 0.8f + 0.067f);
    if (const auto* mining = std::get_if<Phase::Mining>(&body.phase.value)) {
        const float column = static_cast<float>(mining->tile[0]);
        // Compares the miner with the middle of the tile's column: for column 4, x = 4.6 is 0.1
        // away and takes MINING_HIGH, x = 4.8 is 0.3 away and takes MINING.
        const bool straight_down = std::fabs(column + 0.5f - body.x) < 0.2f;
        return step_in(straight_down ? people::MINING_HIGH : people::MINING, swing);
    }
    if (std::holds_alternative<Phase::Chopping>(body.phase.value)) return step_in(people::CHOPPING, swing);
    if (std::holds_alternative<Phase::Build>(body.phase.value)) return step_in(people::BUILDING, swing);
    // The standing breath, out of step between miners. In double: the virtual clock grows
    // without end.
    const double breath = 0.45 * seconds + 0.37 * static_cast<double>(id);
    // Whole breaths are removed before narrowing to float: at 10 seconds miner 1 is at 4.87, so
    // 0.87 is passed on.
    return step_in(people::STANDING, static_cast<float>(breath - std::floor(breath)));
}

MinerPlacement place_miner(std::uint32_t id, const mine_sim::miner::Body& body,
                           const mine_sim::miner::Previous& previous, Load load, double seconds, float alpha) {
    const float x = num::round_away(32.0f * (previous.x + (body.x - previous.x) * alpha));
    // Simulation y grows downwards and world y upwards, hence the minus. From y = 3 to 4 at alpha
    // 0.5 this gives -112.
    const float y = num::round_away(-32.0f * (previous.y + (body.y - previous.y) * alpha));
    const float lift = num::round_away(32.0f * body.lift);
    // In the shaft the miner is seen from behind, centred on the ladder.
    const float ahead = body.climbing ? 0.0f : body.facing;

    MinerPlacement out;
    out.frame = miner_frame(id, body, previous, load, seconds);
    out.flip = body.facing < 0.0f;
    out.sprite = {x + 2.0f * ahead, y + lift - 5.0f, z::miner(id)};
    // A lift of 0.0625 is 2 pixels and hides the ladder; 0.125 is 4 pixels and shows it. Up to
    // LADDER_HEIGHT the rows equal the lift, so a ladder hung from the raised feet ends at y.
    out.ladder_shown = lift > 2.0f;
    out.ladder_rows = std::clamp(lift, 1.0f, LADDER_HEIGHT);
    out.ladder = {x, y + lift, z::LADDER};
    out.lantern = {x + 8.0f * ahead, y + lift + 37.0f, z::HALO};
    return out;
}

}  // namespace korvalde::view::actors
