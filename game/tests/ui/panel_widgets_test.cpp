// The panels' shared pieces: the totals targets are measured against, the waiting line,
// the miners' activity texts and the small widgets.
#include <gtest/gtest.h>

#include "engine/ui/image_node.hpp"
#include "game/korvalde/ui/colors.hpp"
#include "game/korvalde/ui/panels/widgets.hpp"
#include "game/tests/ui/panels_fixture.hpp"

namespace {

using namespace korvalde::ui::panels;
using korvalde::ui::LABEL_COLOR;
using korvalde::ui::TEXT_COLOR;
using korvalde::ui::WARN_COLOR;
using mine_sim::Item;
using mine_sim::ItemCounts;
using mine_sim::counts_from;
using mine_sim::data::Process;
using mine_sim::factory::Job;
using mine_sim::factory::JobProgress;
using mine_sim::miner::Phase;
using panels_test::building;
using panels_test::Building;
using panels_test::Entity;
using panels_test::Kind;
using panels_test::World;
using panels_test::PanelGame;

TEST(StockTotals, StoreBagsOutputsAndRunningBatchesButNotInputs) {
    mine_sim::factory::Factory factory;
    auto saw = building(1, Kind::Sawmill);
    saw.output = counts_from({{Item::Plank, 4}});
    saw.input = counts_from({{Item::Wood, 7}});
    // A running batch counts with its full product however far along it is: the saw at half adds 2
    // planks and the smelter at a tenth adds 2 iron bars.
    saw.job = JobProgress{Job{Job::Make{Process::SawPlanks}}, 0.5f};
    auto smelter = building(2, Kind::Smelter);
    smelter.input = counts_from({{Item::Iron, 5}, {Item::Coal, 2}});
    smelter.output = counts_from({{Item::IronBar, 1}});
    smelter.job = JobProgress{Job{Job::Make{Process::SmeltIron}}, 0.1f};
    auto lab = building(3, Kind::Lab);
    // A study and a bore have no product to add in advance, so these two jobs must leave the
    // totals alone. The drill contributes just its output.
    lab.job = JobProgress{Job{Job::Study{mine_sim::data::Tech::Carpentry}}, 0.9f};
    auto drill = building(4, Kind::Drill);
    drill.output = counts_from({{Item::Stone, 5}, {Item::Copper, 2}});
    drill.job = JobProgress{Job{Job::Bore{}}, 0.3f};
    factory.buildings = {saw, smelter, lab, drill};
    mine_sim::Store store;  // Stone 10, Wood 10
    const std::vector<PanelMiner> miners{{"A", Phase{}, counts_from({{Item::Coal, 3}})},
                                         {"B", Phase{}, counts_from({{Item::Wood, 1}, {Item::Plank, 2}})}};
    // Planks are 4 in output + 2 in the batch + 2 in a bag = 8, and iron bars 1 + 2 = 3. Wood is
    // 10 in store + 1 in a bag = 11, without the saw's 7. Coal is the 3 in the bag, without the
    // smelter's 2, and the smelter's Iron 5 does not appear at all, because inputs are already
    // spoken for.
    EXPECT_EQ(stock_totals(factory, store, miners),
              counts_from({{Item::Stone, 15}, {Item::Coal, 3}, {Item::Copper, 2}, {Item::Wood, 11}, {Item::Plank, 8},
                           {Item::IronBar, 3}}));
    // With no buildings and no miners the total is exactly what a new store starts with.
    EXPECT_EQ(stock_totals({}, mine_sim::Store{}, {}), mine_sim::starting_stock());
}

TEST(MissingInputLine, OnlyWhenTheStoreHasNoneOfTheItem) {
    mine_sim::factory::Factory factory;
    factory.buildings = {building(1, Kind::Sawmill), building(2, Kind::Lab)};
    mine_sim::Store store;
    const korvalde::view::works::WorksArt art;
    const korvalde::ui::UiFonts fonts;
    const mine_sim::Clock clock;
    const auto line = [&](const Building& b) {
        // Built by hand, without a world, and anew on each call so that the totals match the store
        // and factory as they are then. There are no miners, and the art and fonts are left at
        // their defaults.
        const PanelContext context{{}, factory, store, clock, art, fonts, stock_totals(factory, store, {})};
        return missing_input_line(context, b);
    };
    // Waiting for wood while the store holds wood: a miner will bring it.
    EXPECT_EQ(line(factory.buildings[0]), std::nullopt);
    store.stock[Item::Wood] = 0;
    EXPECT_EQ(line(factory.buildings[0]), "Píla: chýba Drevo");
    // A lab with nothing to study waits for nothing.
    EXPECT_EQ(line(factory.buildings[1]), std::nullopt);
    factory.queue = {mine_sim::data::Tech::Carpentry};
    store.stock[Item::Plank] = 0;
    EXPECT_EQ(line(factory.buildings[1]), "Výskumná dielňa: chýba Dosky");
    // Working machines wait for nothing.
    factory.buildings[0].job = JobProgress{Job{Job::Make{Process::SawPlanks}}, 0.0f};
    EXPECT_EQ(line(factory.buildings[0]), std::nullopt);
}

TEST(MinerStatusText, EveryActivity) {
    mine_sim::factory::Factory factory;
    // The phases below name buildings by these ids: 3 is the sawmill and 4 the smelter. Ids 9 and
    // 99 belong to no building, and their texts show "?" in place of the name.
    factory.buildings = {building(3, Kind::Sawmill), building(4, Kind::Smelter)};
    using mine_sim::mine::Site;
    // Coal is given first on purpose. The texts list Kameň before Uhlie, so the order comes from
    // the items and not from how the bag was filled.
    const ItemCounts bag = counts_from({{Item::Coal, 2}, {Item::Stone, 1}});
    // What a miner is going to fetch is part of the phase, while what it carries is the bag. The
    // fetching and loading cases therefore have an empty bag and still name the wood.
    const ItemCounts load = counts_from({{Item::Wood, 3}});
    const ItemCounts none{};
    const Site ore{Site::Ore{0, -3}}, face{Site::Face{1, 0}}, shaft{Site::Shaft{}};
    const struct {
        // Takes the type of the phase's inner value, so that a row can be written with any of the
        // phases directly. The loop wraps it back into a Phase.
        decltype(Phase::value) phase;
        ItemCounts bag;
        const char* text;
    } cases[] = {
        {Phase::Idle{}, none, "rozhoduje sa"},
        {Phase::ToSite{ore}, none, "ťaží rudu"},
        {Phase::ToSite{face}, none, "razí chodbu"},
        {Phase::ToSite{shaft}, none, "hĺbi šachtu"},
        {Phase::Mining{ore, {1, 2}, 0.5f}, none, "ťaží rudu"},
        {Phase::Mining{shaft, {0, 9}, 0.5f}, none, "hĺbi šachtu"},
        {Phase::Collecting{ore, Item::Copper, 2, 0.3f}, none, "razí chodbu"},
        {Phase::ToStore{}, bag, "nesie do skladu: 1× Kameň, 2× Uhlie"},
        {Phase::Unloading{0.2f}, none, "nesie do skladu: "},
        {Phase::ToTree{12}, none, "rúbe drevo"},
        {Phase::Chopping{12, 1.0f}, none, "rúbe drevo"},
        {Phase::Fetch{4, load}, none, "ide po 3× Drevo (Taviaca pec)"},
        {Phase::Fetch{3, none}, none, "ide po  (Píla)"},
        {Phase::Loading{4, load, 0.1f}, none, "ide po 3× Drevo (Taviaca pec)"},
        {Phase::Deliver{3}, bag, "nesie 1× Kameň, 2× Uhlie (Píla)"},
        {Phase::Dropping{9, 0.1f}, bag, "nesie 1× Kameň, 2× Uhlie (?)"},
        {Phase::Build{4}, none, "stavia: Taviaca pec"},
        {Phase::Build{99}, none, "stavia: ?"},
        {Phase::Pickup{3}, none, "ide po výrobky (Píla)"},
        {Phase::Taking{4, 0.5f}, none, "ide po výrobky (Taviaca pec)"},
    };
    for (const auto& c : cases) EXPECT_EQ(status_text(factory, Phase{c.phase}, c.bag), c.text);
}

TEST(PanelWidgets, ProgressBarsCountListsAndPictures) {
    PanelGame game;
    World& w = game.world();
    const Entity parent = w.spawn_with(engine::ui::Node{});
    // Spawns one more bar under the shared parent and returns the width of its fill. The number of
    // children beforehand is the new bar's index, since children are added at the end. Track size
    // and both colours are checked on each call, so the callers compare just the width.
    const auto fill_of = [&](float fraction) {
        const std::size_t before = game.children(parent).size();
        spawn_progress_bar(w, parent, 60, fraction, GOOD_COLOR);
        const Entity track = game.children(parent).at(before);
        EXPECT_EQ(game.node(track).width, engine::ui::px(60));
        EXPECT_EQ(game.node(track).height, engine::ui::px(4));
        EXPECT_EQ(w.get<engine::ui::BackgroundColor>(track)->color, TRACK_COLOR);
        const Entity fill = game.first_child(track);
        EXPECT_EQ(w.get<engine::ui::BackgroundColor>(fill)->color, GOOD_COLOR);
        return game.node(fill).width;
    };
    // Fractions outside 0 to 1 are limited to the track. The last case needs care of its own:
    // comparisons with a value that is not a number are false, so an ordinary clamp would let it
    // through to the width.
    EXPECT_EQ(fill_of(1.5f), engine::ui::percent(100));
    EXPECT_EQ(fill_of(-0.2f), engine::ui::percent(0));
    EXPECT_EQ(fill_of(0.25f), engine::ui::percent(25));
    EXPECT_EQ(fill_of(std::numeric_limits<float>::quiet_NaN()), engine::ui::percent(0));

    const PanelContext context = game.context();  // the store holds Stone 10 and Wood 10
    // Compared with the stock: short counts warn, even where bags or buildings hold the rest.
    const Entity list = w.spawn_with(engine::ui::Node{});
    // The last argument turns the comparison with the store on. 10 Stone against 10 in store is
    // enough and stays plain; 12 planks against none warn. The same 12 planks with the comparison
    // off, below, keep the plain colour.
    spawn_count_list(w, list, context, counts_from({{Item::Stone, 10}, {Item::Plank, 12}}), true);
    const Entity row = game.first_child(list);
    ASSERT_EQ(game.children(row).size(), 2u);
    EXPECT_EQ(game.texts_under(row), (std::vector<std::string>{"10", "12"}));
    EXPECT_EQ(game.color(game.find_text("10", row)), TEXT_COLOR);
    EXPECT_EQ(game.color(game.find_text("12", row)), WARN_COLOR);
    spawn_count_list(w, list, context, counts_from({{Item::Plank, 12}}), false);
    EXPECT_EQ(game.color(game.find_text("12", game.children(list).at(1))), TEXT_COLOR);
    // All zero: an empty row, but a row.
    spawn_count_list(w, list, context, {}, true);
    EXPECT_TRUE(game.children(game.children(list).at(2)).empty());
    // An amounts section of nothing spawns nothing at all.
    spawn_amounts_section(w, list, context, "Vstup", {});
    // Still the three rows from the calls above. An empty section leaves out its title too, where
    // an empty count list keeps its row.
    EXPECT_EQ(game.children(list).size(), 3u);
    spawn_amounts_section(w, list, context, "Vstup", counts_from({{Item::Coal, 1}}));
    EXPECT_EQ(game.texts_under(game.children(list).at(3)), (std::vector<std::string>{"Vstup", "1"}));

    // Spawns one picture under a holder of its own, so its first child is the picture. Just the
    // width is given; the height has to follow from the shape of the icon.
    const auto picture = [&](Kind kind, float width, bool dimmed) {
        const Entity holder = w.spawn_with(engine::ui::Node{});
        spawn_building_picture(w, holder, context.art, kind, width, dimmed);
        return game.first_child(holder);
    };
    const Entity drill = picture(Kind::Drill, 56, false);
    EXPECT_EQ(game.node(drill).width, engine::ui::px(56));
    EXPECT_EQ(game.node(drill).height, engine::ui::px(32));
    EXPECT_EQ(w.get<engine::ui::ImageNode>(drill)->color, engine::platform::WHITE);
    const Entity assembly = picture(Kind::Assembly, 64, true);
    // Pins the icon size that the next height is worked out from: 64 * 56 / 77 is about 46.5. If
    // the art is redrawn at another size, this line fails first and points to the cause.
    EXPECT_EQ(context.art.icons[static_cast<std::size_t>(Kind::Assembly)].size, (engine::Vec2{77, 56}));
    EXPECT_EQ(game.node(assembly).height, engine::ui::px(64.0f * 56.0f / 77.0f));
    // Dimming leaves the colour white and lowers the alpha to 0.35, so the picture fades without
    // changing its tint.
    EXPECT_EQ(w.get<engine::ui::ImageNode>(assembly)->color, engine::platform::Color::srgb(1, 1, 1, 0.35f));
}

}  // namespace
