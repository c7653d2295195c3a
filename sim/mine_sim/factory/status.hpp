#pragma once
// Whether a building works, what it waits for, or why it stands still; read-only.
#include <string>
#include <variant>

#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/item.hpp"

namespace mine_sim::factory {

struct Status {
    struct Working {
        bool operator==(const Working&) const = default;
    };
    // The first item, in item order, that the input lacks for the next work.
    struct Waiting {
        Item item;
        bool operator==(const Waiting&) const = default;
    };
    struct Full {
        bool operator==(const Full&) const = default;
    };
    // A production building none of whose processes is wanted.
    struct Satisfied {
        bool operator==(const Satisfied&) const = default;
    };
    // A lab with an empty research queue.
    struct NoResearch {
        bool operator==(const NoResearch&) const = default;
    };
    std::variant<Working, Waiting, Full, Satisfied, NoResearch> value;
    bool operator==(const Status&) const = default;
};

// `counts` are the totals order targets are compared with (as for wanted_processes).
Status building_status(const Factory& factory, const Building& building, const ItemCounts& counts);

// "Working", "Waiting(Coal)", "Full", "Satisfied", "NoResearch".
std::string status_text(const Status& status);

}  // namespace mine_sim::factory
