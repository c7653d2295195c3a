#pragma once
// Every building is shown by three entities: its sprite (one frame of its strip, revealed
// from the bottom while it is built), an overlay (railing, scaffold or rubble pile) and a
// lantern with its glow. They follow the building every frame and go with it.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/entity.hpp"
#include "engine/core/geometry.hpp"
#include "sim/mine_sim/data/kind.hpp"
#include "sim/mine_sim/factory/building.hpp"

namespace engine {
class World;
}

namespace korvalde::view::works {

inline constexpr std::uint32_t DRILL_FULL_ITEMS = 28;  // a drill with this much output stops boring
inline constexpr float WORKING_FRAMES_PER_SECOND = 10.0f;
inline constexpr std::uint32_t WORKING_FRAMES = 12;

// The glow's sRGB tint (and, times 1.1, the working light), where it hangs from the
// anchor, and the halo's size.
struct LanternSpec {
    engine::Vec3 color;
    engine::Vec2 offset;
    float halo = 0.0f;
};
extern const std::array<LanternSpec, mine_sim::data::KIND_COUNT> LANTERN_TABLE;
inline constexpr engine::Vec3 IDLE_LIGHT{0.62f, 0.45f, 0.24f};

enum class Overlay : std::uint8_t { None, Railing, Scaffold, Pile };

// What the sprite and overlay of a building show this frame.
struct BuildingLook {
    std::uint32_t frame = 0;  // 0 idle, 1 .. 12 working
    engine::Rect rect;        // in the strip's pixels, y down
    bool visible = false;
    Overlay overlay = Overlay::None;
    bool operator==(const BuildingLook&) const = default;
};

// What its lantern gives.
struct LanternLook {
    engine::Vec2 at;  // world position of the glow's centre
    engine::Vec3 light;
    float alpha = 0.0f;
    bool night_only = true;
    bool operator==(const LanternLook&) const = default;
};

bool is_working(const mine_sim::factory::Building& building);
// The strip frame at `seconds` of virtual time.
std::uint32_t building_frame(const mine_sim::factory::Building& building, float seconds);
BuildingLook building_look(const mine_sim::factory::Building& building, float seconds);
// `anchor` and `flip` as building_anchor gives them.
LanternLook lantern_look(const mine_sim::factory::Building& building, engine::Vec2 anchor, bool flip);

struct BuildingView {
    engine::Entity sprite;
    engine::Entity overlay;
    engine::Entity lantern;
    mine_sim::data::Kind kind = mine_sim::data::Kind::Sawmill;
};

// What sync_building_sprites keeps between frames. Views of buildings that are gone wait,
// hidden and dark, for the next new building instead of being despawned.
struct BuildingViews {
    std::unordered_map<std::uint32_t, BuildingView> views;  // by building id
    std::vector<BuildingView> spare;
    std::uint64_t seed_seen = 0;
};

// Update, after the camera: one view per building of the factory.
void sync_building_sprites(engine::World& world, BuildingViews& state);

}  // namespace korvalde::view::works
