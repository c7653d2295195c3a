/*
 * Runs the nature painters over fixed variants and seeds and returns the canvases with their
 * names, in a fixed order. Plants go through add_plants, which turns each picture into a sway
 * strip; clouds, puff, glow and sky layers are stored as painted.
 */
#include "game/korvalde/art/nature/gallery.hpp"

#include "game/korvalde/art/nature/clouds.hpp"
#include "game/korvalde/art/nature/plants.hpp"
#include "game/korvalde/art/nature/sky.hpp"
#include "game/korvalde/art/sway.hpp"

namespace korvalde::art::nature {
namespace {

using Pictures = std::vector<std::pair<std::string, Canvas>>;

// The variant ranges the view paints.
template <class Painter>
void add_plants(Pictures& out, const char* name, std::uint32_t variants, Painter&& painter, float sway) {
    // The variant ends the name, so each entry of a kind is distinct, for example nature_bush_0 to
    // nature_bush_3.
    for (std::uint32_t v = 0; v < variants; ++v) {
        out.emplace_back(std::string("nature_") + name + "_" + std::to_string(v), sway_strip(painter(v), sway));
    }
}

}  // namespace

std::vector<std::pair<std::string, Canvas>> nature_gallery() {
    Pictures pictures;
    add_plants(pictures, "conifer", 5, conifer_picture, TREE_SWAY);
    add_plants(pictures, "broadleaf", 4, broadleaf_picture, TREE_SWAY);
    add_plants(pictures, "bush", 4, bush_picture, BUSH_SWAY);
    add_plants(pictures, "grass", 9, grass_picture, GRASS_SWAY);
    for (std::uint32_t i = 0; i < 5; ++i) pictures.emplace_back("nature_cloud_" + std::to_string(i), cloud_picture(i));
    pictures.emplace_back("nature_puff", paint_puff());
    pictures.emplace_back("nature_glow", paint_glow());
    // The number in each sky name is the seed passed beside it, so change both together.
    pictures.emplace_back("nature_sky_far_11", paint_far_layer(11, false));
    pictures.emplace_back("nature_sky_far_12", paint_far_layer(12, true));
    pictures.emplace_back("nature_sky_near_13", paint_near_layer(13, false));
    pictures.emplace_back("nature_sky_near_14", paint_near_layer(14, true));
    return pictures;
}

}  // namespace korvalde::art::nature
