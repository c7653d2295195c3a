#pragma once
// What the simulation tells the view and the user interface happened in a tick. Plain
// values; within a tick the factory's events come before the miners'.
#include <cstdint>
#include <optional>
#include <variant>

#include "engine/core/entity.hpp"
#include "sim/mine_sim/data/tech.hpp"
#include "sim/mine_sim/item.hpp"

namespace mine_sim {

struct SimEvent {
    // A pick swing landed, or a drill bored a further sixth of a tile.
    struct TileHit {
        std::uint8_t material = 0;
        std::int32_t x = 0;
        std::int32_t y = 0;
        float at_x = 0.0f;  // where the digger is, in tiles (a miner raised by its lift)
        float at_y = 0.0f;
        bool operator==(const TileHit&) const = default;
    };
    struct TileMined {
        Item item = Item::Earth;
        std::uint8_t material = 0;
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::optional<engine::Entity> miner;  // none when a drill dug it
        bool operator==(const TileMined&) const = default;
    };
    struct Unloaded {
        std::uint32_t amount = 0;
        bool operator==(const Unloaded&) const = default;
    };
    struct Delivered {
        std::uint32_t building = 0;
        bool operator==(const Delivered&) const = default;
    };
    struct BuildHit {
        std::uint32_t building = 0;
        bool operator==(const BuildHit&) const = default;
    };
    struct BatchMade {
        std::uint32_t building = 0;
        bool operator==(const BatchMade&) const = default;
    };
    struct Built {
        std::uint32_t building = 0;
        bool operator==(const Built&) const = default;
    };
    struct Researched {
        data::Tech tech = data::Tech::Carpentry;
        bool operator==(const Researched&) const = default;
    };
    // An axe swing (felled false) or the tree falling (felled true).
    struct Chop {
        bool felled = false;
        std::int32_t x = 0;  // tree column
        bool operator==(const Chop&) const = default;
    };

    std::variant<TileHit, TileMined, Unloaded, Delivered, BuildHit, BatchMade, Built, Researched, Chop> value;
    bool operator==(const SimEvent&) const = default;
};

}  // namespace mine_sim
