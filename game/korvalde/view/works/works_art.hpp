#pragma once
// Every image that shows a building or an item, painted once at start.
#include <array>

#include "engine/core/geometry.hpp"
#include "engine/platform/image.hpp"
#include "sim/mine_sim/data/kind.hpp"
#include "sim/mine_sim/item.hpp"

namespace engine {
class World;
}

namespace korvalde::view::works {

using KindImages = std::array<engine::platform::ImageHandle, mine_sim::data::KIND_COUNT>;

struct KindIcon {
    engine::platform::ImageHandle image;
    engine::Vec2 size;  // the downsampled icon's width and height
};

// A resource, inserted in PreStartup and never changed. Indexed by the Kind's or Item's index.
struct WorksArt {
    KindImages strips;     // 13 frames side by side: idle, then working at phases 0 .. 11/12
    KindImages railings;   // sprite width x 40
    KindImages scaffolds;  // sprite size
    KindImages piles;      // sprite width x 30
    std::array<engine::platform::ImageHandle, mine_sim::ITEM_COUNT> items;  // 16 x 16
    std::array<KindIcon, mine_sim::data::KIND_COUNT> icons;
};

// A new handle to the kind's image in one of the maps (the image is shared, not copied).
// Stops the program with "no entry found for key" when the map has no image for the kind.
engine::platform::ImageHandle works_image(const KindImages& map, mine_sim::data::Kind kind);

// Paints every map into the image store.
WorksArt paint_works_art(engine::platform::Images& images);
// PreStartup: paints the works art and inserts it.
void build_works_art(engine::World& world);

}  // namespace korvalde::view::works
