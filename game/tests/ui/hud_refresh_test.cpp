// The HUD's texts follow the game, and only real changes are written.
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/image_node.hpp"
#include "game/korvalde/save/save_state.hpp"
#include "game/korvalde/save/settings.hpp"
#include "game/korvalde/ui/colors.hpp"
#include "game/korvalde/ui/hud.hpp"
#include "game/korvalde/ui/hud_buttons.hpp"
#include "game/korvalde/ui/hud_text.hpp"
#include "game/korvalde/ui/plugin.hpp"
#include "game/korvalde/ui/refresh.hpp"
#include "game/korvalde/view/daylight.hpp"
#include "game/korvalde/view/terrain/chunk_views.hpp"
#include "game/tests/ui/ui_fixture.hpp"
#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/data/tech.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/miner/miner.hpp"
#include "sim/mine_sim/store.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace {

using namespace korvalde::ui;
using engine::Entity;
using engine::ui::Display;
using ui_test::MouseButton;
using ui_test::UiGame;

// Finds a fact's text by scanning the Fact components; the first match wins. With no match it
// records a failure without stopping the test and returns NULL_ENTITY.
Entity fact_text(UiGame& game, Fact which) {
    for (auto [e, fact] : game.world().query<const Fact>())
        if (fact == which) return e;
    ADD_FAILURE() << "no fact " << static_cast<int>(which);
    return engine::NULL_ENTITY;
}

TEST(HudTexts, ClockRateAndScale) {
    const struct {
        float hour;
        const char* text;
    } clocks[] = {{8.16f, "08:00"}, {13.99f, "13:50"}, {24.0f, "00:00"}, {8.1667f, "08:10"}, {-1.0f, "00:00"}};
    // The clock goes down to full ten minutes: 8.16 h is 8:09.6 and shows 08:00, 8.1667 h is just
    // past 8:10 and shows 08:10. 24 wraps to 00:00, and a negative hour shows 00:00, not 23:00.
    for (const auto& c : clocks) EXPECT_EQ(clock_text(c.hour), c.text) << c.hour;

    mine_sim::Store store;
    store.recent = {{0, 5}, {0, 7}};
    // The amounts 5 and 7 add up to 12. The time is tick / 30 in seconds, held between 30 and 180:
    // tick 0 counts as 30 s, tick 9000 (300 s) as 180 s, and tick 2700 as its own 90 s.
    EXPECT_EQ(rate_text(store, 0), "24 ks/min");     // 12 x 60 / 30 s
    EXPECT_EQ(rate_text(store, 9000), "4 ks/min");   // 12 x 60 / 180 s
    EXPECT_EQ(rate_text(store, 2700), "8 ks/min");   // 90 s
    store.recent = {{0, 1}};
    EXPECT_EQ(rate_text(store, 2700), "1 ks/min");   // 0.67 rounds up
    EXPECT_EQ(scale_text(1.25f), "125 %");
    EXPECT_EQ(scale_text(1.5f), "150 %");
    EXPECT_EQ(scale_text(1.0f), "100 %");
}

TEST(HudRefresh, FactsAfterTheFirstFrame) {
    UiGame game({"--seed", "42"});
    game.frame();
    EXPECT_EQ(game.text(fact_text(game, Fact::Depth)), "6 m");
    EXPECT_EQ(game.text(fact_text(game, Fact::Miners)), "3");
    EXPECT_EQ(game.text(fact_text(game, Fact::Rate)), "0 ks/min");
    EXPECT_EQ(game.text(fact_text(game, Fact::Seed)), "42");
    EXPECT_EQ(game.text(fact_text(game, Fact::SaveNote)), "");
    EXPECT_EQ(game.text(fact_text(game, Fact::Fps)), "60");
    EXPECT_EQ(game.text(fact_text(game, Fact::Scale)), "100 %");
    EXPECT_EQ(game.text(fact_text(game, Fact::ScreenMode)), "Okno");
    EXPECT_EQ(game.text(fact_text(game, Fact::Restart)), "Založiť nový");
    EXPECT_EQ(game.text(fact_text(game, Fact::TimeOfDay)),
              clock_text(game.world().resource<korvalde::view::Daylight>().hour));

    // These resources are changed directly, with no button involved: the refresh must pick them up
    // on the next frame from the state alone.
    auto& settings = game.world().resource_mut<korvalde::save::Settings>();
    settings.fps = 30;
    settings.ui_scale = 1.25f;
    settings.fullscreen = true;
    game.world().resource_mut<korvalde::save::SaveState>().notice = "Ukladanie zlyhalo: disk";
    game.world().resource_mut<mine_sim::mine::Mine>().shaft = -3;
    game.frame();
    EXPECT_EQ(game.text(fact_text(game, Fact::Fps)), "30");
    EXPECT_EQ(game.text(fact_text(game, Fact::Scale)), "125 %");
    EXPECT_EQ(game.text(fact_text(game, Fact::ScreenMode)), "Celá obrazovka");
    EXPECT_EQ(game.text(fact_text(game, Fact::SaveNote)), "Ukladanie zlyhalo: disk");
    EXPECT_EQ(game.text(fact_text(game, Fact::Depth)), "-3 m");
}

