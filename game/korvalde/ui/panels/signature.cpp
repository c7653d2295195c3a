/*
 * Turns the open panel view and the state behind it into one string, so that comparing two strings
 * tells whether the view has to be rebuilt. panel_signature writes the tab's text, then passes one
 * Writer and the same PanelContext to the branch for the view, which appends its values in a fixed
 * order. The game state is only read. Two states that write the same text count as unchanged, so a
 * value newly drawn by a view has to be written here as well.
 */
#include "game/korvalde/ui/panels/signature.hpp"

#include <variant>

#include "game/korvalde/ui/panels/context.hpp"
#include "game/korvalde/ui/panels/tabs.hpp"
#include "game/korvalde/ui/panels/widgets.hpp"
#include "sim/mine_sim/data/factory_queries.hpp"
#include "sim/mine_sim/data/process_table.hpp"
#include "sim/mine_sim/factory/status.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::ui::panels {

namespace factory = mine_sim::factory;
namespace data = mine_sim::data;
using tools::PanelTab;

namespace {

// Appends values in their debug forms: {Stone: 10}, [Carpentry], Waiting(Coal), true.
struct Writer {
    std::string out;

    Writer& text(std::string_view s) {
        out.append(s);
        return *this;
    }
    Writer& number(std::int64_t n) { return text(std::to_string(n)); }
    Writer& unsigned_number(std::uint64_t n) { return text(std::to_string(n)); }
    Writer& flag(bool b) { return text(b ? "true" : "false"); }
    // Walking ALL_ITEMS fixes the order, so equal counts give equal text. Zero counts are left
    // out: an item that falls to zero drops from the list, and all zeros give {}.
    Writer& counts(const mine_sim::ItemCounts& counts) {
        text("{");
        bool first = true;
        for (const mine_sim::Item item : mine_sim::ALL_ITEMS) {
            if (counts[item] == 0) continue;
            if (!first) text(", ");
            first = false;
            text(mine_sim::item_name(item)).text(": ").unsigned_number(counts[item]);
        }
        return text("}");
    }
    Writer& status(const factory::Status& status) { return text(factory::status_text(status)); }
    // The techs come in the iteration order of f.known, so the text is as stable as that order.
    Writer& known(const factory::Factory& f) {
        text("{");
        bool first = true;
        for (const data::Tech tech : f.known) {
            if (!first) text(", ");
            first = false;
            text(data::tech_name(tech));
        }
        return text("}");
    }
    // Queue order is kept, so swapping two queued techs changes the text though the set is the
    // same.
    Writer& queue(const factory::Factory& f) {
        text("[");
        for (std::size_t i = 0; i < f.queue.size(); ++i) text(i > 0 ? ", " : "").text(data::tech_name(f.queue[i]));
        return text("]");
    }
    Writer& rounds(const factory::Factory& f) {
        text("{");
        bool first = true;
        for (const auto& [tech, done] : f.rounds) {
            if (!first) text(", ");
            first = false;
            text(data::tech_name(tech)).text(": ").unsigned_number(done);
        }
        return text("}");
    }
    Writer& order(const factory::Order& order) {
        return text("Order { target: ")
            .unsigned_number(order.target)
            .text(", priority: ")
            .text(data::priority_name(order.priority))
            .text(" }");
    }
    // A building that is neither ready nor salvage is written as a site, so the two tests must
    // come first.
    Writer& stage(const factory::Building& b) {
        if (factory::is_ready(b)) return text("Ready");
        if (factory::is_salvage(b)) return text("Salvage");
        return text("Site");
    }
};

// The status is judged against context.totals, the same totals that production compares with the
// targets, not against the store's stock alone.
factory::Status status_of(const PanelContext& context, const factory::Building& building) {
    return factory::building_status(context.factory, building, context.totals);
}

// Each building and recipe leaves a separator behind it, even the last; the text is made for
// comparing, so this does no harm.
void production(Writer& w, const PanelContext& c) {
    w.text("[");
    for (const factory::Building& b : c.factory.buildings) {
        const bool ready = factory::is_ready(b);
        w.text("(").unsigned_number(b.id).text(", ").flag(ready).text(", ").number(job_twentieths(b)).text(", ");
        w.status(status_of(c, b));
        // A ready building's input decides which recipe waits for what.
        if (ready) w.text(", ").counts(b.input);
        w.text("), ");
    }
    w.text("], [");
    for (const data::Process process : data::ALL_PROCESSES) {
        // The comparison below is strict: with a target of 20, a total of 19 writes true and 20
        // writes false. The total itself is not written, only the side of the target it is on.
        const factory::Order order = data::order_for(c.factory, process);
        // A recipe's line also asks whether the totals, bags included, are below the target.
        w.order(order).text(", ").flag(c.totals[data::recipe_output(process).item] < order.target).text(", ");
    }
    w.text("], ").counts(c.store.stock).text(", ").known(c.factory).text(", ").unsigned_number(c.factory.wood_target);
}

void research(Writer& w, const PanelContext& c) {
    w.text("[");
    for (const factory::Building& b : c.factory.buildings) {
        // Other kinds are skipped, so work in a building that is not a lab leaves this part of the
        // text alone.
        if (b.kind != data::Kind::Lab) continue;
        // Whether a lab is ready decides the intro line.
        w.text("(").flag(factory::is_ready(b)).text(", ").number(job_twentieths(b)).text(", ");
        w.status(status_of(c, b)).text("), ");
    }
    w.text("], ").known(c.factory).text(", ").queue(c.factory).text(", ").rounds(c.factory);
}

void logistics(Writer& w, const PanelContext& c) {
    // The rate line as shown: it moves with the clock as well as with the unloads.
    w.text(rate_line(c)).text(", [");
    for (const factory::Building& b : c.factory.buildings) {
        w.text("(").unsigned_number(b.id).text(", ").stage(b).text(", ").counts(b.output).text(", ");
        w.status(status_of(c, b));
        if (b.kind == data::Kind::Drill) w.text(", ").text(drill_place_text(b));
        w.text("), ");
    }
    w.text("], [");
    // Each miner is written as its finished line. A bag that fills while its owner is mining
    // changes nothing, but a changed bag on the way to the store does.
    for (const PanelMiner& miner : c.miners) w.text(status_text(c.factory, miner.phase, miner.bag)).text(", ");
    // The stock decides which waiting lines show.
    w.text("], ").counts(c.store.stock).text(", ").unsigned_number(c.store.dug).text(", ");
    w.unsigned_number(c.store.drilled);
}

void inspect(Writer& w, const PanelContext& c, std::uint32_t id) {
    // The building is looked up by id on each call, so one that has gone gives None instead of a
    // stale pointer.
    const factory::Building* b = factory::find_building(c.factory, id);
    if (b == nullptr) {
        w.text("None");
        return;
    }
    // One number covers three stages: 100 for ready, -1 for salvage, and for a site its built
    // value times 50, truncated. A site at 0.5 writes 25, and so does one at 0.51.
    std::int32_t built = 100;
    if (factory::is_salvage(*b)) built = -1;
    else if (const auto* site = std::get_if<factory::Stage::Site>(&b->stage.value))
        built = mine_sim::num::sat_i32(site->built * 50.0f);
    w.text("Some(").counts(b->input).text(", ").counts(b->output).text(", ").number(job_twentieths(*b)).text(", ");
    w.status(status_of(c, *b)).text(", ").number(built).text(")");
}

}  // namespace

// The coarse steps limit how often progress alone changes the signature: 0.52 and 0.54 both give
// 10, and 0.56 gives 11.
std::int32_t job_twentieths(const factory::Building& building) {
    return building.job ? mine_sim::num::sat_i32(building.job->progress * 20.0f) : 0;
}

std::string panel_signature(const PanelTab& tab, const PanelContext& context) {
    Writer w;
    // The tab's text leads, so views with like contents still differ. inspect does not write the
    // building's id itself.
    w.text(tools::panel_tab_text(tab)).text(", ");
    switch (tab.view) {
        case PanelTab::View::Build: w.counts(context.store.stock).text(", ").known(context.factory); break;
        case PanelTab::View::Production: production(w, context); break;
        case PanelTab::View::Research: research(w, context); break;
        case PanelTab::View::Logistics: logistics(w, context); break;
        case PanelTab::View::Inspect: inspect(w, context, tab.building); break;
    }
    // w.out is a member, which a plain return would copy; std::move hands the buffer over, and w
    // is not used again.
    return std::move(w.out);
}

}  // namespace korvalde::ui::panels
