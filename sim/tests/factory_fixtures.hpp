/*
 * Gives the test files ready-made places, buildings, factories and terrain, so that a test spells
 * out just what it checks. The functions are inline because more than one test source includes
 * this header.
 */
#pragma once
// Small builders for factory and mine tests.
#include <cstdint>
#include <initializer_list>

#include "sim/mine_sim/factory/building.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace fixtures {

using namespace mine_sim;

inline factory::Place ground(std::int32_t x, std::int32_t y = 0) {
    return factory::Place{factory::Place::Ground{x, y}};
}
inline factory::Place gallery(std::size_t level, std::size_t side, float at = 0.0f) {
    return factory::Place{factory::Place::Gallery{level, side, at}};
}

// Input, output and job keep their defaults, so a test adds just the stock or job it needs.
inline factory::Building building(std::uint32_t id, data::Kind kind, factory::Place place,
                                  factory::Stage stage = factory::Stage{factory::Stage::Ready{}}) {
    factory::Building b;
    b.id = id;
    b.kind = kind;
    b.place = place;
    b.stage = stage;
    return b;
}

// Puts the techs straight into the known set: prerequisites are not looked at, and queue and
// rounds keep their defaults.
inline factory::Factory knowing(std::initializer_list<data::Tech> techs) {
    factory::Factory f;
    f.known.insert(techs.begin(), techs.end());
    return f;
}

// Ground held at row `y` over every column a test looks at.
inline world::Terrain flat_terrain(std::int32_t y = 0, std::uint64_t seed = 42) {
    world::Terrain t = world::new_terrain(seed);
    t.pads.push_back(world::Pad{-1000, 1000, y});
    return t;
}

}  // namespace fixtures
