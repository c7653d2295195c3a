#pragma once
// The one notice line near the bottom of the window, and the queued path by which every
// player command reaches the factory. A refused command and the factory's news (a finished
// building, a finished research) become the notice; it shows for 7 s of real time.
#include <string>
#include <vector>

#include "engine/core/message.hpp"
#include "engine/core/world.hpp"
#include "sim/mine_sim/data/tech.hpp"
#include "sim/mine_sim/events.hpp"
#include "sim/mine_sim/factory/action.hpp"

namespace korvalde::ui::tools {

inline constexpr float NOTICE_SECONDS = 7.0f;

struct Notice {
    std::string text;
    float until = 0.0f;  // real elapsed seconds; shown while the clock is below
    bool fresh = false;  // a new text that show_notices has not put on screen yet
};

// On the notice row node; its only child is the text.
struct NoticeLine {};

// Replaces the notice's text. The 7 s start when show_notices first shows it.
void post_notice(Notice& notice, std::string text);

// Queues the action as a world command: applied, it runs apply_action, and a refusal
// becomes the notice. The caller learns the outcome only from the notice and the factory.
void issue_action(engine::World& world, mine_sim::factory::Action action);

// Update: a Built or Researched message becomes the notice; the later of several wins.
void notices_from_events(engine::World& world, engine::MessageCursor<mine_sim::SimEvent>& cursor);

// Update: puts a fresh text on screen and shows the row while its time lasts.
void show_notices(engine::World& world);

// The Slovak names of what finishing the research makes available: buildings, then
// recipes, then Carpentry's bigger loads.
std::vector<std::string> unlocked_names(mine_sim::data::Tech tech);

// The notice for a finished research: "Objavené: <tech>" with ". Nové: <names>" when
// it unlocks anything.
std::string research_notice(mine_sim::data::Tech tech);

}  // namespace korvalde::ui::tools
