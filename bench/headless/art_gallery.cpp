// Writes every painted picture as a PNG, each pixel a 4 x 4 block, for a person to look at:
//   bench_art_gallery OUTPUT_FOLDER
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/korvalde/art/canvas.hpp"
#include "game/korvalde/art/canvas_png.hpp"
#include "game/korvalde/art/nature/gallery.hpp"
#include "game/korvalde/art/people/gallery.hpp"
#include "game/korvalde/art/ramps.hpp"
#include "game/korvalde/art/sway.hpp"
#include "game/korvalde/art/terrain/context.hpp"
#include "game/korvalde/art/terrain/decorations.hpp"
#include "game/korvalde/art/terrain/painter.hpp"
#include "game/korvalde/art/terrain/patterns.hpp"
#include "game/korvalde/art/terrain/strata.hpp"
#include "game/korvalde/art/works/gallery.hpp"
#include "game/korvalde/art/works/parts.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace {

using namespace korvalde::art;
using Pictures = std::vector<std::pair<std::string, Canvas>>;

// Paints each building part on a canvas sized for it and appends a copy under a name, which main
// later uses as the file name. Names must therefore be unique, or one picture would overwrite
// another.
void add_parts(Pictures& out) {
    Canvas logs(80, 64);
    works::log_wall(logs, 4, 40, 101);
    out.emplace_back("part_log_wall", logs);
    Canvas boards(40, 30);
    works::plank_wall(boards, 3, 2, 33, 24, 7, 0.0f);
    out.emplace_back("part_plank_wall", boards);
    Canvas window(24, 24);
    works::lit_window(window, 5, 4, 10, 12);
    out.emplace_back("part_lit_window", window);
    Canvas roof(64, 40);
    works::roof_shingles(roof, 4, 24, 20, 44, 4, 60, RAMPS[row::RED], 33);
    out.emplace_back("part_roof_shingles", roof);
    // State 0 is saved as the idle firebox and state 1 as the working one, with the other
    // arguments the same, so the two pictures can be compared directly.
    for (const std::uint32_t state : {0u, 1u}) {
        Canvas fire(36, 11);
        works::firebox(fire, 0, 0, 36, 11, state, 0.3f);
        out.emplace_back(state ? "part_firebox_working" : "part_firebox_idle", fire);
    }
    Canvas gears(64, 40);
    works::gear_wheel(gears, 10.0f, 10.0f, 6.0f, 8, 0.3f, RAMPS[row::STEEL]);
    works::gear_wheel(gears, 40.5f, 19.7f, 16.0f, 12, 0.0f, RAMPS[row::BRASS]);
    out.emplace_back("part_gears", gears);
    Canvas bricks(40, 30);
    works::masonry(bricks, 5, 3, 30, 22, 77, 0.1f);
    out.emplace_back("part_masonry", bricks);
    Canvas planks(40, 24);
    works::plank(planks, 0, 0, 40, 7, 11, true);
    works::plank(planks, 4, 8, 8, 16, 12, false);
    out.emplace_back("part_planks", planks);
    Canvas lantern(12, 16);
    works::hanging_lantern(lantern, 5, 1);
    out.emplace_back("part_hanging_lantern", lantern);

    Canvas blob(48, 32);
    shaded_ellipse(blob, 24.0f, 16.0f, 20.0f, 14.0f, RAMPS[row::LEAF], 0.0f);
    // The outline has to be drawn before the strip is made, so that the strip is built from the
    // finished, outlined shape.
    outline(blob, OUTLINE_COLOUR);
    out.emplace_back("sway_strip_sample", sway_strip(blob, 0.7f));
}

// Copies the painter's raw bytes over the canvas pixels. They must be in the canvas's own pixel
// layout and no longer than its 512 x 512 storage, since memcpy checks neither.
Canvas chunk_canvas(const std::vector<std::uint8_t>& bytes) {
    Canvas c(512, 512);
    std::memcpy(c.pixels.data(), bytes.data(), bytes.size());
    return c;
}

