#pragma once
// Seamless 256 x 256 texture maps of the rock, computed once and shared read-only by every
// chunk paint. They depend on no world seed.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace korvalde::art::terrain {

constexpr std::int32_t PATTERN_SIZE = 256;
constexpr std::size_t PATTERN_TEXELS = 65536;
constexpr std::size_t ROCK_CLASSES = 5;

struct CellSample {
    float edge = 0.0f;   // second-nearest minus nearest feature distance, in cell units
    float dx = 0.0f;     // sample minus nearest feature point, in cell units
    float dy = 0.0f;
    float value = 0.0f;  // per-cell random number in [0, 1)
    bool operator==(const CellSample&) const = default;
};

struct StoneParams {
    std::uint32_t seed = 0;
    float warp = 0.0f;
    std::int32_t cells_x = 1;
    std::int32_t cells_y = 1;
    float mortar = 0.0f;
};

struct TerrainPatterns {
    std::array<std::vector<float>, ROCK_CLASSES> maps;  // by rock class, row-major
    std::vector<CellSample> cells;                     // the ore nugget cells

    [[nodiscard]] float map_at(std::size_t rock_class, std::int32_t x, std::int32_t y) const {
        return maps[rock_class][static_cast<std::size_t>((y & 255) * PATTERN_SIZE + (x & 255))];
    }
    [[nodiscard]] const CellSample& cell_at(std::int32_t x, std::int32_t y) const {
        return cells[static_cast<std::size_t>((y & 255) * PATTERN_SIZE + (x & 255))];
    }
};

// The one copy kept by the terrain view and cloned into paint tasks.
using SharedPatterns = std::shared_ptr<const TerrainPatterns>;

// Value noise with `period` cells across 256 pixels, seamless over 256.
float tile_noise(std::uint32_t seed, std::int32_t x, std::int32_t y, std::int32_t period);
// Worley noise with cells_x by cells_y jittered points across 256 pixels, seamless over 256.
CellSample cellular_noise(std::uint32_t seed, float x, float y, std::int32_t cells_x, std::int32_t cells_y);
// Warped stone blocks lit from the upper left, dark mortar between them.
float stones(const StoneParams& params, std::int32_t x, std::int32_t y);
// Texel functions of the maps.
float soil_texel(std::int32_t x, std::int32_t y);
float sediment_texel(std::int32_t x, std::int32_t y);

TerrainPatterns build_terrain_patterns();

}  // namespace korvalde::art::terrain
