#pragma once
// Registers the simulation with the engine. The simulation's systems run in SimTick, once
// per tick; the application shell decides when SimTick runs.
#include <string>

#include "engine/core/app.hpp"

namespace mine_sim {

inline constexpr engine::Label SimTick = "SimTick";

struct SimPlugin : engine::Plugin {
    std::string name() const override { return "mine_sim::SimPlugin"; }
    void build(engine::App& app) override;
};

}  // namespace mine_sim
