// The debug text of every kind of miner phase.
#include <gtest/gtest.h>

#include <string>

#include "sim/mine_sim/miner/phase.hpp"

namespace {

using namespace mine_sim;
using miner::Phase;
using mine::Site;

// ToSite and ToTree wrap their value in parentheses, phases without data print a bare name, and
// the others list named fields in braces. Floats use their shortest form but keep a decimal, as in
// 7.0. A load follows the order of the items, not of insertion: Steel is given before Plank here
// yet printed after it.
TEST(MinerPhaseText, EveryFormOfPhase) {
    const struct {
        Phase phase;
        std::string text;
    } cases[] = {
        {Phase{Phase::Idle{}}, "Idle"},
        {Phase{Phase::ToSite{Site{Site::Shaft{}}}}, "ToSite(Shaft)"},
        {Phase{Phase::ToSite{Site{Site::Face{1, 0}}}}, "ToSite(Face { level: 1, side: 0 })"},
        {Phase{Phase::Mining{Site{Site::Ore{0, -3}}, {-3, 2}, 0.5f}},
         "Mining { site: Ore { level: 0, x: -3 }, tile: (-3, 2), progress: 0.5 }"},
        {Phase{Phase::Mining{Site{Site::Shaft{}}, {0, 6}, 0.0f}},
         "Mining { site: Shaft, tile: (0, 6), progress: 0.0 }"},
        {Phase{Phase::Collecting{Site{Site::Face{0, 1}}, Item::Coal, 3, 0.7f}},
         "Collecting { site: Face { level: 0, side: 1 }, item: Coal, amount: 3, left: 0.7 }"},
        {Phase{Phase::ToStore{}}, "ToStore"},
        {Phase{Phase::Unloading{1.2f}}, "Unloading { left: 1.2 }"},
        {Phase{Phase::ToTree{-20}}, "ToTree(-20)"},
        {Phase{Phase::Chopping{31, 7.0f}}, "Chopping { tree: 31, left: 7.0 }"},
        {Phase{Phase::Fetch{3, counts_from({{Item::Wood, 3}})}}, "Fetch { to: 3, load: {Wood: 3} }"},
        {Phase{Phase::Fetch{3, ItemCounts{}}}, "Fetch { to: 3, load: {} }"},
        {Phase{Phase::Loading{2, counts_from({{Item::Steel, 1}, {Item::Plank, 6}}), 0.8f}},
         "Loading { to: 2, load: {Plank: 6, Steel: 1}, left: 0.8 }"},
        {Phase{Phase::Deliver{4}}, "Deliver { to: 4 }"},
        {Phase{Phase::Dropping{4, 0.033333335f}}, "Dropping { to: 4, left: 0.033333335 }"},
        {Phase{Phase::Build{1}}, "Build { at: 1 }"},
        {Phase{Phase::Pickup{7}}, "Pickup { from: 7 }"},
        {Phase{Phase::Taking{7, -0.0333333f}}, "Taking { from: 7, left: -0.0333333 }"},
    };
    // Compares the complete text, so spacing, field names and number format all count; changing
    // one of them in phase_text means changing the table as well.
    for (const auto& c : cases) EXPECT_EQ(miner::phase_text(c.phase), c.text);
}

// The two arrays are matched by position, so an entry added to one needs its partner at the same
// place in the other.
TEST(MinerPhaseText, NamesFollowTheVariantOrder) {
    const Phase phases[] = {Phase{Phase::Idle{}},      Phase{Phase::ToSite{}},   Phase{Phase::Mining{}},
                            Phase{Phase::Collecting{}}, Phase{Phase::ToStore{}},  Phase{Phase::Unloading{}},
                            Phase{Phase::ToTree{}},    Phase{Phase::Chopping{}}, Phase{Phase::Fetch{}},
                            Phase{Phase::Loading{}},   Phase{Phase::Deliver{}},  Phase{Phase::Dropping{}},
                            Phase{Phase::Build{}},     Phase{Phase::Pickup{}},   Phase{Phase::Taking{}}};
    const char* names[] = {"Idle",    "ToSite",  "Mining",  "Collecting", "ToStore", "Unloading", "ToTree", "Chopping",
                           "Fetch",   "Loading", "Deliver", "Dropping",   "Build",   "Pickup",    "Taking"};
    // The loop is bounded by PHASE_COUNT and not by the arrays. If that count grows, both arrays
    // must grow with it, or the loop reads past their ends.
    for (std::size_t i = 0; i < miner::PHASE_COUNT; ++i) EXPECT_EQ(miner::phase_name(phases[i]), names[i]);
    EXPECT_EQ(Phase{}, Phase{Phase::Idle{}});  // a default phase is Idle
}

}  // namespace