TEST(HudRefresh, UnchangedValuesAreNotWritten) {
    UiGame game;
    game.frame();
    game.frame();
    const Entity seed = fact_text(game, Fact::Seed);
    // The cache counts how often this text was shaped, so an equal count after three more frames
    // shows that the work was not repeated.
    const auto shaped = game.world().get<engine::ui::TextCache>(seed)->shapings;
    for (int i = 0; i < 3; ++i) game.frame(0.0);
    // Neither written nor shaped again.
    EXPECT_EQ(game.world().get<engine::ui::TextCache>(seed)->shapings, shaped);
    // A system's first run counts everything as changed; its second sees only this frame's writes.
    game.world().add_systems(engine::Last, engine::system("check", [seed, runs = 0](engine::World& w) mutable {
        if (runs++ == 0) return;
        EXPECT_FALSE(w.changed<engine::ui::Text>(seed));
        EXPECT_FALSE(w.changed<engine::ui::TextColor>(seed));
    }));
    // Two frames are needed: the first run of the check returns early, so with one frame nothing
    // would be compared.
    game.frame(0.0);
    game.frame(0.0);
}

TEST(HudRefresh, RestartAsksWhileTheConfirmationIsArmed) {
    UiGame game;
    game.frame(1.0);
    // Arms the confirmation for 4 s. One second later it still stands; after 3.5 s more it has run
    // out without a second press, and the refresh restores both text and colour.
    press_new_world(game.world());
    game.frame(1.0);
    const Entity restart = fact_text(game, Fact::Restart);
    EXPECT_EQ(game.text(restart), "Naozaj začať odznova?");
    EXPECT_EQ(game.world().get<engine::ui::TextColor>(restart)->color, WARN_COLOR);
    game.frame(3.5);  // 4.5 s after the press
    EXPECT_EQ(game.text(restart), "Založiť nový");
    EXPECT_EQ(game.world().get<engine::ui::TextColor>(restart)->color, TEXT_COLOR);
}

TEST(HudRefresh, StockRowsAndGroupedAmounts) {
    UiGame game;
    game.frame();
    const auto row_of = [&](mine_sim::Item item) {
        for (auto [e, row] : game.world().query<const StockRow>())
            if (row.item == static_cast<std::uint8_t>(item)) return e;
        return engine::NULL_ENTITY;
    };
    const auto amount = [&](mine_sim::Item item) {
        for (auto [e, t] : game.world().query<const StockText>())
            if (t.item == static_cast<std::uint8_t>(item)) return game.text(e);
        // No amount reads "?", so an item with no text fails the comparison.
        return std::string("?");
    };
    // A new world: Earth 0 (always shown), Stone 10, Wood 10.
    EXPECT_EQ(game.display(row_of(mine_sim::Item::Earth)), Display::Flex);
    EXPECT_EQ(amount(mine_sim::Item::Earth), "0");
    EXPECT_EQ(game.display(row_of(mine_sim::Item::Stone)), Display::Flex);
    EXPECT_EQ(amount(mine_sim::Item::Stone), "10");
    EXPECT_EQ(game.display(row_of(mine_sim::Item::Wood)), Display::Flex);
    EXPECT_EQ(game.display(row_of(mine_sim::Item::Coal)), Display::None);

    // One frame has to turn one row on and another off: Coal rises from 0, Stone falls to 0.
    auto& stock = game.world().resource_mut<mine_sim::Store>().stock;
    stock[mine_sim::Item::Stone] = 0;
    stock[mine_sim::Item::Coal] = 1234567;
    stock[mine_sim::Item::Wood] = 1000;
    game.frame();
    EXPECT_EQ(game.display(row_of(mine_sim::Item::Stone)), Display::None);
    EXPECT_EQ(game.display(row_of(mine_sim::Item::Coal)), Display::Flex);
    EXPECT_EQ(amount(mine_sim::Item::Coal), "1\u00A0234\u00A0567");
    EXPECT_EQ(amount(mine_sim::Item::Wood), "1\u00A0000");
    // The hidden row's text is written as well, so it holds no stale amount when it shows again.
    EXPECT_EQ(amount(mine_sim::Item::Stone), "0");
}

