#pragma once
// The depth of every layer the world view draws, back to front. The engine draws by z, so
// this one table decides what covers what; every layer takes its z from here. Anything
// that must not be darkened by the light overlay lies above LIGHT_OVERLAY.
#include <cstdint>

namespace korvalde::view::z {

inline constexpr float SKY = -100.0f;
inline constexpr float CLOUD = -90.0f;  // + CLOUD_STEP per cloud, nine clouds
inline constexpr float CLOUD_STEP = 0.1f;
inline constexpr float HILLS = -80.0f;  // + 1 per hill row, four rows
inline constexpr float BACKGROUND_TREE = -30.0f;  // up to -29
inline constexpr float TREE = -25.0f;             // up to -24; a falling tree stands one above its tree
inline constexpr float STUMP = -23.5f;
inline constexpr float BUSH = -22.0f;
inline constexpr float GRASS_BEHIND = -11.0f;
inline constexpr float CABIN = -10.0f;  // the log cabin and the shed's back wall
inline constexpr float BUILDING = -10.0f;  // + BUILDING_STEP per building id, see building()
inline constexpr float BUILDING_STEP = 0.001f;
inline constexpr float BUILDING_OVERLAY = 0.5f;  // railing, scaffold or salvage pile above its building
inline constexpr float HEADFRAME = -9.0f;
inline constexpr float PROPS = -8.5f;  // crates, barrels, the wooden prop
inline constexpr float LAMP_POST = -8.4f;
inline constexpr float WHEEL = -8.0f;
inline constexpr float PILE_ICON = -8.0f;  // + PILE_ICON_STEP per icon, see pile_icon()
inline constexpr float PILE_ICON_STEP = 0.01f;
inline constexpr float HEAP_BACK = -7.0f;
inline constexpr float HEAP_FRONT = -6.0f;
inline constexpr float TERRAIN = 0.0f;
inline constexpr float DRILL = 4.0f;
inline constexpr float LADDER = 4.5f;
// A gallery site's pile icons: in front of the drill and its ladder, behind the miners
// (at PILE_ICON they would lie behind the opaque gallery).
inline constexpr float GALLERY_PILE_ICON = 4.6f;
inline constexpr float MINER = 5.0f;  // + MINER_STEP per miner id, see miner()
inline constexpr float MINER_STEP = 0.01f;
inline constexpr std::uint32_t MINER_SLOTS = 200;  // distinct miner depths below SHED_FRONT
inline constexpr float SHED_FRONT = 7.0f;
inline constexpr float GRASS_FRONT = 8.0f;
inline constexpr float PUFF = 9.0f;
inline constexpr float DOT = 10.0f;
inline constexpr float LIGHT_OVERLAY = 50.0f;
inline constexpr float BUILD_GHOST = 58.0f;
inline constexpr float HALO = 60.0f;  // halos, glowing particles, flying item icons

// A miner's depth: a higher id in front of a lower one. Ids grow without end, so the depth
// starts again at MINER every MINER_SLOTS ids; otherwise a large id would pass the shed's
// front frame, the front grass, the particles and at last the light overlay.
constexpr float miner(std::uint32_t id) {
    return MINER + MINER_STEP * static_cast<float>(id % MINER_SLOTS);
}
static_assert(miner(MINER_SLOTS - 1) < SHED_FRONT && miner(0) > LADDER);

// Building ids only grow, so the id is taken modulo BUILDING_SLOTS: a building and its
// overlay stay in -10 .. -9.001, behind the headframe, whatever the id. Buildings whose ids
// share a slot tie and are drawn in spawn order; surface buildings never overlap.
inline constexpr std::uint32_t BUILDING_SLOTS = 500;
constexpr float building(std::uint32_t id) {
    return BUILDING + BUILDING_STEP * static_cast<float>(id % BUILDING_SLOTS);
}
static_assert(building(BUILDING_SLOTS - 1) + BUILDING_OVERLAY < HEADFRAME && building(0) >= CABIN);

// Icon `index` (0 .. 7) of a pile column; a site in a gallery has its own band.
constexpr float pile_icon(std::uint32_t index, bool gallery) {
    return (gallery ? GALLERY_PILE_ICON : PILE_ICON) + PILE_ICON_STEP * static_cast<float>(index);
}
static_assert(pile_icon(7, false) < HEAP_BACK && pile_icon(0, true) > LADDER && pile_icon(7, true) < miner(0));

}  // namespace korvalde::view::z
