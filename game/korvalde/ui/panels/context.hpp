#pragma once
// What a rebuild of the side panel reads: a snapshot of the miners and references to the
// simulation's state and the art, lent to the view builders for one call.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "game/korvalde/ui/fonts.hpp"
#include "game/korvalde/view/works/works_art.hpp"
#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/item.hpp"
#include "sim/mine_sim/miner/phase.hpp"
#include "sim/mine_sim/store.hpp"

namespace korvalde::ui::panels {

struct PanelMiner {
    std::string name;
    mine_sim::miner::Phase phase;
    mine_sim::ItemCounts bag;
};

struct PanelContext {
    std::vector<PanelMiner> miners;  // by miner id, ascending
    const mine_sim::factory::Factory& factory;
    const mine_sim::Store& store;
    const mine_sim::Clock& clock;
    const view::works::WorksArt& art;
    const UiFonts& fonts;
    mine_sim::ItemCounts totals;  // stock_totals of this moment
};

// Every miner's name, activity and bag, sorted by id.
std::vector<PanelMiner> collect_miners(engine::World& world);

// What order targets are measured against: the store, the bags, every building's output
// and the output of every batch under way. Inputs do not count.
mine_sim::ItemCounts stock_totals(const mine_sim::factory::Factory& factory, const mine_sim::Store& store,
                                  const std::vector<PanelMiner>& miners);

// "<building>: chýba <item>" for a machine waiting for an item the store has none of.
std::optional<std::string> missing_input_line(const PanelContext& context,
                                              const mine_sim::factory::Building& building);

}  // namespace korvalde::ui::panels
