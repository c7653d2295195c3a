/*
 * Keeps one line of news for the player, where a newly posted text replaces the one before.
 * Refusals come from the command queued by issue_action, simulation news from notices_from_events,
 * and both go through post_notice, which only stores the text and marks it fresh. show_notices
 * then copies it to the text node, sets the deadline and hides the line once the real clock
 * reaches it.
 */
#include "game/korvalde/ui/tools/notice.hpp"

#include <string_view>
#include <utility>
#include <variant>

#include "engine/core/fail.hpp"
#include "engine/core/skip.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/style.hpp"
#include "engine/ui/text.hpp"
#include "game/korvalde/ui/format.hpp"
#include "game/korvalde/ui/names.hpp"
#include "sim/mine_sim/data/kind_table.hpp"
#include "sim/mine_sim/data/process_table.hpp"
#include "sim/mine_sim/factory/factory.hpp"

namespace korvalde::ui::tools {
namespace {

namespace data = mine_sim::data;
using mine_sim::factory::Factory;

constexpr std::string_view FIRST_DRILL = "Prvá mechanická vŕtačka beží. Baňa už kope aj sama.";
constexpr std::string_view DONE = ": hotovo";
constexpr std::string_view RESEARCHED = "Objavené: ";
constexpr std::string_view NEW = ". Nové: ";
constexpr std::string_view BIGGER_LOADS = "krosná: nosia viac";

// None when the building is gone by the time the message is read.
std::optional<std::string> built_notice(const Factory& factory, std::uint32_t id) {
    const auto* building = mine_sim::factory::find_building(factory, id);
    if (building == nullptr) return std::nullopt;
    std::size_t ready = 0;
    // The count takes in the reported building itself if it is ready, so 1 means no other of its
    // kind is. With one drill already running, the next gives 2 and the ordinary text.
    for (const auto& b : factory.buildings) ready += b.kind == building->kind && is_ready(b) ? 1 : 0;
    if (building->kind == data::Kind::Drill && ready == 1) return std::string(FIRST_DRILL);
    return std::string(building_label(building->kind)).append(DONE);
}

}  // namespace

void post_notice(Notice& notice, std::string text) {
    notice.text = std::move(text);
    notice.fresh = true;
}

void issue_action(engine::World& world, mine_sim::factory::Action action) {
    // The command runs later, so it owns its action and uses the world it is handed, capturing no
    // reference to this one.
    world.queue([action = std::move(action)](engine::World& w) {
        if (const auto refusal = mine_sim::factory::apply_action(w, action))
            post_notice(w.resource_mut<Notice>(), std::string(*refusal));
    });
}

std::vector<std::string> unlocked_names(data::Tech tech) {
    std::vector<std::string> names;
    for (const data::Kind kind : data::ALL_KINDS) {
        if (data::kind_tech(kind) == tech) names.emplace_back(building_label(kind));
    }
    for (const data::Process process : data::ALL_PROCESSES) {
        if (data::process_tech(process) == tech) names.emplace_back(process_label(process));
    }
    // The bigger loads stand in neither table, so they are added by hand.
    if (tech == data::Tech::Carpentry) names.emplace_back(BIGGER_LOADS);
    return names;
}

std::string research_notice(data::Tech tech) {
    std::string text = std::string(RESEARCHED).append(tech_label(tech));
    const std::vector<std::string> names = unlocked_names(tech);
    if (!names.empty()) text.append(NEW).append(join(names, ", "));
    return text;
}

void notices_from_events(engine::World& world, engine::MessageCursor<mine_sim::SimEvent>& cursor) {
    std::optional<std::string> latest;
    const Factory& factory = world.resource<Factory>();
    cursor.for_each(world, [&](const mine_sim::SimEvent& event) {
        if (const auto* built = std::get_if<mine_sim::SimEvent::Built>(&event.value)) {
            // A building that is already gone gives no text, so an earlier message of the same
            // batch keeps its place.
            if (auto text = built_notice(factory, built->building)) latest = std::move(text);
        } else if (const auto* researched = std::get_if<mine_sim::SimEvent::Researched>(&event.value)) {
            latest = research_notice(researched->tech);
        }
    });
    // Posted after the loop: Notice is written at most once per run, and not at all without news.
    if (latest) post_notice(world.resource_mut<Notice>(), std::move(*latest));
}

void show_notices(engine::World& world) {
    const auto row = engine::single_or_skip<NoticeLine>(world, "korvalde::ui::tools::show_notices");
    // Without a row, fresh stays set and the text waits.
    if (!row) return;
    const float now = world.resource<engine::RealTime>().elapsed_f32();
    if (world.resource<Notice>().fresh) {
        auto& notice = world.resource_mut<Notice>();
        notice.fresh = false;
        // Shown at 12.5 s, a text lasts until 19.5 s; the strict comparison below hides it at
        // exactly that moment.
        notice.until = now + NOTICE_SECONDS;
        const auto* children = world.get<engine::Children>(*row);
        if (children == nullptr || children->entities.empty()) engine::fail("the notice row has no text child");
        if (auto* text = world.get_mut<engine::ui::Text>(children->entities.front())) text->value = notice.text;
    }
    // until starts at 0, so the line stays hidden before the first notice.
    const auto display = world.resource<Notice>().until > now ? engine::ui::Display::Flex : engine::ui::Display::None;
    if (world.get<engine::ui::Node>(*row)->display != display) world.get_mut<engine::ui::Node>(*row)->display = display;
}

}  // namespace korvalde::ui::tools
