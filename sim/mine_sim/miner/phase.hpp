#pragma once
// What a miner is doing: its activity and the data the activity carries. The state machine
// in run_miners moves a miner from one phase to the next; timers (`left`) are seconds.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "sim/mine_sim/item.hpp"
#include "sim/mine_sim/mine/mine.hpp"

namespace mine_sim::miner {

// Payload structs carry no member initialisers, so a value-initialised payload is all zeros
// and the variant stays default-constructible (as Idle).
struct Phase {
    struct Idle {
        bool operator==(const Idle&) const = default;
    };
    struct ToSite {
        mine::Site site;
        bool operator==(const ToSite&) const = default;
    };
    struct Mining {
        mine::Site site;
        std::array<std::int32_t, 2> tile;  // column, row
        float progress;
        bool operator==(const Mining&) const = default;
    };
    struct Collecting {
        mine::Site site;
        Item item;
        std::uint32_t amount;
        float left;
        bool operator==(const Collecting&) const = default;
    };
    struct ToStore {
        bool operator==(const ToStore&) const = default;
    };
    struct Unloading {
        float left;
        bool operator==(const Unloading&) const = default;
    };
    struct ToTree {
        std::int32_t column;
        bool operator==(const ToTree&) const = default;
    };
    struct Chopping {
        std::int32_t tree;
        float left;
        bool operator==(const Chopping&) const = default;
    };
    struct Fetch {
        std::uint32_t to;
        ItemCounts load;
        bool operator==(const Fetch&) const = default;
    };
    struct Loading {
        std::uint32_t to;
        ItemCounts load;
        float left;
        bool operator==(const Loading&) const = default;
    };
    struct Deliver {
        std::uint32_t to;
        bool operator==(const Deliver&) const = default;
    };
    struct Dropping {
        std::uint32_t to;
        float left;
        bool operator==(const Dropping&) const = default;
    };
    struct Build {
        std::uint32_t at;
        bool operator==(const Build&) const = default;
    };
    struct Pickup {
        std::uint32_t from;
        bool operator==(const Pickup&) const = default;
    };
    struct Taking {
        std::uint32_t from;
        float left;
        bool operator==(const Taking&) const = default;
    };
    std::variant<Idle, ToSite, Mining, Collecting, ToStore, Unloading, ToTree, Chopping, Fetch, Loading, Deliver,
                 Dropping, Build, Pickup, Taking>
        value;
    bool operator==(const Phase&) const = default;
};

inline constexpr std::size_t PHASE_COUNT = 15;

// In variant order; also the names a save file spells phases with.
inline constexpr std::array<std::string_view, PHASE_COUNT> PHASE_NAMES{
    "Idle",  "ToSite",  "Mining",  "Collecting", "ToStore", "Unloading", "ToTree", "Chopping",
    "Fetch", "Loading", "Deliver", "Dropping",   "Build",   "Pickup",    "Taking"};
static_assert(std::variant_size_v<decltype(Phase::value)> == PHASE_COUNT);

// "Idle", "ToSite", ... in variant order.
std::string_view phase_name(const Phase& phase);

// The debug panel's line: Idle, ToSite(Shaft), Chopping { tree: 31, left: 7.0 },
// Fetch { to: 3, load: {Wood: 3} }.
std::string phase_text(const Phase& phase);

}  // namespace mine_sim::miner
