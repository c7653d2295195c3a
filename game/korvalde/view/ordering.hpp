#pragma once
// The names other systems order themselves against in Update.
#include <string_view>

namespace korvalde::view {

// The camera's two systems. Everything that places things relative to the view runs after.
inline constexpr std::string_view CAMERA_MOVED = "CameraMoved";
// Runs after CAMERA_MOVED; the particles and the light grid run after it, so they see this
// frame's miner positions.
inline constexpr std::string_view PLACE_MINERS = "place_miners";
// The other systems that spawn or move halos: the last of the scenery chain (gallery lamps)
// and the building sprites (their lanterns). With place_miners (the miners' lanterns) they
// run before the lantern flicker, so a halo spawned in a frame never shows its spawn alpha.
inline constexpr std::string_view PLACE_LAMP_HALOS = "place_lamp_halos";
inline constexpr std::string_view SYNC_BUILDING_SPRITES = "sync_building_sprites";

}  // namespace korvalde::view
