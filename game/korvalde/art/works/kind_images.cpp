/*
 * Forwards a kind index to the painter of each image, passing the construction painters the size
 * from kind_size, so an unknown kind stops the program there.
 */
#include "game/korvalde/art/works/kind_images.hpp"

#include "game/korvalde/art/works/building.hpp"
#include "game/korvalde/art/works/construction.hpp"
#include "game/korvalde/art/works/kind_size.hpp"
#include "game/korvalde/art/works/strip.hpp"

namespace korvalde::art::works {

Canvas strip_of_kind(std::uint8_t kind) { return building_strip(kind); }
Canvas railing_of_kind(std::uint8_t kind) { return paint_railing(kind_width(kind)); }
Canvas scaffold_of_kind(std::uint8_t kind) { return paint_scaffold(kind_width(kind), kind_height(kind)); }
Canvas pile_of_kind(std::uint8_t kind) { return paint_pile(kind_width(kind)); }
// State 1 sets bit 0, the bit that firebox and the Lab's telescope test, so the icon shows them in
// action.
Canvas icon_of_kind(std::uint8_t kind) { return paint_building(kind, 1, 0.34f); }

}  // namespace korvalde::art::works
