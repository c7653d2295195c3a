// When the side panel is shown, hidden and rebuilt: at once when the tab changes, else
// at most every 0.25 s of real time and only when the signature of what it shows
// changed, never while a button is held down.
#include <gtest/gtest.h>

#include "game/korvalde/ui/panels/refresh.hpp"
#include "game/korvalde/ui/panels/signature.hpp"
#include "game/korvalde/ui/panels/tabs.hpp"
#include "game/tests/ui/panels_fixture.hpp"
#include "sim/mine_sim/miner/miner.hpp"

namespace {

using namespace korvalde::ui::panels;
using engine::ui::Display;
using korvalde::ui::tools::PanelTab;
using mine_sim::Item;
using mine_sim::counts_from;
using mine_sim::data::Process;
using mine_sim::data::Tech;
using mine_sim::factory::Job;
using mine_sim::factory::JobProgress;
using panels_test::building;
using panels_test::Entity;
using panels_test::Kind;
using panels_test::PanelGame;
using panels_test::Stage;

TEST(PanelRefresh, OpensAtOnceAndRebuildsOnlyWhenTheSignatureMoves) {
    PanelGame game;
    EXPECT_EQ(game.display(game.panel()), Display::None);
    auto saw = building(1, Kind::Sawmill);
    saw.job = JobProgress{Job{Job::Make{Process::SawPlanks}}, 0.02f};
    game.factory().buildings = {saw};
    game.open(PanelTab::production());
    EXPECT_EQ(game.display(game.panel()), Display::Flex);
    const Entity first = game.content();
    ASSERT_FALSE(first.is_null());

    // Less than a twentieth of the batch: nothing to show.
    game.factory().buildings[0].job->progress = 0.049f;
    game.wait_refresh();
    EXPECT_EQ(game.content(), first);
    // Crossing a twentieth rebuilds, but not before the timer runs out.
    game.factory().buildings[0].job->progress = 0.051f;
    game.frame(0.1);
    EXPECT_EQ(game.content(), first);
    game.frame(0.2);
    const Entity second = game.content();
    EXPECT_NE(second, first);
    EXPECT_FALSE(game.world().alive(first));

    // A new tab is compared at once, even right after a comparison.
    game.open(PanelTab::build());
    EXPECT_NE(game.content(), second);
    EXPECT_EQ(game.texts().front(), "Stavať");
    // Closing hides the panel and drops its content.
    game.tools().tab.reset();
    game.frame();
    EXPECT_EQ(game.display(game.panel()), Display::None);
    EXPECT_TRUE(game.children(game.panel()).empty());
}

TEST(PanelRefresh, NeverWhileAButtonIsHeld) {
    PanelGame game;
    game.open(PanelTab::production());
    const Entity first = game.content();
    const Entity plus = game.button_of(game.find_text("+"));
    game.point_at(plus);
    game.mouse(ui_test::MouseButton::Left, true);
    game.frame();
    ASSERT_TRUE(game.world().has<engine::ui::Pressed>(plus));
    game.factory().wood_target = 55;
    for (int i = 0; i < 8; ++i) game.frame(0.5);
    EXPECT_EQ(game.content(), first);
    // Released away from the button: nothing activates, and the next comparison rebuilds.
    game.move_to({5, 400});
    game.frame();
    game.mouse(ui_test::MouseButton::Left, false);
    game.frame();
    game.frame();
    EXPECT_NE(game.content(), first);
    EXPECT_EQ(game.factory().wood_target, 55u);
}

TEST(PanelRefresh, TwoQuickClicksCarryTheValueOnScreen) {
    PanelGame game;
    game.open(PanelTab::production());
    const auto plus = [&] { return game.button_of(game.find_text("+")); };
    game.press(plus());
    game.frame(0.1);
    game.press(plus());  // the same button: the panel was not rebuilt in between
    game.frame(0.1);
    EXPECT_EQ(game.factory().wood_target, 25u);
    game.wait_refresh();
    EXPECT_NE(game.find_text("10 / 25"), engine::NULL_ENTITY);
}

TEST(PanelRefresh, HoldingABuildingHidesThePanelAndDroppingItShowsItAgainAtOnce) {
    PanelGame game;
    game.open(PanelTab::logistics());
    game.tools().selected = static_cast<std::uint8_t>(Kind::Sawmill);
    game.frame();
    EXPECT_EQ(game.display(game.panel()), Display::None);
    EXPECT_EQ(game.tools().tab, PanelTab::logistics());  // the tab stays open
    game.tools().selected = korvalde::ui::tools::NO_KIND;
    game.frame(0.01);
    EXPECT_EQ(game.display(game.panel()), Display::Flex);
    EXPECT_EQ(game.texts().front(), "Logistika");
}

TEST(PanelRefresh, TheInspectViewOfAVanishedBuildingClosesItself) {
    PanelGame game;
    game.factory().buildings = {building(7, Kind::Forge)};
    game.open(PanelTab::inspect(7));
    EXPECT_EQ(game.texts().front(), "Kováčska dielňa");
    game.factory().buildings[0].stage = Stage{Stage::Salvage{}};
    game.wait_refresh();
    EXPECT_EQ(game.tools().tab, PanelTab::inspect(7));
    EXPECT_NE(game.find_text("rozoberá sa, materiál sa vracia do skladu"), engine::NULL_ENTITY);
    game.factory().buildings.clear();
    game.frame();
    EXPECT_EQ(game.tools().tab, std::nullopt);
    EXPECT_EQ(game.display(game.panel()), Display::None);
}

TEST(PanelRefresh, LayoutOfTheViews) {
    PanelGame game;
    game.open(PanelTab::build());
    game.frame();
    // 1440 x 860 at scale 1: right 12 and top 70.
    const auto& c = game.computed(game.panel());
    EXPECT_EQ(c.x, 1056);
    EXPECT_EQ(c.x + c.width, 1428);
    EXPECT_EQ(c.y, 70);
    EXPECT_EQ(game.node(game.panel()).overflow_x, engine::ui::Overflow::Visible);

    game.open(PanelTab::research());
    const auto& n = game.node(game.panel());
    EXPECT_EQ(n.width, engine::ui::px(1174));
    EXPECT_EQ(n.top, engine::ui::px(372));
    EXPECT_EQ(n.max_width, engine::ui::percent(98));
    EXPECT_EQ(n.overflow_x, engine::ui::Overflow::Scroll);
    EXPECT_EQ(n.row_gap, 6);
    EXPECT_EQ(n.padding, engine::ui::Sides::axes(12, 10));
    const engine::ui::Node expected = panel_layout(PanelTab::logistics(), std::nullopt);
    EXPECT_EQ(expected.width, engine::ui::px(372));
    EXPECT_EQ(expected.top, engine::ui::px(70));
    EXPECT_EQ(expected.max_height, engine::ui::Val::automatic());
}

// Values the views show that the signature must see, or the view stays stale.
TEST(PanelSignature, SeesWhatTheViewsShow) {
    PanelGame game;
    const auto signature = [&](PanelTab tab) { return panel_signature(tab, game.context()); };

    // Research: a lab finishing its construction changes the intro line.
    game.factory().buildings = {building(1, Kind::Lab, Stage{Stage::Site{0.9f}})};
    const std::string site = signature(PanelTab::research());
    game.factory().buildings[0].stage = Stage{Stage::Ready{}};
    EXPECT_NE(signature(PanelTab::research()), site);

    // Production: a delivery to an idle smelter changes what its recipe waits for.
    game.factory().known = {Tech::Carpentry, Tech::Smelting};
    game.factory().buildings = {building(2, Kind::Smelter)};
    const std::string empty = signature(PanelTab::production());
    game.factory().buildings[0].input = counts_from({{Item::Iron, 2}});
    EXPECT_NE(signature(PanelTab::production()), empty);
    // A site's input is not shown in the Production view.
    game.factory().buildings = {building(3, Kind::Smelter, Stage{Stage::Site{0.0f}})};
    const std::string site_input = signature(PanelTab::production());
    game.factory().buildings[0].input = counts_from({{Item::Stone, 2}});
    EXPECT_EQ(signature(PanelTab::production()), site_input);

    // Production: planks carried from the store's count to a site lower the totals; the
    // full sawmill's status stays, the SawPlanks line does not.
    auto full_saw = building(5, Kind::Sawmill);
    full_saw.output = counts_from({{Item::Plank, 12}});
    game.factory().buildings = {full_saw, building(6, Kind::Lab, Stage{Stage::Site{0.0f}})};
    game.store().stock = {};
    mine_sim::ItemCounts* bag = nullptr;
    for (auto [e, b] : game.world().query<mine_sim::miner::Bag>()) bag = &b.items;
    ASSERT_NE(bag, nullptr);
    *bag = counts_from({{Item::Plank, 18}});
    EXPECT_EQ(process_status(game.context(), Process::SawPlanks).text, "zvyšok je v strojoch a u nosičov");
    const std::string carried = signature(PanelTab::production());
    *bag = {};
    game.factory().buildings[1].input = counts_from({{Item::Plank, 18}});
    EXPECT_EQ(process_status(game.context(), Process::SawPlanks).text, "čaká na: Drevo");
    const std::string delivered = signature(PanelTab::production());
    EXPECT_NE(delivered, carried);
    // Dug stone in a bag is no product: no rebuild for every tile a miner digs.
    *bag = counts_from({{Item::Stone, 3}});
    EXPECT_EQ(signature(PanelTab::production()), delivered);

    // Logistics: the rate moves with the clock, a drill's stage and place show.
    game.factory().buildings = {building(4, Kind::Drill, Stage{Stage::Site{0.5f}})};
    game.factory().buildings[0].place = mine_sim::factory::Place{mine_sim::factory::Place::Gallery{0, 1, 7.0f}};
    game.store().recent = {mine_sim::Unload{0, 10}};
    game.world().resource_mut<mine_sim::Clock>().tick = 600;
    const std::string before = signature(PanelTab::logistics());
    game.world().resource_mut<mine_sim::Clock>().tick = 1800;
    const std::string later = signature(PanelTab::logistics());
    EXPECT_NE(later, before);
    game.factory().buildings[0].stage = Stage{Stage::Ready{}};
    const std::string ready = signature(PanelTab::logistics());
    EXPECT_NE(ready, later);
    game.factory().buildings[0].place = mine_sim::factory::Place{mine_sim::factory::Place::Gallery{0, 1, 8.0f}};
    EXPECT_NE(signature(PanelTab::logistics()), ready);

    // The same values give the same text; the Build view ignores the buildings.
    const std::string build = signature(PanelTab::build());
    game.factory().buildings.clear();
    EXPECT_EQ(signature(PanelTab::build()), build);
    game.store().stock[Item::Coal] = 1;
    EXPECT_NE(signature(PanelTab::build()), build);
    // Inspect of a building that is not there.
    EXPECT_EQ(signature(PanelTab::inspect(9)), "Inspect(9), None");
}

TEST(PanelSignature, JobProgressInTwentieths) {
    auto b = building(1, Kind::Sawmill);
    EXPECT_EQ(job_twentieths(b), 0);
    b.job = JobProgress{Job{Job::Make{Process::SawPlanks}}, 0.5f};
    EXPECT_EQ(job_twentieths(b), 10);
    b.job->progress = 0.0999f;
    EXPECT_EQ(job_twentieths(b), 1);
    b.job->progress = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(job_twentieths(b), 0);
    b.job->progress = 1e12f;
    EXPECT_EQ(job_twentieths(b), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
