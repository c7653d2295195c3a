// How amounts and numbers read in the interface's texts.
#include <gtest/gtest.h>

#include "game/korvalde/ui/format.hpp"
#include "game/korvalde/ui/names.hpp"
#include "game/korvalde/ui/tools/target_steps.hpp"
#include "game/korvalde/ui/tools/tools.hpp"

namespace {

using namespace korvalde::ui;
using mine_sim::Item;

TEST(FormatAmounts, OneStringPerCountedItemInItemOrder) {
    mine_sim::ItemCounts counts;
    // Wood is set before Stone, yet Stone comes first in the result: the order comes from the
    // item, not from the assignments. Items with a count of zero get no string.
    counts[Item::Wood] = 12;
    counts[Item::Stone] = 3;
    EXPECT_EQ(format_amounts(counts), (std::vector<std::string>{"3\u00D7 Kameň", "12\u00D7 Drevo"}));
    EXPECT_TRUE(format_amounts(mine_sim::ItemCounts{}).empty());
    EXPECT_EQ(join(format_amounts(counts), ", "), "3× Kameň, 12× Drevo");
}

TEST(FormatNumbers, DigitGroupsAndRounding) {
    const struct {
        std::uint64_t value;
        const char* text;
    } groups[] = {{0, "0"},
                  {999, "999"},
                  {1000, "1\u00A0000"},
                  {1234567, "1\u00A0234\u00A0567"},
                  {18446744073709551615u, "18\u00A0446\u00A0744\u00A0073\u00A0709\u00A0551\u00A0615"}};
    // Groups are counted from the right and joined by a no-break space (U+00A0). The largest
    // 64-bit value checks the full 20 digits: two, then six groups of three.
    for (const auto& g : groups) EXPECT_EQ(group_digits(g.value), g.text) << g.value;

    // Halves round away from zero, as everywhere in the game.
    const struct {
        float value;
        const char* text;
    } whole[] = {{0.5f, "1"}, {1.5f, "2"}, {2.5f, "3"}, {2.49f, "2"}, {-0.4f, "0"}, {125.0f, "125"}};
    // 2.5 gives 3 where rounding half to even would give 2, and -0.4 gives "0" without a minus
    // sign.
    for (const auto& w : whole) EXPECT_EQ(whole_text(w.value), w.text) << w.value;
    // 12.25 is exact in binary and so a true tie; here it goes to the even digit, unlike in
    // whole_text.
    EXPECT_EQ(one_decimal_text(12.25f), "12.2");
    EXPECT_EQ(one_decimal_text(-3.0f), "-3.0");
}

TEST(Names, TablesFollowTheSimulationsOrder) {
    EXPECT_EQ(item_label(Item::Earth), "Zemina");
    EXPECT_EQ(item_label(Item::Drill), "Vŕtačka");
    EXPECT_EQ(building_label(mine_sim::data::Kind::Drill), "Mechanická vŕtačka");
    EXPECT_EQ(process_label(mine_sim::data::Process::MakeSteel), tech_label(mine_sim::data::Tech::Steelmaking));
    EXPECT_EQ(tech_label(mine_sim::data::Tech::Railway), "Železnica");
}

TEST(PanelTab, EqualityAndDebugText) {
    using korvalde::ui::tools::PanelTab;
    EXPECT_EQ(PanelTab::inspect(3), PanelTab::inspect(3));
    EXPECT_NE(PanelTab::inspect(3), PanelTab::inspect(4));
    EXPECT_NE(PanelTab::build(), PanelTab::inspect(0));
    // The id matters only for Inspect.
    EXPECT_EQ(PanelTab::build(), (PanelTab{PanelTab::View::Build, 7}));
    EXPECT_EQ(panel_tab_text(PanelTab::logistics()), "Logistics");
    EXPECT_EQ(panel_tab_text(PanelTab::inspect(12)), "Inspect(12)");
}

TEST(TargetSteps, MinusStopsAtZeroAndPlusAtTheFactorysLimit) {
    using korvalde::ui::tools::step_down;
    using korvalde::ui::tools::step_up;
    // Targets are unsigned: 3 - 5 would wrap to a huge number, so the step stops at 0.
    EXPECT_EQ(step_down(3, 5), 0u);
    EXPECT_EQ(step_down(0, 5), 0u);
    EXPECT_EQ(step_down(20, 5), 15u);
    EXPECT_EQ(step_up(19, 1), 20u);
    EXPECT_EQ(step_up(998, 5), 999u);
    EXPECT_EQ(step_up(999, 1), 999u);
    // A huge step cannot wrap around to a small target.
    EXPECT_EQ(step_up(10, 4294967295u), 999u);
    // In 32 bits this sum would wrap to 4. A start above the limit comes down to 999 even on a
    // step up.
    EXPECT_EQ(step_up(4294967295u, 5), 999u);
}

}  // namespace
