#pragma once
// The research queue.
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

#include "sim/mine_sim/data/tech.hpp"
#include "sim/mine_sim/factory/factory.hpp"

namespace mine_sim::factory {

// Pushes the tech to the back of the queue after its missing prerequisites; a known or
// queued tech changes nothing.
void queue_research(Factory& factory, data::Tech tech);

// Removes every occurrence of the tech, keeping the order of the rest.
void unqueue_tech(std::deque<data::Tech>& queue, data::Tech tech);

// Removes the tech and every queued tech that depends on it.
void cancel_research(Factory& factory, data::Tech tech);

// Drops techs that are already known from the front of the queue, so labs never wait on
// research that is finished (only an edited or migrated save can put one there).
void drop_known_front(Factory& factory);

// Labs currently studying the tech.
std::uint32_t labs_studying(const Factory& factory, data::Tech tech);

struct CurrentResearch {
    std::optional<data::Tech> tech;  // the front of the queue
    std::uint32_t remaining = 0;     // its rounds neither done nor being studied
    bool operator==(const CurrentResearch&) const = default;
};
CurrentResearch current_research(const Factory& factory);

}  // namespace mine_sim::factory
