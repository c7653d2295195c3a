// Actions go through one queued command; refusals and the factory's news become the one
// notice line, shown for 7 s of real time.
#include <gtest/gtest.h>

#include "engine/ui/text.hpp"
#include "game/korvalde/ui/plugin.hpp"
#include "game/korvalde/ui/tools/notice.hpp"
#include "game/tests/ui/ui_fixture.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/factory/refusals.hpp"

namespace {

using namespace korvalde::ui::tools;
using engine::Entity;
using mine_sim::SimEvent;
using mine_sim::data::Kind;
using mine_sim::data::Tech;
using mine_sim::factory::Action;
using mine_sim::factory::Stage;

const Notice& notice(ui_test::UiGame& game) { return game.world().resource<Notice>(); }

TEST(Actions, ARefusalBecomesTheNoticeAndTheLaterOfTwoWins) {
    ui_test::UiGame game;
    game.frame();
    issue_action(game.world(), Action{Action::StartResearch{Tech::SteamPower}});
    issue_action(game.world(), Action{Action::Demolish{777}});
    EXPECT_TRUE(notice(game).text.empty());  // queued, not applied yet
    game.frame();
    EXPECT_EQ(notice(game).text, mine_sim::factory::BUILDING_GONE);
    const Entity row = game.only<NoticeLine>();
    EXPECT_EQ(game.text(game.first_child(row)), "Budova už nestojí");
    EXPECT_EQ(game.display(row), engine::ui::Display::Flex);

    // An accepted action says nothing.
    game.world().resource_mut<Notice>().text.clear();
    issue_action(game.world(), Action{Action::SetWoodTarget{5000}});
    game.frame();
    EXPECT_TRUE(notice(game).text.empty());
    EXPECT_EQ(game.world().resource<mine_sim::factory::Factory>().wood_target, 999u);
}

TEST(Notices, BuiltAndResearchedTexts) {
    ui_test::UiGame game;
    game.frame();
    auto& factory = game.world().resource_mut<mine_sim::factory::Factory>();
    using ui_test::building;
    factory.buildings = {building(1, Kind::Drill, Stage{Stage::Site{0.5f}}), building(2, Kind::Drill),
                         building(3, Kind::Sawmill)};
    const auto built = [&](std::uint32_t id) {
        game.world().write_message(SimEvent{SimEvent::Built{id}});
        game.frame();
        return notice(game).text;
    };
    // Only ready drills count: the site does not make this one the second.
    EXPECT_EQ(built(2), "Prvá mechanická vŕtačka beží. Baňa už kope aj sama.");
    game.world().resource_mut<mine_sim::factory::Factory>().buildings[0].stage = Stage{Stage::Ready{}};
    EXPECT_EQ(built(1), "Mechanická vŕtačka: hotovo");
    EXPECT_EQ(built(3), "Píla: hotovo");
    // A building gone by now makes no notice.
    game.world().resource_mut<Notice>().text = "stará";
    EXPECT_EQ(built(99), "stará");

    // Two in one frame: the later one stays.
    game.world().write_message(SimEvent{SimEvent::Researched{Tech::Hoist}});
    game.world().write_message(SimEvent{SimEvent::Built{3}});
    game.frame();
    EXPECT_EQ(notice(game).text, "Píla: hotovo");
    game.world().write_message(SimEvent{SimEvent::Built{3}});
    game.world().write_message(SimEvent{SimEvent::Researched{Tech::Hoist}});
    game.frame();
    EXPECT_EQ(notice(game).text, "Objavené: Banský výťah");
}

TEST(Notices, WhatEachResearchUnlocks) {
    const struct {
        Tech tech;
        const char* text;
    } cases[] = {
        {Tech::Carpentry, "Objavené: Tesárstvo. Nové: krosná: nosia viac"},
        {Tech::Smelting, "Objavené: Tavenie rúd. Nové: Taviaca pec, Tavenie železa, Tavenie medi"},
        {Tech::Forging, "Objavené: Kováčstvo. Nové: Kováčska dielňa, Kutie kovania, Kutie puzdier"},
        {Tech::Mechanics, "Objavené: Mechanika. Nové: Mechanická dielňa, Rezanie ozubení"},
        {Tech::Steelmaking, "Objavené: Výroba ocele. Nové: Výroba ocele"},
        {Tech::Engineering, "Objavené: Strojárstvo. Nové: Montážna dielňa"},
        {Tech::Drilling, "Objavené: Mechanické vŕtanie. Nové: Mechanická vŕtačka, Montáž vŕtačky"},
        {Tech::SteamPower, "Objavené: Parný kotol"},
        {Tech::Hoist, "Objavené: Banský výťah"},
        {Tech::Carts, "Objavené: Banské vozíky"},
        {Tech::Railway, "Objavené: Železnica"},
    };
    for (const auto& c : cases) EXPECT_EQ(research_notice(c.tech), c.text);
}

TEST(Notices, ShownForSevenSecondsOfRealTimeFromTheFrameTheyAppear) {
    ui_test::UiGame game;
    game.frame();
    const Entity row = game.only<NoticeLine>();
    EXPECT_EQ(game.display(row), engine::ui::Display::None);  // hidden at start
    game.world().resource_mut<korvalde::ui::Pace>().speed = 0.0f;  // the clock runs while paused
    game.frame(1.0);
    post_notice(game.world().resource_mut<Notice>(), "A");
    game.frame(1.0);
    const float shown_at = game.world().resource<engine::RealTime>().elapsed_f32();
    EXPECT_FLOAT_EQ(notice(game).until, shown_at + 7.0f);
    EXPECT_FALSE(notice(game).fresh);
    game.frame(3.0);
    // The same text again restarts the 7 s.
    post_notice(game.world().resource_mut<Notice>(), "A");
    game.frame(0.5);
    game.frame(6.0);
    EXPECT_EQ(game.display(row), engine::ui::Display::Flex);  // the first would have gone at 9 s
    game.frame(0.5);
    EXPECT_EQ(game.display(row), engine::ui::Display::Flex);
    game.frame(0.5);  // until equals the clock: hidden
    EXPECT_EQ(game.display(row), engine::ui::Display::None);
    EXPECT_EQ(game.text(game.first_child(row)), "A");  // the text stays in the hidden row
}

}  // namespace
