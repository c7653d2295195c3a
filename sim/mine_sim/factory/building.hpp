#pragma once
// A building of the factory: where it stands, how far it is built, its stocks and its job.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>

#include "sim/mine_sim/data/kind.hpp"
#include "sim/mine_sim/data/process.hpp"
#include "sim/mine_sim/data/tech.hpp"
#include "sim/mine_sim/item.hpp"

namespace mine_sim::factory {

// The payload structs of these variants have no member initialisers, so the variants stay
// default-constructible inside their enclosing struct; a value-initialised payload is all zeros.

struct Place {
    // On the surface: left-edge column and the ground row of its pad. Every kind but the drill.
    struct Ground {
        std::int32_t x;
        std::int32_t y;
        bool operator==(const Ground&) const = default;
    };
    // In a gallery: only drills. `at` is the position along the gallery, in gallery columns.
    struct Gallery {
        std::size_t level;
        std::size_t side;
        float at;
        bool operator==(const Gallery&) const = default;
    };
    std::variant<Ground, Gallery> value;
    bool operator==(const Place&) const = default;
};

struct Stage {
    struct Site {
        float built;  // fraction of construction done, 0..1
        bool operator==(const Site&) const = default;
    };
    struct Ready {
        bool operator==(const Ready&) const = default;
    };
    // Demolished; stays until its output has been carried away.
    struct Salvage {
        bool operator==(const Salvage&) const = default;
    };
    std::variant<Site, Ready, Salvage> value;
    bool operator==(const Stage&) const = default;
};

struct Job {
    struct Make {
        data::Process process;
        bool operator==(const Make&) const = default;
    };
    struct Study {
        data::Tech tech;
        bool operator==(const Study&) const = default;
    };
    struct Bore {
        bool operator==(const Bore&) const = default;
    };
    std::variant<Make, Study, Bore> value;
    bool operator==(const Job&) const = default;
};

// A job under way and how far it has got (0..1).
struct JobProgress {
    Job job;
    float progress = 0.0f;
    bool operator==(const JobProgress&) const = default;
};

struct Building {
    std::uint32_t id = 0;
    data::Kind kind = data::Kind::Sawmill;
    Place place;
    Stage stage;
    ItemCounts cost;    // what construction consumes
    ItemCounts input;   // delivered and not yet consumed
    ItemCounts output;  // products, drilled yield or salvage waiting for pickup
    std::optional<JobProgress> job;
    bool operator==(const Building&) const = default;
};

[[nodiscard]] inline bool is_site(const Building& b) { return std::holds_alternative<Stage::Site>(b.stage.value); }
[[nodiscard]] inline bool is_ready(const Building& b) { return std::holds_alternative<Stage::Ready>(b.stage.value); }
[[nodiscard]] inline bool is_salvage(const Building& b) {
    return std::holds_alternative<Stage::Salvage>(b.stage.value);
}
inline const Place::Ground* ground_place(const Building& b) { return std::get_if<Place::Ground>(&b.place.value); }
inline const Place::Gallery* gallery_place(const Building& b) { return std::get_if<Place::Gallery>(&b.place.value); }

// What a construction site still lacks: cost minus input, never below zero.
ItemCounts missing_cost(const Building& b);

}  // namespace mine_sim::factory
