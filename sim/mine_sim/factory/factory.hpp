#pragma once
// Everything the player builds and decides: buildings, orders, wood target, research, stumps.
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <vector>

#include "sim/mine_sim/data/priority.hpp"
#include "sim/mine_sim/data/process.hpp"
#include "sim/mine_sim/data/tech.hpp"
#include "sim/mine_sim/factory/building.hpp"

namespace mine_sim::factory {

struct Order {
    std::uint32_t target = 0;  // wanted amount of the process's output item
    data::Priority priority = data::Priority::Normal;
    bool operator==(const Order&) const = default;
};

struct Factory {
    std::vector<Building> buildings;  // in order of creation; the order every pass visits them
    std::uint32_t next_id = 1;
    std::map<data::Process, Order> orders;
    std::uint32_t wood_target = 20;
    std::set<data::Tech> known;
    std::deque<data::Tech> queue;  // front is what labs study
    std::map<data::Tech, std::uint32_t> rounds;
    std::map<std::int32_t, std::uint64_t> stumps;  // felled tree column -> tick it was felled
    bool operator==(const Factory&) const = default;
};

// The first building with that id, or nullptr.
const Building* find_building(const Factory& factory, std::uint32_t id);
Building* find_building(Factory& factory, std::uint32_t id);

}  // namespace mine_sim::factory
