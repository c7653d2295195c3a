/*
 * Paints the shared scenery images once and publishes them as two world resources. Each painter
 * puts its pixels into the image store, and the handles are gathered in a local SceneryArt or
 * GlowArt that is moved into the world when complete. Systems that read these resources have to
 * run after this one.
 */
#include "game/korvalde/view/scenery/scenery_art.hpp"

#include <cstdint>

#include "engine/core/world.hpp"
#include "game/korvalde/art/nature/clouds.hpp"
#include "game/korvalde/art/nature/nature_images.hpp"
#include "game/korvalde/view/scenery/glow_art.hpp"
#include "game/korvalde/view/scenery/surface_pictures.hpp"

namespace korvalde::view::scenery {

void paint_scenery_art(engine::World& world) {
    auto& images = world.resource_mut<engine::platform::Images>();
    // The painters take variant numbers and add their own seed base.
    SceneryArt scenery;
    // Broadleaf numbers start again from zero: index 4 is the last conifer, index 5 is broadleaf 0
    // and index 8 is broadleaf 3.
    for (std::uint32_t i = 0; i < TREE_VARIANTS; ++i)
        scenery.trees[i] = i < CONIFER_VARIANTS ? art::nature::paint_conifer(images, i)
                                                : art::nature::paint_broadleaf(images, i - CONIFER_VARIANTS);
    for (std::uint32_t i = 0; i < BUSH_VARIANTS; ++i) scenery.bushes[i] = art::nature::paint_bush(images, i);
    for (std::uint32_t i = 0; i < GRASS_VARIANTS; ++i) scenery.grass[i] = art::nature::paint_grass(images, i);
    scenery.stump = art::canvas_image(stump_picture(), images);
    world.insert_resource(std::move(scenery));

    GlowArt glow;
    glow.glow = art::canvas_image(art::nature::paint_glow(), images);
    glow.puff = art::canvas_image(art::nature::paint_puff(), images);
    world.insert_resource(std::move(glow));
}

}  // namespace korvalde::view::scenery
