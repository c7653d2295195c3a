#pragma once
// The terrain as chunk images: streamed around the view, painted on the task pool, repainted where tiles change.
#include <string>

#include "engine/core/app.hpp"

namespace korvalde::view::terrain {

struct TerrainPlugin : engine::Plugin {
    std::string name() const override { return "korvalde::view::terrain::TerrainPlugin"; }
    void build(engine::App& app) override;
};

}  // namespace korvalde::view::terrain
