/*
 * Paints the images of building kinds and items into the image store and keeps their handles in
 * one WorksArt resource. Each per-kind map goes through paint_kinds, which differs only in the
 * painter passed to it. build_works_art must run before anything reads the resource, and
 * works_image is the checked way to look up a kind.
 */
#include "game/korvalde/view/works/works_art.hpp"

#include <cstddef>
#include <utility>

#include "engine/core/fail.hpp"
#include "engine/core/world.hpp"
#include "game/korvalde/art/images.hpp"
#include "game/korvalde/art/works/item_icons.hpp"
#include "game/korvalde/art/works/kind_images.hpp"

namespace korvalde::view::works {
namespace {

using engine::platform::ImageHandle;
using engine::platform::Images;

// The callback moves each painted canvas into the store and yields its handle. Slots of kinds
// outside ALL_KINDS keep a default handle, which is why works_image tests for null as well as
// range.
template <class Painter>
KindImages paint_kinds(Images& images, Painter&& painter) {
    const auto map = art::works::kind_images([&](art::Canvas canvas) { return art::canvas_image(std::move(canvas), images); },
                                             art::works::ALL_KINDS, painter);
    KindImages out;
    for (const std::uint8_t kind : art::works::ALL_KINDS) out[kind] = map.at(kind);
    return out;
}

}  // namespace

WorksArt paint_works_art(Images& images) {
    WorksArt art;
    art.strips = paint_kinds(images, art::works::strip_of_kind);
    art.railings = paint_kinds(images, art::works::railing_of_kind);
    art.scaffolds = paint_kinds(images, art::works::scaffold_of_kind);
    art.piles = paint_kinds(images, art::works::pile_of_kind);
    for (std::size_t item = 0; item < mine_sim::ITEM_COUNT; ++item)
        art.items[item] = art::canvas_image(art::works::paint_item(static_cast<std::uint8_t>(item)), images);
    // Icons are box-filtered down: by 3, the small Drill by 2.
    const auto icons = paint_kinds(images, [](std::uint8_t kind) {
        const std::int32_t factor = kind == static_cast<std::uint8_t>(mine_sim::data::Kind::Drill) ? 2 : 3;
        return art::downsample(art::works::icon_of_kind(kind), factor);
    });
    // Sizes are read back from the stored images because they depend on the factor used for each
    // kind.
    for (const std::uint8_t kind : art::works::ALL_KINDS) {
        const engine::platform::Image* image = images.get(icons[kind]);
        art.icons[kind] = {icons[kind],
                           {static_cast<float>(image->width), static_cast<float>(image->height)}};
    }
    return art;
}

void build_works_art(engine::World& world) {
    world.insert_resource(paint_works_art(world.resource_mut<Images>()));
}

ImageHandle works_image(const KindImages& map, mine_sim::data::Kind kind) {
    const auto index = static_cast<std::size_t>(kind);
    // The range test comes first, so an index past the end never reaches map[index].
    if (index >= map.size() || map[index].is_null()) engine::fail("no entry found for key");
    return map[index];
}

}  // namespace korvalde::view::works