TEST(HudRefresh, DebugTextListsMinersByIdWithTheirCarryLimit) {
    UiGame game;
    game.frame();
    auto& world = game.world();
    std::vector<Entity> miners;
    for (auto [e, m] : world.query<const mine_sim::miner::Miner>()) miners.push_back(e);
    ASSERT_EQ(miners.size(), 3u);
    // Ids 3, 1, 2 and a fourth with 0, spawned last.
    const std::uint32_t ids[] = {3, 1, 2};
    // The ids run against the spawn order, so a list left in spawn order cannot pass for one
    // sorted by id.
    for (std::size_t i = 0; i < 3; ++i) world.get_mut<mine_sim::miner::Miner>(miners[i])->id = ids[i];
    // Copies the first miner, so fields not set below, such as the quirk, keep the values of a
    // miner the game made.
    mine_sim::miner::Miner zero = *world.get<mine_sim::miner::Miner>(miners[0]);
    zero.id = 0;
    zero.name = "Nula";
    zero.xp = 160;  // level 2
    zero.capacity = 7;
    mine_sim::miner::Body body;
    body.x = 2.25f;
    body.y = -1.0f;
    mine_sim::miner::Bag bag;
    bag.items[mine_sim::Item::Stone] = 11;
    world.spawn_with(zero, body, bag, mine_sim::miner::Previous{});
    // Carpentry is known before the refresh, and the line then shows a limit of 11, not the
    // miner's bare capacity of 7.
    world.resource_mut<mine_sim::factory::Factory>().known.insert(mine_sim::data::Tech::Carpentry);
    game.frame();
    const std::string text = game.text(fact_text(game, Fact::DebugText));
    // Gives line n of the text, counted from 0, by skipping n newlines. On the last line find
    // returns npos; the count is then larger than the rest and substr stops at the end. With too
    // few newlines npos + 1 wraps to 0 and the scan restarts at the top.
    const auto line = [&](std::size_t n) {
        std::size_t start = 0;
        for (std::size_t i = 0; i < n; ++i) start = text.find('\n', start) + 1;
        return text.substr(start, text.find('\n', start) - start);
    };
    // A match at index 1 means that a single character, the frame rate, stands before it.
    EXPECT_EQ(line(0).find(" fps   tick 0   dlaždice 0   chunky "), 1u) << line(0);
    EXPECT_EQ(line(1).rfind("zoom ", 0), 0u) << line(1);
    EXPECT_EQ(line(2), "Nula (úr. 2, " + std::string(mine_sim::miner::trait_name(zero.quirk)) +
                           ")  2.2, -1.0  náklad 11/11  Idle");
    // Ids 0, 1, 2, 3: the new miner, then the second, third and first spawned.
    const std::string names[] = {"Nula", world.get<mine_sim::miner::Miner>(miners[1])->name,
                                 world.get<mine_sim::miner::Miner>(miners[2])->name,
                                 world.get<mine_sim::miner::Miner>(miners[0])->name};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(line(2 + i).rfind(names[i] + " (", 0), 0u) << i << ": " << line(2 + i);
    EXPECT_EQ(text.find("\n", text.find(line(5))), std::string::npos);  // four miner lines, no more
}

