/*
 * Collects the pictures of the works as a list of name and canvas pairs. It goes through the
 * building kinds first, then the items, then the wheel, props and shed. Pictures that come as
 * several frames are joined by hstack into one canvas, and each name is a fixed prefix plus an
 * entry from the tables below.
 */
#include "game/korvalde/art/works/gallery.hpp"

#include <array>

#include "game/korvalde/art/works/heap.hpp"
#include "game/korvalde/art/works/item_icons.hpp"
#include "game/korvalde/art/works/kind_images.hpp"
#include "game/korvalde/art/works/kind_size.hpp"
#include "game/korvalde/art/works/props.hpp"
#include "game/korvalde/art/works/shed.hpp"
#include "game/korvalde/art/works/wheel.hpp"

namespace korvalde::art::works {
namespace {

// Indexed by the kind number, so the order must match the kinds: 0 is the sawmill and 6 the drill.
constexpr std::array<const char*, KIND_COUNT> KIND_NAMES = {"sawmill", "smelter", "forge", "workshop",
                                                            "assembly", "lab", "drill"};
// Indexed by item number. A missing entry would be a null pointer, which must not reach the string
// concatenation below.
constexpr std::array<const char*, ITEM_COUNT> ITEM_NAMES = {
    "earth", "stone", "coal", "copper", "iron", "gold", "amethyst", "fossil", "wood",
    "plank", "iron_bar", "copper_bar", "steel", "fitting", "bushing", "gear", "drill"};

// Each prop carries its own name here, so the order sets only the order of output.
constexpr std::array<std::pair<Prop, const char*>, 4> PROPS = {
    {{Prop::Boxes, "boxes"}, {Prop::Barrels, "barrels"}, {Prop::LampPost, "lamp_post"}, {Prop::OreCart, "ore_cart"}}};

}  // namespace

std::vector<std::pair<std::string, Canvas>> works_gallery() {
    std::vector<std::pair<std::string, Canvas>> pictures;
    for (const std::uint8_t kind : ALL_KINDS) {
        const std::string name = KIND_NAMES[kind];
        pictures.emplace_back("works_strip_" + name, strip_of_kind(kind));
        pictures.emplace_back("works_icon_" + name, icon_of_kind(kind));
        pictures.emplace_back("works_railing_" + name, railing_of_kind(kind));
        pictures.emplace_back("works_scaffold_" + name, scaffold_of_kind(kind));
        pictures.emplace_back("works_pile_" + name, pile_of_kind(kind));
    }
    for (std::uint8_t item = 0; item < ITEM_COUNT; ++item) {
        pictures.emplace_back(std::string("works_item_") + ITEM_NAMES[item], paint_item(item));
        pictures.emplace_back(std::string("works_heap_") + ITEM_NAMES[item], hstack(paint_heap(item_ramp_at(item))));
    }
    pictures.emplace_back("works_wheel", hstack(paint_wheel()));
    for (const auto& [prop, name] : PROPS) pictures.emplace_back(std::string("works_prop_") + name, paint_prop(prop));
    pictures.emplace_back("works_shed_back", paint_shed(0));
    pictures.emplace_back("works_shed_front", paint_shed(1));
    return pictures;
}

}  // namespace korvalde::art::works
