// The five views as a player sees them: texts, colours, the states they show and what
// their buttons do.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "game/korvalde/ui/colors.hpp"
#include "game/korvalde/ui/panels/tabs.hpp"
#include "game/korvalde/ui/panels/widgets.hpp"
#include "game/korvalde/ui/tools/notice.hpp"
#include "game/tests/ui/panels_fixture.hpp"
#include "sim/mine_sim/data/factory_queries.hpp"
#include "sim/mine_sim/data/process_table.hpp"

namespace {

using namespace korvalde::ui::panels;
using korvalde::ui::ACCENT_COLOR;
using korvalde::ui::LABEL_COLOR;
using korvalde::ui::PANEL_EDGE;
using korvalde::ui::TEXT_COLOR;
using korvalde::ui::WARN_COLOR;
using korvalde::ui::tools::PanelTab;
using mine_sim::Item;
using mine_sim::counts_from;
using mine_sim::data::Priority;
using mine_sim::data::Process;
using mine_sim::data::Tech;
using mine_sim::factory::Job;
using mine_sim::factory::JobProgress;
using mine_sim::factory::Place;
using panels_test::building;
using panels_test::Entity;
using panels_test::Kind;
using panels_test::PanelGame;
using panels_test::Stage;
using Strings = std::vector<std::string>;

// Matches a whole text, not a part of one, so a heading such as "Vŕtačky" is not found inside a
// longer line like "Mechanická vŕtačka".
bool contains(const Strings& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// ---------------------------------------------------------------- Build

TEST(BuildTab, ANewWorldOffersTheSawmillAndTheLab) {
    PanelGame game;
    game.open(PanelTab::build());
    const Strings texts = game.texts();
    EXPECT_EQ(texts.front(), "Stavať");
    EXPECT_EQ(texts.back(), "Postaviť sa dá aj bez materiálu, stavba naň počká.");
    // Collects the texts of the locked rows' research buttons in the order the panel shows them.
    // Comparing the whole list pins both their order and that no sixth row is locked in a new
    // world.
    Strings research;
    for (const std::string& t : texts)
        if (t.starts_with("Výskum: ")) research.push_back(t);
    EXPECT_EQ(research, (Strings{"Výskum: Tavenie rúd", "Výskum: Kováčstvo", "Výskum: Mechanika",
                                 "Výskum: Strojárstvo", "Výskum: Mechanické vŕtanie"}));
    EXPECT_EQ(game.color(game.find_text("Výskum: Kováčstvo")), ACCENT_COLOR);
    EXPECT_EQ(game.color(game.find_text("Píla")), TEXT_COLOR);
    EXPECT_EQ(game.color(game.find_text("Výskumná dielňa")), TEXT_COLOR);
    EXPECT_EQ(game.color(game.find_text("Taviaca pec")), LABEL_COLOR);
    EXPECT_EQ(game.color(game.find_text("Mechanická vŕtačka")), LABEL_COLOR);

    // The sawmill's cost is in the store (Stone 10, Wood 10); the lab's planks are not.
    const Entity saw = game.button_of(game.find_text("Píla"));
    // The button carries the building kind as a number. It is the same number that lands in the
    // tools' selection once the row is pressed, as the Lab press further down shows.
    EXPECT_EQ(game.world().get<PickButton>(saw)->kind, 0);
    EXPECT_EQ(game.texts_under(saw), (Strings{"Píla", "Reže kmene na dosky.", "6", "10"}));
    EXPECT_EQ(game.color(game.find_text("6", saw)), TEXT_COLOR);
    // The lab row mixes both cost colours: the 8 is covered by the 10 Stone in store, while the 12
    // planks meet a stock of none. The colour is chosen per amount and not for the row as a whole.
    const Entity lab = game.button_of(game.find_text("Výskumná dielňa"));
    EXPECT_EQ(game.texts_under(lab),
              (Strings{"Výskumná dielňa", "Skúša materiály a objavuje nové postupy.", "8", "12"}));
    EXPECT_EQ(game.color(game.find_text("8", lab)), TEXT_COLOR);
    EXPECT_EQ(game.color(game.find_text("12", lab)), WARN_COLOR);

    // A locked row opens the Research view and puts nothing in the hand.
    game.press(game.button_of(game.find_text("Taviaca pec")));
    EXPECT_EQ(game.tools().tab, PanelTab::research());
    EXPECT_FALSE(game.tools().holding());
    // An available row puts the kind in the hand, whatever the store holds; the tab stays.
    game.open(PanelTab::build());
    game.press(game.button_of(game.find_text("Výskumná dielňa")));
    EXPECT_EQ(game.tools().selected, static_cast<std::uint8_t>(Kind::Lab));
    EXPECT_EQ(game.tools().tab, PanelTab::build());
    // With a kind in the hand the panel hides, although the tab is still set to Build. The frame
    // has to run first, because the press itself changes the tools and the display follows in the
    // update.
    game.frame();
    EXPECT_EQ(game.display(game.panel()), engine::ui::Display::None);
}

TEST(BuildTab, TheDrillRowOpensWithDrilling) {
    PanelGame game;
    // Sets the one tech directly, without the techs that lead to it. The row therefore opens on
    // Drilling alone and does not look at the rest of the road.
    game.factory().known = {Tech::Drilling};
    game.open(PanelTab::build());
    const Entity drill = game.button_of(game.find_text("Mechanická vŕtačka"));
    EXPECT_EQ(game.texts_under(drill), (Strings{"Mechanická vŕtačka", "Sama razí chodbu a ťaží do zásobníka.", "1"}));
    EXPECT_EQ(game.color(game.find_text("1", drill)), WARN_COLOR);
    game.store().stock[Item::Drill] = 1;
    // The stock is changed behind the panel's back, so the test waits for the periodic refresh.
    // The button is then looked up again by its text instead of reusing the entity found before
    // the refresh.
    game.wait_refresh();
    EXPECT_EQ(game.color(game.find_text("1", game.button_of(game.find_text("Mechanická vŕtačka")))), TEXT_COLOR);
}

// ---------------------------------------------------------------- Production

TEST(ProductionTab, ANewWorldShowsWoodAndPlanks) {
    PanelGame game;
    game.open(PanelTab::production());
    // The whole panel in reading order. The wood row has its count and two buttons but no recipe,
    // status or priority; the plank row shows 1 in and 2 out, then 0 of 30. The minus is the
    // character U+2212, not a hyphen, so searches for the button must use the same one.
    EXPECT_EQ(game.texts(), (Strings{"Výroba", "Výrobky sa dopĺňajú samy do nastaveného počtu.", "Rúbanie dreva",
                                     "les dorastá", "\u2212", "10 / 20", "+", "Rezanie dosiek", "1", "dá", "2",
                                     "\u2212", "0 / 30", "+", "chýba budova: Píla", "prednosť: bežná",
                                     "Ďalšie postupy odomkne výskum: 7"}));
    EXPECT_EQ(game.color(game.find_text("chýba budova: Píla")), WARN_COLOR);
    // A sawmill under construction is no sawmill yet.
    game.factory().buildings = {building(1, Kind::Sawmill, Stage{Stage::Site{0.5f}})};
    game.wait_refresh();
    EXPECT_NE(game.find_text("chýba budova: Píla"), engine::NULL_ENTITY);
}

TEST(ProductionTab, StatusRules) {
    // These rules are checked by calling process_status directly, without opening the panel. The
    // two smelters and the sawmill are set up so that one process works, one waits and one has its
    // target reached.
    PanelGame game;
    game.factory().known = {Tech::Carpentry, Tech::Smelting};
    auto first = building(1, Kind::Smelter), second = building(2, Kind::Smelter);
    second.job = JobProgress{Job{Job::Make{Process::SmeltIron}}, 0.4f};
    game.factory().buildings = {first, second, building(3, Kind::Sawmill)};
    game.store().stock[Item::Plank] = 30;
    // Keeps copper bars under their target, because a reached target would give the stock text
    // instead of the name of a missing input.
    game.store().stock[Item::CopperBar] = 0;
    // Asks the game for a new context on every call. The context carries stock totals worked out
    // when it is made, so one kept from before a change would still answer with the old amounts.
    const auto status = [&](Process p) { return process_status(game.context(), p); };

    // The first smelter is idle and the second is at 0.4. One working machine is enough for the
    // process to read as working, and the progress shown is that machine's.
    const StatusLine iron = status(Process::SmeltIron);
    EXPECT_EQ(iron.text, "pracuje");
    EXPECT_EQ(iron.color, GOOD_COLOR);
    EXPECT_EQ(iron.progress, 0.4f);
    // SmeltCopper is below its target of 8: first the copper, in recipe order, must be somewhere.
    EXPECT_EQ(status(Process::SmeltCopper).text, "čaká na: Medená ruda");
    EXPECT_EQ(status(Process::SmeltCopper).color, ACCENT_COLOR);
    // Copper goes into the first smelter and, below, coal into the second. No single smelter holds
    // both, yet the status moves on to "na rade": inputs are looked for across the buildings and
    // the store, not within one machine.
    game.factory().buildings[0].input = counts_from({{Item::Copper, 2}});
    EXPECT_EQ(status(Process::SmeltCopper).text, "čaká na: Uhlie");
    game.factory().buildings[1].input = counts_from({{Item::Coal, 1}});
    EXPECT_EQ(status(Process::SmeltCopper).text, "na rade");
    EXPECT_EQ(status(Process::SmeltCopper).color, LABEL_COLOR);
    // The target reached with products still in machines and bags, then in the store.
    game.factory().buildings[2].output = counts_from({{Item::Plank, 5}});
    game.store().stock[Item::Plank] = 25;
    EXPECT_EQ(status(Process::SawPlanks).text, "zvyšok je v strojoch a u nosičov");
    game.store().stock[Item::Plank] = 30;
    EXPECT_EQ(status(Process::SawPlanks).text, "zásoba stačí");

    // The edge between the two step sizes: 19 still moves by 1 and 20 already by 5.
    EXPECT_EQ(target_step(19), 1u);
    EXPECT_EQ(target_step(20), 5u);
    // The recipe lists keep the recipes' order and the simulation's amounts.
    for (const Process p : mine_sim::data::ALL_PROCESSES) {
        // Adds the listed amounts up per item, so the comparison with the simulation's own counts
        // fails on an item left out, added or given a different amount. The process name is
        // printed to tell which recipe broke.
        mine_sim::ItemCounts listed{};
        for (const auto& [item, amount] : recipe_inputs_in_order(p)) listed[item] += amount;
        EXPECT_EQ(listed, mine_sim::data::recipe_inputs(p)) << mine_sim::data::process_name(p);
    }
    // The sums above cannot see order, so the first input of one recipe and the last of another
    // are pinned here. The order matters to the status text, which names the first input that is
    // missing.
    EXPECT_EQ(recipe_inputs_in_order(Process::SmeltIron).front().item, Item::Iron);
    EXPECT_EQ(recipe_inputs_in_order(Process::AssembleDrill).back().item, Item::Fitting);
}

TEST(ProductionTab, TargetStepsAndPriorityCycle) {
    PanelGame game;
    game.factory().known = {Tech::Carpentry, Tech::Smelting};
    // Rows: wood, SawPlanks, SmeltIron, SmeltCopper.
    const auto buttons = [&](const std::string& label) {
        std::vector<Entity> out;
        for (const Entity e : game.descendants(game.panel())) {
            const auto* t = game.world().get<engine::ui::Text>(e);
            if (t != nullptr && t->value == label) out.push_back(game.button_of(e));
        }
        return out;
    };
    const auto target = [&] { return mine_sim::data::order_for(game.factory(), Process::SmeltIron).target; };
    // Opens the panel, presses once and closes it again with a frame in between. Every step thus
    // works on a panel opened after the previous change, and the buttons are searched for anew.
    const auto step = [&](const std::string& label, std::size_t row) {
        game.open(PanelTab::production());
        game.press(buttons(label).at(row));
        game.tools().tab.reset();
        game.frame();
    };
    game.factory().orders[Process::SmeltIron] = {19, Priority::Normal};
    // The step follows from the target before the press. From 19 a minus gives 18 and a plus gives
    // 20; from 20 a plus gives 25. On the way down 25 goes to 20, then 20 still moves by 5 to 15,
    // and from 15 the step is 1 again. Up and down are therefore not mirror images around 20.
    step("\u2212", 2);
    EXPECT_EQ(target(), 18u);
    game.factory().orders[Process::SmeltIron] = {19, Priority::Normal};
    step("+", 2);
    EXPECT_EQ(target(), 20u);
    step("+", 2);
    EXPECT_EQ(target(), 25u);
    step("\u2212", 2);
    step("\u2212", 2);
    EXPECT_EQ(target(), 15u);
    step("\u2212", 2);  // below 20 again: one at a time
    EXPECT_EQ(target(), 14u);
    // A full step would give 998 + 5 = 1003; the target stops at 999 instead.
    game.factory().orders[Process::SmeltIron] = {998, Priority::Normal};
    step("+", 2);
    EXPECT_EQ(target(), 999u);
    // The wood target steps by 5 and stops at 0.
    game.factory().wood_target = 3;
    step("\u2212", 0);
    EXPECT_EQ(game.factory().wood_target, 0u);
    step("\u2212", 0);
    EXPECT_EQ(game.factory().wood_target, 0u);
    step("+", 0);
    EXPECT_EQ(game.factory().wood_target, 5u);

    // The priority buttons of SawPlanks, SmeltIron and SmeltCopper; SmeltIron's cycles.
    const Strings looks{"prednosť: bežná", "prednosť: vysoká", "prednosť: nízka"};
    // Paired by index with the texts above: looks[i] is what the button shows before the press and
    // next[i] is the priority stored after it. The cycle runs Normal, High, Low and back to
    // Normal.
    const Priority next[] = {Priority::High, Priority::Low, Priority::Normal};
    for (std::size_t i = 0; i < looks.size(); ++i) {
        game.open(PanelTab::production());
        std::vector<Entity> labels;
        for (const Entity e : game.descendants(game.panel())) {
            const auto* t = game.world().get<engine::ui::Text>(e);
            if (t != nullptr && t->value.starts_with("prednosť: ")) labels.push_back(e);
        }
        // The wood row has no priority button, so four rows give three labels and index 1 is
        // SmeltIron. The check stops the test here because the lines below index into the list.
        ASSERT_EQ(labels.size(), 3u);
        EXPECT_EQ(game.text(labels[1]), looks[i]);
        // High alone stands out in the accent colour; Normal and Low share the quiet one.
        EXPECT_EQ(game.color(labels[1]), i == 1 ? ACCENT_COLOR : LABEL_COLOR);
        game.press(game.button_of(labels[1]));
        game.tools().tab.reset();
        game.frame();
        EXPECT_EQ(mine_sim::data::order_for(game.factory(), Process::SmeltIron).priority, next[i]);
    }
}

// ---------------------------------------------------------------- Research

// The connector segments and the cards' borders under the tree area.
struct Tree {
    // In the order they were spawned. A connector usually takes three entries in a row, so index 3
    // is where the second connector begins.
    std::vector<Entity> segments;
    // In the order of the Tech values, which lets the tests use a tech's number as its index: 0 is
    // Carpentry, 6 is Drilling, 8 is Hoist and 10 is Railway. Reordering the enum or the spawning
    // breaks those lookups.
    std::vector<Entity> cards;
};

Tree tree_of(PanelGame& game) {
    // The tree area is the panel's third child. Its cards and segments are siblings, and having a
    // Button is what tells a card from a segment. Call this again after a refresh instead of
    // keeping an older result.
    const Entity area = game.children(game.panel()).at(2);
    Tree tree;
    for (const Entity e : game.children(area))
        (game.world().has<engine::ui::Button>(e) ? tree.cards : tree.segments).push_back(e);
    return tree;
}

TEST(ResearchTab, ANewWorld) {
    PanelGame game;
    game.open(PanelTab::research());
    EXPECT_EQ(game.texts().at(1), "Skúmať začne Výskumná dielňa. Poradie si môžeš vybrať už teraz.");
    const Tree tree = tree_of(game);
    ASSERT_EQ(tree.cards.size(), 11u);
    // Twelve connectors make 11 * 3 + 1 = 34 segments. A connector between two columns has three
    // parts, even when both cards are level; the one between two cards of the same column is a
    // single upright line.
    ASSERT_EQ(tree.segments.size(), 11u * 3 + 1);  // Railway under Hoist: one segment
    for (const Entity card : tree.cards)
        EXPECT_EQ(game.world().get<engine::ui::BorderColor>(card)->color, PANEL_EDGE);
    for (const Entity s : tree.segments)
        EXPECT_EQ(game.world().get<engine::ui::BackgroundColor>(s)->color, LABEL_COLOR.with_alpha(0.4f));
    // Carpentry: 3 rounds of Plank 2.
    EXPECT_EQ(game.texts_under(tree.cards[0]), (Strings{"Drevospracovanie", "Tesárstvo", "krosná: nosia viac", "6"}));
    // Cards of a later phase end with their era where the others show what is left to pay.
    EXPECT_EQ(game.texts_under(tree.cards[8]), (Strings{"Mechanická doprava", "Banský výťah", "Parná éra, neskôr"}));
    EXPECT_EQ(game.texts_under(tree.cards[10]), (Strings{"Železničná doprava", "Železnica", "Priemyselná éra, neskôr"}));
    EXPECT_EQ(game.color(game.find_text("Železnica")), LABEL_COLOR);
    EXPECT_EQ(game.node(tree.cards[4]).left, engine::ui::px(438));
    EXPECT_EQ(game.node(tree.cards[4]).top, engine::ui::px(128));

    // A later-phase tech is refused by the simulation; the card stays as it was.
    game.press(tree.cards[8]);
    EXPECT_EQ(game.world().resource<korvalde::ui::tools::Notice>().text, "Príde v ďalšej fáze");
    EXPECT_TRUE(game.factory().queue.empty());
}

TEST(ResearchTab, ConnectorGeometry) {
    using S = Segment;
    // The path leaves the right edge of the required card and ends at the left edge of the card
    // that needs it. Here 564 + 155 = 719 is the bend, the upright part spans 120 to 186 so that
    // it covers the full thickness of the lower line, and 719 + 11 = 730 is the goal.
    EXPECT_EQ(connector_segments(Tech::Drilling, Tech::Steelmaking),
              (std::vector<S>{{564, 184, 155, 2}, {719, 120, 2, 66}, {719, 120, 11, 2}}));
    // Both cards share a column, so one upright line fills the gap between the rows, from 112 to
    // 128.
    EXPECT_EQ(connector_segments(Tech::Railway, Tech::Hoist), (std::vector<S>{{1085, 112, 2, 16}}));
    // Both cards are level at 120, and the upright part shrinks to a 2 by 2 square. It is still a
    // segment of its own, which keeps the count at three.
    EXPECT_EQ(connector_segments(Tech::Smelting, Tech::Carpentry),
              (std::vector<S>{{126, 120, 9, 2}, {135, 120, 2, 2}, {135, 120, 11, 2}}));
}

TEST(ResearchTab, PressingDrillingQueuesTheRoadAndTheCardsShowIt) {
    PanelGame game;
    game.open(PanelTab::research());
    // One press on Drilling, with nothing known yet, queues the six techs on the way as well. They
    // go in ahead of it, so Drilling ends up last, in seventh place.
    game.press(tree_of(game).cards[6]);
    const std::deque<Tech> road{Tech::Carpentry, Tech::Smelting,    Tech::Forging, Tech::Mechanics,
                                Tech::Engineering, Tech::Steelmaking, Tech::Drilling};
    EXPECT_EQ(game.factory().queue, road);
    game.wait_refresh();
    const Tree tree = tree_of(game);
    EXPECT_EQ(game.world().get<engine::ui::BorderColor>(tree.cards[0])->color, ACCENT_COLOR);
    // The last text on a queued card is its place, counted from 1. The cards come from the tree
    // read after the refresh, since the ones pressed above were built before anything was queued.
    const auto place_of = [&](Tech t) { return game.texts_under(tree.cards[static_cast<std::size_t>(t)]).back(); };
    EXPECT_EQ(place_of(Tech::Smelting), "2. v poradí");
    EXPECT_EQ(place_of(Tech::Forging), "3. v poradí");
    EXPECT_EQ(place_of(Tech::Mechanics), "4. v poradí");
    EXPECT_EQ(place_of(Tech::Engineering), "5. v poradí");
    EXPECT_EQ(place_of(Tech::Steelmaking), "6. v poradí");
    EXPECT_EQ(place_of(Tech::Drilling), "7. v poradí");
    // The front card carries a progress bar, empty so far.
    const Entity bar = game.children(tree.cards[0]).back();
    EXPECT_EQ(game.node(bar).width, engine::ui::px(108));
    EXPECT_EQ(game.node(game.first_child(bar)).width, engine::ui::percent(0));
    // The same card again cancels it, and what depends on it.
    game.press(tree_of(game).cards[0]);
    EXPECT_TRUE(game.factory().queue.empty());
}

TEST(ResearchTab, StudyProgressAndTheRoundsLeft) {
    PanelGame game;
    game.factory().known = {Tech::Carpentry};
    game.factory().queue = {Tech::Smelting};
    // Forging gets more rounds than it needs on purpose: subtracting them from an unsigned total
    // would wrap, and the card would then show an enormous cost.
    game.factory().rounds = {{Tech::Smelting, 2}, {Tech::Forging, 9}};
    auto lab = building(1, Kind::Lab);
    lab.job = JobProgress{Job{Job::Study{Tech::Smelting}}, 0.5f};
    game.factory().buildings = {lab};
    game.open(PanelTab::research());
    const Tree tree = tree_of(game);
    EXPECT_EQ(game.texts().at(1), "Skúma sa Tavenie rúd. Materiál nosia baníci sami.");
    // Two of four rounds done and half of the third: 62.5 %; two rounds of cost left.
    const Entity smelting = tree.cards[1];
    // Worked out as (2 + 0.5) / 4 = 62.5 %. The running round counts towards the bar, but the cost
    // below is still for two full rounds: at 1 of each of the three materials per round, the card
    // shows 2, 2 and 2.
    EXPECT_EQ(game.node(game.first_child(game.children(smelting).back())).width, engine::ui::percent(62.5f));
    EXPECT_EQ(game.texts_under(smelting), (Strings{"Hutníctvo", "Tavenie rúd", "2", "2", "2"}));
    // More rounds recorded than needed: nothing left to pay, not a wrapped count.
    EXPECT_EQ(game.texts_under(tree.cards[2]), (Strings{"Hutníctvo", "Kováčstvo"}));
    EXPECT_EQ(game.world().get<engine::ui::BorderColor>(tree.cards[0])->color, GOOD_COLOR.with_alpha(0.6f));
    EXPECT_EQ(game.texts_under(tree.cards[0]).back(), "objavené");
    // The connector out of a known tech is gold.
    EXPECT_EQ(game.world().get<engine::ui::BackgroundColor>(tree.segments[0])->color, ACCENT_COLOR.with_alpha(0.7f));
    // Index 3 is the first segment of the second connector. Its starting tech is not known yet, so
    // it keeps the dim colour.
    EXPECT_EQ(game.world().get<engine::ui::BackgroundColor>(tree.segments[3])->color, LABEL_COLOR.with_alpha(0.4f));

    // A progress that is not a number counts as none.
    game.factory().buildings[0].job->progress = std::numeric_limits<float>::quiet_NaN();
    game.wait_refresh();
    EXPECT_EQ(game.node(game.first_child(game.children(tree_of(game).cards[1]).back())).width,
              engine::ui::percent(50));
}

TEST(ResearchTab, IntroLines) {
    PanelGame game;
    const auto intro = [&] { return research_intro(game.context()); };
    // A lab still being built does not count, so the line is the same as with no lab at all. The
    // finished one added next is what changes it.
    game.factory().buildings = {building(1, Kind::Lab, Stage{Stage::Site{0.5f}})};
    EXPECT_EQ(intro(), "Skúmať začne Výskumná dielňa. Poradie si môžeš vybrať už teraz.");
    game.factory().buildings.push_back(building(2, Kind::Lab));
    EXPECT_EQ(intro(), "Vyber, čo skúmať. Potrebné kroky sa pridajú samy.");
    game.factory().queue = {Tech::Carpentry};
    EXPECT_EQ(intro(), "Tesárstvo: dielňa čaká na Dosky");
    // Index 1 is the finished lab. Two planks are one round of Carpentry, and having them is
    // enough for the studying text, although no job has been started.
    game.factory().buildings[1].input = counts_from({{Item::Plank, 2}});
    EXPECT_EQ(intro(), "Skúma sa Tesárstvo. Materiál nosia baníci sami.");
}

// ---------------------------------------------------------------- Logistics

TEST(LogisticsTab, RateMinersDrillsAndWaitingMachines) {
    PanelGame game;
    const auto rate = [&] { return rate_line(game.context()); };
    // Nothing has been dug at the start, so the share of the machines would be 0 / 0; the line
    // shows 0 %.
    EXPECT_EQ(rate(), "Do skladu príde 0 ks za minútu. Stroje vyťažili 0 % skaly.");
    game.world().resource_mut<mine_sim::Clock>().tick = 600;
    // Ten pieces unloaded at tick 500 read as 20 at tick 600, so the line scales what arrived
    // recently to a minute and does not print the plain sum.
    game.store().recent = {mine_sim::Unload{500, 10}};
    game.store().dug = 150;
    // Drilled rock is part of what was dug, not an addition to it: 50 / 150 is 33 %, where 50 /
    // 200 would give 25 %.
    game.store().drilled = 50;
    EXPECT_EQ(rate(), "Do skladu príde 20 ks za minútu. Stroje vyťažili 33 % skaly.");

    auto assembling = building(1, Kind::Drill, Stage{Stage::Site{0.2f}});
    // Levels and sides are stored from 0: level 0, side 0 reads "Poschodie 1, vľavo". Lengths are
    // rounded to whole metres, 6.4 to 6 and 12.5 to 13.
    assembling.place = Place{Place::Gallery{0, 0, 6.4f}};
    auto full = building(2, Kind::Drill);
    full.place = Place{Place::Gallery{2, 1, 12.5f}};
    // The output holds 25 + 5 = 30 pieces, over the capacity of 28. The text shows the true 30/28,
    // while the bar below stops at 100 %.
    full.output = counts_from({{Item::Stone, 25}, {Item::Coal, 5}});
    auto smelter = building(3, Kind::Smelter), smelter2 = building(4, Kind::Smelter);
    game.factory().known = {Tech::Carpentry, Tech::Smelting};
    // The order of this list matters. Equal waiting lines are merged when they follow one another,
    // as for smelters 3 and 4; smelter 7 comes after the sawmill and so gets its line again.
    game.factory().buildings = {assembling, full, building(5, Kind::Drill), smelter, smelter2,
                                building(6, Kind::Sawmill), building(7, Kind::Smelter)};
    // A new store has Wood 10, and a machine is listed when the store has none of what it needs.
    // Without emptying it the sawmill's line would not appear.
    game.store().stock = {};
    game.open(PanelTab::logistics());
    const Strings texts = game.texts();
    EXPECT_EQ(texts.at(1), "Do skladu príde 20 ks za minútu. Stroje vyťažili 33 % skaly.");
    // A line per miner: its name and what it does.
    const auto miners = game.context().miners;
    ASSERT_EQ(miners.size(), 3u);
    EXPECT_EQ(texts.at(2), miners[0].name);
    // Two texts come first, then two for each of the three miners, 2 + 3 * 2 = 8, so the drills
    // start at index 8.
    const std::vector<std::string> tail(texts.begin() + 8, texts.end());
    // The drill on the surface gets no line; the two smelters' equal lines show once, the
    // third's after the sawmill's does.
    EXPECT_EQ(tail, (Strings{"Vŕtačky", "Poschodie 1, vľavo, 6 m", "montáž", "Poschodie 3, vpravo, 13 m", "30/28",
                             "Čaká sa na", "Taviaca pec: chýba Uhlie", "Píla: chýba Drevo",
                             "Taviaca pec: chýba Uhlie"}));
    // The bar is the first child of the row that holds the text. For a drill being assembled it
    // shows the empty output, 0 %, and not the built fraction of 0.2.
    const Entity montaz = game.find_text("montáž");
    const Entity bar = game.children(game.parent(montaz)).front();
    EXPECT_EQ(game.node(game.first_child(bar)).width, engine::ui::percent(0));
    const Entity full_bar = game.children(game.parent(game.find_text("30/28"))).front();
    EXPECT_EQ(game.node(full_bar).width, engine::ui::px(70));
    EXPECT_EQ(game.node(game.first_child(full_bar)).width, engine::ui::percent(100));
    EXPECT_EQ(game.world().get<engine::ui::BackgroundColor>(game.first_child(full_bar))->color, ACCENT_COLOR);
    EXPECT_EQ(game.color(game.find_text("Píla: chýba Drevo")), ACCENT_COLOR);

    // Without drills and waiting machines both sections are gone.
    game.factory().buildings.clear();
    game.wait_refresh();
    EXPECT_FALSE(contains(game.texts(), "Vŕtačky"));
    EXPECT_FALSE(contains(game.texts(), "Čaká sa na"));
}

// ---------------------------------------------------------------- Inspect

TEST(InspectTab, StatusLines) {
    PanelGame game;
    auto& f = game.factory();
    f.buildings = {building(1, Kind::Sawmill)};
    const auto status = [&](const mine_sim::factory::Building& b) { return inspect_status(game.context(), b); };
    // A separate building that is not in the factory, changed step by step. The status reads the
    // building it is given, while stock and orders come from the context.
    auto b = building(1, Kind::Sawmill, Stage{Stage::Site{0.374f}});
    EXPECT_EQ(status(b).text, "stavia sa, 37 %");
    EXPECT_EQ(status(b).color, ACCENT_COLOR);
    // A built fraction past the whole, as a damaged save may hold, reads as all of it.
    b.stage = Stage{Stage::Site{std::numeric_limits<float>::max()}};
    EXPECT_EQ(status(b).text, "stavia sa, 100 %");
    // Nothing built at all is not shown as 0 %; it reads as waiting for material.
    b.stage = Stage{Stage::Site{0.0f}};
    EXPECT_EQ(status(b).text, "čaká na materiál");
    b.stage = Stage{Stage::Salvage{}};
    EXPECT_EQ(status(b).text, "rozoberá sa, materiál sa vracia do skladu");
    EXPECT_EQ(status(b).color, LABEL_COLOR);
    b.stage = Stage{Stage::Ready{}};
    // The store does hold Wood 10 here. This status tells what the machine itself lacks, unlike
    // the Logistics line, which appears when the store has run out.
    EXPECT_EQ(status(b).text, "čaká na: Drevo");
    // One wood is enough for a batch, so the input no longer explains the wait. With 40 planks
    // against a target of 30, the reached target does.
    b.input = counts_from({{Item::Wood, 1}});
    game.store().stock[Item::Plank] = 40;
    EXPECT_EQ(status(b).text, "zásoba stačí");
    // From here the causes pile up and show which one wins: a full output goes before a reached
    // target, and a running job goes before both.
    b.output = counts_from({{Item::Plank, 12}});
    EXPECT_EQ(status(b).text, "plný výstup");
    b.job = JobProgress{Job{Job::Make{Process::SawPlanks}}, 0.1f};
    EXPECT_EQ(status(b).text, "pracuje");
    EXPECT_EQ(status(b).color, GOOD_COLOR);
    EXPECT_EQ(status(building(2, Kind::Lab)).text, "vyber výskum");
    EXPECT_EQ(status(building(2, Kind::Lab)).color, ACCENT_COLOR);
}

TEST(InspectTab, ASiteADrillAndALab) {
    PanelGame game;
    auto site = building(1, Kind::Sawmill, Stage{Stage::Site{0.0f}});
    // Nothing has been delivered, so the whole cost of 3, 6 and 10 is listed as missing.
    site.cost = counts_from({{Item::Earth, 3}, {Item::Stone, 6}, {Item::Wood, 10}});
    auto drill = building(2, Kind::Drill);
    drill.place = Place{Place::Gallery{0, 1, 5.0f}};
    drill.output = counts_from({{Item::Stone, 12}});
    drill.job = JobProgress{Job{Job::Bore{}}, 0.25f};
    game.factory().buildings = {site, drill, building(3, Kind::Lab)};

    game.open(PanelTab::inspect(1));
    EXPECT_EQ(game.texts(), (Strings{"Píla", "Reže kmene na dosky.", "čaká na materiál", "Chýba", "3", "6", "10",
                                     "Rozobrať", "Rozobratím sa vráti všetok materiál okrem zeminy v násype."}));
    EXPECT_EQ(game.color(game.find_text("Rozobrať")), WARN_COLOR);

    game.open(PanelTab::inspect(2));
    EXPECT_EQ(game.texts(), (Strings{"Mechanická vŕtačka", "Sama razí chodbu a ťaží do zásobníka.", "pracuje",
                                     "Razí chodbu", "Výstup", "12", "Rozobrať",
                                     "Rozobratím sa vráti všetok materiál okrem zeminy v násype."}));
    const Entity job = game.parent(game.find_text("Razí chodbu"));
    // The job row holds its text first and the bar second. The width is fixed at 120 and the fill
    // is the job's 0.25.
    const Entity bar = game.children(job).at(1);
    EXPECT_EQ(game.node(bar).width, engine::ui::px(120));
    EXPECT_EQ(game.node(game.first_child(bar)).width, engine::ui::percent(25));

    game.open(PanelTab::inspect(3));
    EXPECT_EQ(game.texts().at(2), "vyber výskum");
    EXPECT_EQ(game.texts().at(3), "Rozobrať");  // no job row

    // Dismantling: the button and the note go, what comes back shows as output.
    game.press(game.button_of(game.find_text("Rozobrať")));
    // The building stays in the list while it is taken apart, so its view remains open and can
    // show the salvage status.
    EXPECT_TRUE(mine_sim::factory::is_salvage(game.factory().buildings[2]));
    game.wait_refresh();
    const Strings salvage = game.texts();
    EXPECT_EQ(salvage.at(2), "rozoberá sa, materiál sa vracia do skladu");
    EXPECT_FALSE(contains(salvage, "Rozobrať"));
    // Any other id: nothing at all.
    const Entity empty = game.world().spawn_with(engine::ui::Node{});
    inspect(game.world(), empty, game.context(), 99);
    EXPECT_TRUE(game.children(empty).empty());
}

}  // namespace
