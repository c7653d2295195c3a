/*
 * Gathers what the views of the side panel share: the sorted miners, the item totals and the line
 * about a missing input. The order of calls matters, since stock_totals needs the bags from
 * collect_miners, and missing_input_line reads the totals from a finished PanelContext.
 */
#include "game/korvalde/ui/panels/context.hpp"

#include <algorithm>
#include <variant>

#include "game/korvalde/ui/names.hpp"
#include "sim/mine_sim/data/process_table.hpp"
#include "sim/mine_sim/factory/status.hpp"
#include "sim/mine_sim/miner/miner.hpp"

namespace korvalde::ui::panels {

namespace factory = mine_sim::factory;

std::vector<PanelMiner> collect_miners(engine::World& world) {
    // The id is kept beside each miner only for the sort, because PanelMiner has no id. Sorting
    // makes the list independent of the order in which the query yields entities.
    std::vector<std::pair<std::uint32_t, PanelMiner>> found;
    for (auto [e, miner, body, bag] :
         world.query<const mine_sim::miner::Miner, const mine_sim::miner::Body, const mine_sim::miner::Bag>()) {
        found.push_back({miner.id, PanelMiner{miner.name, body.phase, bag.items}});
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PanelMiner> miners;
    miners.reserve(found.size());
    for (auto& [id, miner] : found) miners.push_back(std::move(miner));
    return miners;
}

// With 3 of an item in the store, 1 in a bag, 2 in a building's output and a running batch that
// yields 1, the total is 7.
mine_sim::ItemCounts stock_totals(const factory::Factory& factory, const mine_sim::Store& store,
                                  const std::vector<PanelMiner>& miners) {
    mine_sim::ItemCounts totals = store.stock;
    for (const PanelMiner& miner : miners) mine_sim::add_counts(totals, miner.bag);
    for (const factory::Building& building : factory.buildings) {
        mine_sim::add_counts(totals, building.output);
        if (!building.job) continue;
        // Only Make jobs add an output here. It counts from the moment the job exists, not when
        // the batch is finished.
        if (const auto* make = std::get_if<factory::Job::Make>(&building.job->job.value)) {
            const mine_sim::ItemAmount out = mine_sim::data::recipe_output(make->process);
            totals[out.item] += out.amount;
        }
    }
    return totals;
}

std::optional<std::string> missing_input_line(const PanelContext& context, const factory::Building& building) {
    const factory::Status status = factory::building_status(context.factory, building, context.totals);
    const auto* waiting = std::get_if<factory::Status::Waiting>(&status.value);
    // The status is worked out from the totals, but the shortage is judged by the store alone: an
    // item that lies only in a bag or in another machine's output still gives a line. A machine
    // waiting for something the store does hold gives none.
    if (waiting == nullptr || context.store.stock[waiting->item] != 0) return std::nullopt;
    return std::string(building_label(building.kind)).append(": chýba ").append(item_label(waiting->item));
}

}  // namespace korvalde::ui::panels
