// The Research view: a fixed tree of eleven cards joined to their prerequisites, each with
// what it unlocks and its state; a press queues the tech or takes it out of the queue.
#include <algorithm>
#include <cmath>
#include <variant>

#include "engine/ui/button.hpp"
#include "engine/ui/color.hpp"
#include "game/korvalde/ui/colors.hpp"
#include "game/korvalde/ui/names.hpp"
#include "game/korvalde/ui/nodes.hpp"
#include "game/korvalde/ui/panels/context.hpp"
#include "game/korvalde/ui/panels/panel_buttons.hpp"
#include "game/korvalde/ui/panels/tabs.hpp"
#include "game/korvalde/ui/panels/widgets.hpp"
#include "sim/mine_sim/data/kind_table.hpp"
#include "sim/mine_sim/data/process_table.hpp"
#include "sim/mine_sim/data/tech_table.hpp"
#include "sim/mine_sim/factory/status.hpp"

namespace korvalde::ui::panels {

using namespace engine::ui;
using engine::Entity;
using engine::World;
using mine_sim::data::Tech;
namespace data = mine_sim::data;
namespace factory = mine_sim::factory;

namespace {

// Indexed by the numeric value of Tech, so a tech added or moved in the enum needs its branch at
// the same position here.
constexpr std::array<std::string_view, data::TECH_COUNT> TECH_BRANCHES{
    "Drevospracovanie", "Hutníctvo",   "Hutníctvo",          "Mechanika",          "Výroba ocele",      "Strojárstvo",
    "Automatizovaná ťažba", "Parná energia", "Mechanická doprava", "Mechanická doprava", "Železničná doprava"};

// The era of a tech that belongs to a later phase of the game.
std::string_view era(Tech tech) { return tech == Tech::Railway ? "Priemyselná éra" : "Parná éra"; }

// TECH_LAYOUT is indexed the same way and must follow the order of the enum too.
const CardPlace& place(Tech tech) { return TECH_LAYOUT[static_cast<std::size_t>(tech)]; }

bool known(const factory::Factory& f, Tech tech) { return f.known.contains(tech); }

// A tech without an entry in the map has no finished round; find is used so that the lookup adds
// none.
std::uint32_t rounds_done(const factory::Factory& f, Tech tech) {
    const auto it = f.rounds.find(tech);
    return it == f.rounds.end() ? 0 : it->second;
}

// Rounds done plus the share of the rounds being studied now, over the rounds needed.
float study_fraction(const factory::Factory& f, Tech tech) {
    // With 2 rounds done, one building halfway through a third and 4 needed, the result is 2.5 / 4
    // = 0.625. Several buildings studying the same tech add up. A NaN progress is left out because
    // it would turn the whole sum into NaN.
    float done = static_cast<float>(rounds_done(f, tech));
    for (const factory::Building& b : f.buildings) {
        if (!b.job) continue;
        const auto* study = std::get_if<factory::Job::Study>(&b.job->job.value);
        if (study != nullptr && study->tech == tech && !std::isnan(b.job->progress)) done += b.job->progress;
    }
    return done / static_cast<float>(data::rounds_needed(tech));
}

void spawn_connectors(World& world, Entity tree, const factory::Factory& f) {
    for (const Tech tech : data::ALL_TECHS) {
        for (const Tech before : data::prerequisites(tech)) {
            // The colour follows the prerequisite, not the tech it leads to: a line lights up as
            // soon as the earlier card is known.
            const engine::platform::Color color =
                known(f, before) ? ACCENT_COLOR.with_alpha(0.7f) : LABEL_COLOR.with_alpha(0.4f);
            for (const Segment& s : connector_segments(tech, before)) {
                Node n;
                n.position_type = PositionType::Absolute;
                n.left = px(s.left);
                n.top = px(s.top);
                n.width = px(s.width);
                n.height = px(s.height);
                world.insert(spawn_box(world, tree, n), BackgroundColor{color});
            }
        }
    }
}

// Found by searching the kind and process tables for this tech, so a new building or recipe
// appears on its card without a change here. Carpentry gets a text of its own because its carrying
// bonus is neither of the two.
void spawn_unlocks(World& world, Entity card, const PanelContext& context, Tech tech) {
    const Entity row = spawn_box(world, card, row_node(5));
    for (const data::Kind kind : data::ALL_KINDS) {
        if (data::kind_tech(kind) == tech) spawn_building_picture(world, row, context.art, kind, 30, false);
    }
    for (const data::Process process : data::ALL_PROCESSES) {
        if (data::process_tech(process) == tech)
            spawn_resource_icon(world, row, context.art, data::recipe_output(process).item);
    }
    if (tech == Tech::Carpentry)
        spawn_label(world, row, text_bundle(context.fonts.regular, "krosná: nosia viac", 11, TEXT_COLOR));
}

// A card is in one state, tested in this order: for later, known, queued, open. Being for later
// hides the other two flags, so such a card keeps the plain edge and shows its era instead of a
// cost.
void spawn_card(World& world, Entity tree, const PanelContext& context, Tech tech) {
    const factory::Factory& f = context.factory;
    const UiFonts& fonts = context.fonts;
    const bool later = !data::tech_startable(tech);
    const bool is_known = !later && known(f, tech);
    const auto queued = std::find(f.queue.begin(), f.queue.end(), tech);
    const bool in_queue = !later && !is_known && queued != f.queue.end();
    // When the tech is not queued this equals the queue's length, so it has meaning just where
    // in_queue is true.
    const auto position = static_cast<std::size_t>(queued - f.queue.begin());

    Node n;
    n.position_type = PositionType::Absolute;
    n.left = px(place(tech).left);
    n.top = px(place(tech).top);
    n.width = px(CARD_WIDTH);
    n.height = px(CARD_HEIGHT);
    n.padding = Sides::axes(8, 6);
    n.border = Sides::all(1);
    n.border_radius = Corners::all(5);
    n.flex_direction = FlexDirection::Column;
    n.row_gap = 3;
    // Captures the tech alone; toggle_research looks up whether to start or cancel when the card
    // is pressed.
    const Entity card = spawn_button(world, tree, n, [tech](World& w) { toggle_research(w, tech); });
    engine::platform::Color edge = PANEL_EDGE;
    if (is_known) edge = GOOD_COLOR.with_alpha(0.6f);
    else if (in_queue && position == 0) edge = ACCENT_COLOR;
    world.insert(card, BorderColor{edge});

    spawn_label(world, card,
                text_bundle(fonts.regular, std::string(TECH_BRANCHES[static_cast<std::size_t>(tech)]), 10, LABEL_COLOR));
    spawn_label(world, card, text_bundle(fonts.bold, std::string(tech_label(tech)), 13, later ? LABEL_COLOR : TEXT_COLOR));
    spawn_unlocks(world, card, context, tech);
    if (later) {
        spawn_label(world, card, text_bundle(fonts.regular, std::string(era(tech)) + ", neskôr", 11, LABEL_COLOR));
    } else if (is_known) {
        spawn_label(world, card, text_bundle(fonts.bold, "objavené", 12, GOOD_COLOR));
    } else {
        const std::uint32_t needed = data::rounds_needed(tech), done = rounds_done(f, tech);
        // The test keeps the unsigned subtraction from wrapping when more rounds are done than
        // needed. The cost shown is for the rounds left: with 5 needed and 2 done it is three
        // times study_cost.
        const std::uint32_t left = done >= needed ? 0 : needed - done;
        spawn_count_list(world, card, context, mine_sim::scale_counts(data::study_cost(tech), left), false);
        // Positions are shown from 1, so index 1 reads "2. v poradí". The front of the queue,
        // index 0, gets the progress bar instead of a number.
        if (in_queue && position > 0) {
            spawn_label(world, card,
                        text_bundle(fonts.regular, std::to_string(position + 1) + ". v poradí", 11, ACCENT_COLOR));
        } else if (in_queue) {
            spawn_progress_bar(world, card, 108, study_fraction(f, tech), ACCENT_COLOR);
        }
    }
}

}  // namespace

// Cards in different columns are joined by three 2 px lines: out of the prerequisite's right side,
// along a vertical at the elbow 11 px left of the tech, and into the tech. With 40 px between the
// columns the horizontals are 29 and 11 wide. This expects the prerequisite to be the left one,
// with at least 11 px between them; otherwise the first width would be negative.
std::vector<Segment> connector_segments(Tech tech, Tech prerequisite) {
    const CardPlace t = place(tech), p = place(prerequisite);
    // An exact comparison of floats, so cards meant to share a column need the very same `left` in
    // TECH_LAYOUT.
    if (t.left == p.left) {
        // Same column: straight down from the card above to the one below.
        const float gap = std::abs(t.top - p.top) - CARD_HEIGHT;
        return {{p.left + CARD_WIDTH / 2, std::min(t.top, p.top) + CARD_HEIGHT, 2, std::max(gap, 0.0f)}};
    }
    // The vertical is 2 px longer than the distance between the cards, to cover the thickness of
    // the lower horizontal: tops of 0 and 100 give 102.
    const float middle = CARD_HEIGHT / 2, elbow = t.left - 11;
    return {{p.left + CARD_WIDTH, p.top + middle, elbow - (p.left + CARD_WIDTH), 2},
            {elbow, std::min(p.top, t.top) + middle, 2, std::abs(t.top - p.top) + 2},
            {elbow, t.top + middle, 11, 2}};
}

// Speaks for the first ready Lab in building order; further labs do not affect the text. The empty
// queue has to be ruled out before front() is called.
std::string research_intro(const PanelContext& context) {
    const factory::Factory& f = context.factory;
    const factory::Building* lab = nullptr;
    for (const factory::Building& b : f.buildings) {
        if (b.kind == data::Kind::Lab && factory::is_ready(b)) {
            lab = &b;
            break;
        }
    }
    if (lab == nullptr) return "Skúmať začne Výskumná dielňa. Poradie si môžeš vybrať už teraz.";
    if (f.queue.empty()) return "Vyber, čo skúmať. Potrebné kroky sa pridajú samy.";
    const std::string front(tech_label(f.queue.front()));
    // Any status other than Waiting, whatever the lab is doing, ends in the general text that the
    // front tech is being studied.
    const factory::Status status = factory::building_status(f, *lab, context.totals);
    if (const auto* waiting = std::get_if<factory::Status::Waiting>(&status.value))
        return front + ": dielňa čaká na " + std::string(item_label(waiting->item));
    return "Skúma sa " + front + ". Materiál nosia baníci sami.";
}

void research(World& world, Entity panel, const PanelContext& context) {
    const UiFonts& fonts = context.fonts;
    spawn_text(world, panel, text_bundle(fonts.bold, "Výskum", 15, TEXT_COLOR));
    spawn_text(world, panel, text_bundle(fonts.regular, research_intro(context), 12, LABEL_COLOR));
    // The cards and lines are placed absolutely and lend the area no size, so it is given one.
    // With flex_shrink at 0 the tree keeps that height in a low window, and the panel scrolls
    // instead of squeezing it.
    Node area;
    area.width = px(TREE_WIDTH);
    area.height = px(TREE_HEIGHT);
    area.flex_shrink = 0;
    const Entity tree = spawn_node(world, panel, area);
    spawn_connectors(world, tree, context.factory);
    for (const Tech tech : data::ALL_TECHS) spawn_card(world, tree, context, tech);
}

}  // namespace korvalde::ui::panels
