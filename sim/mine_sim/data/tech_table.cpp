/*
 * Gives the research rules of each tech: what a study costs, how many rounds it takes, how long a
 * round lasts and which techs come first. Rounds and seconds are read from a table by enum value,
 * while costs and prerequisites come from switches.
 */
#include "sim/mine_sim/data/tech_table.hpp"

#include <array>

namespace mine_sim::data {

namespace {

struct TechRow {
    std::uint32_t rounds;
    float seconds;
};

// In enum order. Mechanics, the fourth row, takes 6 rounds of 12 seconds, 72 seconds in all. The
// last four rows belong to techs that tech_startable refuses, and they keep each Tech value a
// valid index.
constexpr std::array<TechRow, TECH_COUNT> TECHS{{
    {3, 8.0f}, {4, 10.0f}, {4, 12.0f}, {6, 12.0f}, {4, 14.0f}, {4, 16.0f}, {4, 20.0f},
    {1, 1.0f}, {1, 1.0f}, {1, 1.0f}, {1, 1.0f},
}};

// These arrays live at namespace scope because prerequisites returns spans that point into them; a
// local array would be gone once the function returned.
constexpr std::array<Tech, 1> AFTER_CARPENTRY{Tech::Carpentry};
constexpr std::array<Tech, 1> AFTER_SMELTING{Tech::Smelting};
constexpr std::array<Tech, 1> AFTER_FORGING{Tech::Forging};
constexpr std::array<Tech, 1> AFTER_MECHANICS{Tech::Mechanics};
constexpr std::array<Tech, 2> AFTER_ENGINEERING_AND_STEEL{Tech::Engineering, Tech::Steelmaking};
constexpr std::array<Tech, 1> AFTER_DRILLING{Tech::Drilling};
constexpr std::array<Tech, 2> AFTER_STEAM_AND_CARTS{Tech::SteamPower, Tech::Carts};
constexpr std::array<Tech, 1> AFTER_HOIST{Tech::Hoist};

}  // namespace

ItemCounts study_cost(Tech tech) {
    switch (tech) {
        case Tech::Carpentry: return counts_from({{Item::Plank, 2}});
        case Tech::Smelting: return counts_from({{Item::Plank, 1}, {Item::Copper, 1}, {Item::Coal, 1}});
        case Tech::Forging: return counts_from({{Item::IronBar, 1}, {Item::CopperBar, 1}});
        case Tech::Mechanics: return counts_from({{Item::Fitting, 1}, {Item::Plank, 1}});
        case Tech::Steelmaking: return counts_from({{Item::IronBar, 1}, {Item::Coal, 1}});
        case Tech::Engineering: return counts_from({{Item::Gear, 1}, {Item::Plank, 1}});
        case Tech::Drilling: return counts_from({{Item::Gear, 1}, {Item::Bushing, 1}});
        // The techs that cannot be started yet have an empty cost.
        case Tech::SteamPower:
        case Tech::Hoist:
        case Tech::Carts:
        case Tech::Railway: return {};
    }
    return {};
}

std::uint32_t rounds_needed(Tech tech) { return TECHS[static_cast<std::size_t>(tech)].rounds; }
float round_seconds(Tech tech) { return TECHS[static_cast<std::size_t>(tech)].seconds; }

// Lists only the direct prerequisites, so Mechanics names Forging but not Smelting. An empty span
// means that nothing has to come first.
std::span<const Tech> prerequisites(Tech tech) {
    switch (tech) {
        case Tech::Carpentry: return {};
        case Tech::Smelting: return AFTER_CARPENTRY;
        case Tech::Forging: return AFTER_SMELTING;
        case Tech::Mechanics: return AFTER_FORGING;
        case Tech::Steelmaking: return AFTER_FORGING;
        case Tech::Engineering: return AFTER_MECHANICS;
        // The two branches that split after Forging meet again here.
        case Tech::Drilling: return AFTER_ENGINEERING_AND_STEEL;
        case Tech::SteamPower: return AFTER_DRILLING;
        case Tech::Hoist: return AFTER_STEAM_AND_CARTS;
        case Tech::Carts: return AFTER_DRILLING;
        case Tech::Railway: return AFTER_HOIST;
    }
    return {};
}

}  // namespace mine_sim::data
