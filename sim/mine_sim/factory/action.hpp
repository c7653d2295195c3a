#pragma once
// The player's commands. An accepted action returns nothing; a refused one returns its
// Slovak text and changes nothing.
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "sim/mine_sim/data/kind.hpp"
#include "sim/mine_sim/data/priority.hpp"
#include "sim/mine_sim/data/process.hpp"
#include "sim/mine_sim/data/tech.hpp"
#include "sim/mine_sim/factory/building.hpp"
#include "sim/mine_sim/mine/mine.hpp"

namespace engine { class World; }

namespace mine_sim {
struct Ledger;
}
namespace mine_sim::world {
struct Terrain;
}

namespace mine_sim::factory {

struct Factory;

struct Action {
    struct Construct {
        Place place;
        data::Kind kind;
        bool operator==(const Construct&) const = default;
    };
    struct Demolish {
        std::uint32_t id;
        bool operator==(const Demolish&) const = default;
    };
    struct SetTarget {
        data::Process process;
        std::uint32_t target;
        bool operator==(const SetTarget&) const = default;
    };
    struct SetPriority {
        data::Process process;
        data::Priority priority;
        bool operator==(const SetPriority&) const = default;
    };
    struct SetWoodTarget {
        std::uint32_t target;
        bool operator==(const SetWoodTarget&) const = default;
    };
    struct StartResearch {
        data::Tech tech;
        bool operator==(const StartResearch&) const = default;
    };
    struct CancelResearch {
        data::Tech tech;
        bool operator==(const CancelResearch&) const = default;
    };
    std::variant<Construct, Demolish, SetTarget, SetPriority, SetWoodTarget, StartResearch, CancelResearch> value;
    bool operator==(const Action&) const = default;
};

using Refusal = std::optional<std::string_view>;

// SetTarget and SetWoodTarget keep at most this target.
inline constexpr std::uint32_t MAX_TARGET = 999;

// Applies an action against the given state.
Refusal execute_action(Factory& factory, const world::Terrain& terrain, const mine::Mine& mine, Ledger& ledger,
                       const Action& action);

// The single entry for actions from the user interface and the scripted player; needs the
// Factory, Store, Terrain and Mine resources.
Refusal apply_action(engine::World& world, const Action& action);

}  // namespace mine_sim::factory
