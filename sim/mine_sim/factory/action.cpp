/*
 * Carries out the player's commands on the factory. apply_action fetches the resources and hands
 * them, with the store's ledger, to execute_action, where std::visit picks the Executor overload
 * for the command held in the variant. An overload that can refuse does so before its first write,
 * which is what keeps a refused action without effect. Demolition turns a building into salvage
 * and leaves it in the list.
 */
#include "sim/mine_sim/factory/action.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/world.hpp"
#include "sim/mine_sim/data/building_cost.hpp"
#include "sim/mine_sim/data/factory_queries.hpp"
#include "sim/mine_sim/data/process_table.hpp"
#include "sim/mine_sim/data/tech_table.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/factory/placement.hpp"
#include "sim/mine_sim/factory/refusals.hpp"
#include "sim/mine_sim/factory/research.hpp"
#include "sim/mine_sim/store.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace mine_sim::factory {

namespace {

// Gives back what a demolished building holds; the levelling earth stays in the ground.
void demolish(Building& b, Ledger& ledger) {
    // A ready building gives back its cost, a site only what was delivered to it, through the
    // input below. The stage decides this, so it must not be overwritten before this test.
    if (is_ready(b)) {
        ItemCounts refund = b.cost;
        refund[Item::Earth] = 0;
        add_counts(ledger.made, refund);
        add_counts(b.output, refund);
    }
    // The full inputs of the interrupted job come back, whatever its progress. Bore matches
    // neither branch and returns nothing.
    if (b.job) {
        ItemCounts back;
        if (const auto* make = std::get_if<Job::Make>(&b.job->job.value)) back = data::recipe_inputs(make->process);
        if (const auto* study = std::get_if<Job::Study>(&b.job->job.value)) back = data::study_cost(study->tech);
        add_counts(ledger.made, back);
        add_counts(b.output, back);
        b.job.reset();
    }
    // Input is only moved to output, so unlike the refunds it is not added to ledger.made.
    add_counts(b.output, b.input);
    b.input = ItemCounts{};
    b.stage = Stage{Stage::Salvage{}};
}

struct Executor {
    Factory& factory;
    const world::Terrain& terrain;
    const mine::Mine& mine;
    Ledger& ledger;

    Refusal operator()(const Action::Construct& a) const {
        // The last id is never given: next_id would wrap to 0 and reuse the ids of 1 and up.
        if (factory.next_id == std::numeric_limits<std::uint32_t>::max()) return NO_BUILDING_IDS;
        const SiteCheck check = check_site(factory, terrain, mine, a.kind, a.place);
        if (!check.accepted()) return check.refusal;
        Building b;
        b.id = factory.next_id;
        b.kind = a.kind;
        // The checked place is stored, not the requested one: check_site has filled in its pad row
        // or drill position.
        b.place = *check.place;
        b.stage = Stage{Stage::Site{0.0f}};
        b.cost = data::building_cost(terrain, a.kind, *check.place);
        // Growing the vector may move the buildings, so pointers from find_building must not be
        // kept across this.
        factory.buildings.push_back(b);
        factory.next_id += 1;
        return std::nullopt;
    }

    Refusal operator()(const Action::Demolish& a) const {
        Building* b = find_building(factory, a.id);
        if (b == nullptr) return BUILDING_GONE;
        // Demolishing a salvage again is accepted and changes nothing.
        if (!is_salvage(*b)) demolish(*b, ledger);
        return std::nullopt;
    }

    Refusal operator()(const Action::SetTarget& a) const {
        // The assignment below replaces the whole Order, so the priority in force is read first. A
        // target of 5000 is stored as 999.
        const data::Priority priority = data::order_for(factory, a.process).priority;
        factory.orders[a.process] = Order{std::min(a.target, MAX_TARGET), priority};
        return std::nullopt;
    }

    Refusal operator()(const Action::SetPriority& a) const {
        const std::uint32_t target = data::order_for(factory, a.process).target;
        factory.orders[a.process] = Order{target, a.priority};
        return std::nullopt;
    }

    Refusal operator()(const Action::SetWoodTarget& a) const {
        factory.wood_target = std::min(a.target, MAX_TARGET);
        return std::nullopt;
    }

    Refusal operator()(const Action::StartResearch& a) const {
        if (!data::tech_startable(a.tech)) return LATER_PHASE;
        queue_research(factory, a.tech);
        return std::nullopt;
    }

    Refusal operator()(const Action::CancelResearch& a) const {
        cancel_research(factory, a.tech);
        return std::nullopt;
    }
};

}  // namespace

Refusal execute_action(Factory& factory, const world::Terrain& terrain, const mine::Mine& mine, Ledger& ledger,
                       const Action& action) {
    return std::visit(Executor{factory, terrain, mine, ledger}, action.value);
}

Refusal apply_action(engine::World& world, const Action& action) {
    const auto& terrain = world.resource<world::Terrain>();
    const auto& mine = world.resource<mine::Mine>();
    auto& store = world.resource_mut<Store>();
    auto& factory = world.resource_mut<Factory>();
    return execute_action(factory, terrain, mine, store.ledger, action);
}

}  // namespace mine_sim::factory