TEST(HudRefresh, DebugTextCountsTheTerrainsChunkViews) {
    UiGame game;
    game.frame();
    auto& world = game.world();
    // Five chunk views, two of them with a paint in flight.
    auto& views = world.resource_mut<korvalde::view::terrain::ChunkViews>();
    // The game's own views go first, so the counts come out as exactly 5 and 2.
    views.chunks.clear();
    auto& pool = world.resource_mut<engine::TaskPool>();
    for (std::int32_t i = 0; i < 5; ++i) {
        korvalde::view::terrain::ChunkView view;
        view.entity = world.spawn();
        if (i < 2) view.task = pool.spawn([] { return std::vector<std::uint8_t>{}; });
        views.chunks.emplace(mine_sim::world::ChunkKey{i, 3}, std::move(view));
    }
    // Calls the refresh directly instead of running a frame, so no other system gets to collect
    // finished paint tasks or change the views before the text is written.
    refresh_facts(world);
    const std::string text = game.text(fact_text(game, Fact::DebugText));
    const std::string cached = std::to_string(world.resource<mine_sim::world::Terrain>().chunks.size());
    // The needle runs on to the start of the next line, so the cached count is matched whole: 12
    // would not match 123.
    EXPECT_NE(text.find("   chunky 5 (maľuje sa 2), v pamäti " + cached + "\nzoom "), std::string::npos) << text;
}

TEST(StyleButtons, VeilEasesAndSpeedIconsShowThePace) {
    UiGame game;
    game.frame();
    auto& world = game.world();
    const Entity gear = game.only<GearButton>();
    const auto alpha = [&] { return world.get<engine::ui::BackgroundColor>(gear)->color.a; };
    EXPECT_EQ(alpha(), 0.0f);
    game.move_to(game.center(gear));
    game.mouse(MouseButton::Left, true);
    // Half a second at rate 18 leaves e^(-9), about 0.0001, of the way to go, well inside the
    // tolerance around 0.2.
    for (int i = 0; i < 30; ++i) game.frame(1.0 / 60.0);
    EXPECT_TRUE(world.has<engine::ui::Pressed>(gear));
    EXPECT_NEAR(alpha(), 0.2f, 1e-3f);
    // Released but still hovered: toward 0.1 by 1 - e^(-18 / 60) of the way per frame.
    game.mouse(MouseButton::Left, false);
    game.frame(1.0 / 60.0);
    const float k = std::exp(-18.0f / 60.0f);
    EXPECT_NEAR(alpha(), 0.1f + 0.1f * k, 1e-4f);
    // A long frame counts as 0.1 s.
    game.move_to({700.0f, 500.0f});
    game.frame(5.0);
    // The veil stood at about 0.174, and 18 x 0.1 = 1.8 takes it to about 0.029. Counted as the
    // full 5 s, the frame would have faded it completely.
    EXPECT_NEAR(alpha(), (0.1f + 0.1f * k) * std::exp(-1.8f), 1e-4f);
    // From there it takes about nine frames; the bound of 60 ends the loop if zero is not reached,
    // and the check below then fails.
    for (int i = 0; i < 60 && alpha() != 0.0f; ++i) game.frame(1.0 / 60.0);
    EXPECT_EQ(alpha(), 0.0f);  // snapped to zero below 0.002
    EXPECT_EQ(world.get<engine::ui::BackgroundColor>(gear)->color, engine::platform::Color::srgb(1.0f, 0.95f, 0.85f, 0.0f));

    // Paused with 2 saved: the icon for 0 must light, not the one for the saved speed.
    world.resource_mut<Pace>() = Pace{0.0f, 2.0f};
    game.frame();
    for (auto [e, speed] : world.query<const Speed>()) {
        const auto& tint = world.get<engine::ui::ImageNode>(game.first_child(e))->color;
        if (speed.value == 0.0f) EXPECT_EQ(tint, ACCENT_COLOR);
        else EXPECT_EQ(tint, engine::platform::Color::srgb(1.0f, 1.0f, 1.0f, 0.42f)) << speed.value;
    }
    // The gear keeps its white tint.
    EXPECT_EQ(world.get<engine::ui::ImageNode>(game.first_child(gear))->color, engine::platform::WHITE);
}

}  // namespace
