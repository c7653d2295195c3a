#pragma once
// The mine: a two-column shaft at columns 0 and 1 going down from the surface, and a list
// of levels, each with a gallery to the left (side 0) and to the right (side 1) of the shaft.
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace mine_sim::mine {

struct Level {
    std::int32_t floor = 0;                 // the solid row miners walk on; the gallery lies above it
    std::array<std::int32_t, 2> len{0, 0};  // gallery columns dug out, [left, right]
    bool operator==(const Level&) const = default;
};

struct Mine {
    std::int32_t shaft = 0;  // first row of columns 0 and 1 not yet part of the shaft
    std::vector<Level> levels;  // highest first; the index is the level's number
    std::set<std::pair<std::size_t, std::int32_t>> ores;  // (level, column) with ore exposed above the gallery
    bool operator==(const Mine&) const = default;
};

// A place where miners and drills dig.
struct Site {
    struct Ore {
        std::size_t level;
        std::int32_t x;
        bool operator==(const Ore&) const = default;
    };
    struct Face {
        std::size_t level;
        std::size_t side;
        bool operator==(const Face&) const = default;
    };
    struct Shaft {
        bool operator==(const Shaft&) const = default;
    };
    std::variant<Ore, Face, Shaft> value;
    bool operator==(const Site&) const = default;
};

// The tile a site offers next, where the digger stands, and how high the stepladder lifts it.
struct SiteTarget {
    std::int32_t tile_x = 0;
    std::int32_t tile_y = 0;
    float stand_x = 0.0f;
    float stand_y = 0.0f;
    float lift = 0.0f;
    bool operator==(const SiteTarget&) const = default;
};

// The n-th gallery column of a side: x = n + 2 on the right, -n - 1 on the left.
std::int32_t gallery_column(std::size_t side, std::int32_t n);
// The next column to dig on a level's side.
std::int32_t face_column(const Level& level, std::size_t side);

// "Ore { level: 0, x: -3 }", "Face { level: 1, side: 0 }", "Shaft".
std::string site_text(const Site& site);

}  // namespace mine_sim::mine