void add_terrain(Pictures& out) {
    // Built once and shared by the pattern pictures and all 18 chunks below.
    const terrain::TerrainPatterns patterns = terrain::build_terrain_patterns();
    for (std::size_t k = 0; k < terrain::ROCK_CLASSES; ++k) {
        Canvas c(256, 256);
        for (std::int32_t y = 0; y < 256; ++y) {
            for (std::int32_t x = 0; x < 256; ++x) {
                // The class number k picks both the colour ramp and the pattern, so the two must
                // keep the same order of classes.
                put_pixel(c, x, y, dither_shade(terrain::STRATA_RAMPS[k], patterns.map_at(k, x, y),
                                                static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)));
            }
        }
        out.emplace_back("terrain_pattern_class" + std::to_string(k), c);
    }
    mine_sim::world::Terrain world = mine_sim::world::new_terrain(20261219);
    for (std::int32_t cy = -1; cy <= 4; ++cy) {
        for (std::int32_t cx = -1; cx <= 1; ++cx) {
            const std::vector<std::uint8_t> bytes = terrain::paint_chunk(terrain::chunk_context(world, cx, cy), patterns);
            out.emplace_back("terrain_chunk_" + std::to_string(cx) + "_" + std::to_string(cy), chunk_canvas(bytes));
        }
    }
    // One tile of each decoration and furnishing, side by side.
    using mine_sim::world::Marker;
    const terrain::Decoration kinds[] = {terrain::Decoration::Stalactites, terrain::Decoration::Stalagmites,
                                         terrain::Decoration::Mushrooms, terrain::Decoration::Roots,
                                         terrain::Decoration::Crystals};
    std::vector<Canvas> tiles;
    // A context filled by hand with one identical tile, so that a decoration can be painted
    // without a world that happens to contain it.
    terrain::ChunkContext ctx;
    ctx.seed = 20261219;
    ctx.tiles.fill(mine_sim::world::Tile{false, false, false, 2, Marker::None, 0});
    const auto tile_canvas = [&ctx](const mine_sim::world::Tile& t, terrain::Decoration d, std::int32_t ax,
                                    std::int32_t ay) {
        // The context holds rows of 20 tiles: the 16 of a chunk (512 / 32 pixels) and a margin of
        // 2 on either side. Adding 2 maps tile -2 to column 0, so tile 4,6 is at 8 x 20 + 6 = 166.
        // The lambda changes the shared context, and a tile it sets stays until the same place is
        // set again.
        const auto index = static_cast<std::size_t>((ay + 2) * 20 + ax + 2);
        ctx.tiles[index] = t;
        ctx.decorations[index] = d;
        Canvas c(32, 32);
        fill_rect(c, 0, 0, 32, 32, 0x1a1a1au);
        terrain::paint_decoration(ctx, c, t, ax, ay);
        return c;
    };
    for (const terrain::Decoration d : kinds) {
        tiles.push_back(tile_canvas(mine_sim::world::Tile{true, false, false, 3, Marker::None, 0}, d, 4, 6));
    }
    // Furnishings go at tile 0,6, index 162, with a Bare decoration so that only the marker's own
    // picture is asked for.
    for (const Marker m : {Marker::Shaft, Marker::Gallery, Marker::Post, Marker::Lamp}) {
        tiles.push_back(tile_canvas(mine_sim::world::Tile{true, false, true, 1, m, 0}, terrain::Decoration::Bare, 0, 6));
    }
    out.emplace_back("terrain_decorations", hstack(std::span<const Canvas>(tiles)));
}

}  // namespace

int main(int argc, char** argv) {
    // The count is tested first, so argv[1] is read only when it exists. Wrong usage returns 2,
    // which a script can tell from the 1 of a failed write.
    if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argc > 0 ? argv[0] : "bench_art_gallery");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    Pictures pictures;
    add_parts(pictures);
    add_terrain(pictures);
    for (auto& entry : works::works_gallery()) pictures.push_back(std::move(entry));
    for (auto& entry : nature::nature_gallery()) pictures.push_back(std::move(entry));
    for (auto& entry : people::people_gallery()) pictures.push_back(std::move(entry));
    int failed = 0;
    for (const auto& [name, canvas] : pictures) {
        // A returned value is an error message. The loop carries on after a failure, so one bad
        // file does not cost the remaining pictures. At scale 4 a 512 pixel chunk becomes a 2048
        // pixel PNG.
        if (const auto error = write_png(folder / (name + ".png"), canvas, 4)) {
            std::fprintf(stderr, "could not write %s: %s\n", name.c_str(), error->c_str());
            ++failed;
        }
    }
    std::printf("wrote %zu pictures to %s\n", pictures.size() - static_cast<std::size_t>(failed), folder.string().c_str());
    return failed == 0 ? 0 : 1;
}
