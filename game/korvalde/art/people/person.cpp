/*
 * Paints the side view of a miner, facing right, by layering shapes from the farthest to the
 * nearest. paint_person derives shoulder, hip and head from the pose's lean, bob and gaze, and the
 * hands and feet are offsets from the shoulder and the ground point. Paint order decides what
 * hides what: far limbs, load, body, near leg, head, helmet, tool, near arm. paint_boot and
 * paint_load are also used by the climbing view.
 */
#include "game/korvalde/art/people/person.hpp"

#include <cmath>

#include "game/korvalde/art/people/figure.hpp"
#include "game/korvalde/art/art_math.hpp"
#include "sim/mine_sim/num.hpp"

namespace korvalde::art::people {
namespace {

namespace num = mine_sim::num;
using art::trunc_i;

constexpr Rgb BELT = hex(0x362220);
constexpr Rgb BELT_SHADOW = hex(0x734d32);
constexpr Rgb BUCKLE = hex(0xd3ac4d);
constexpr Rgb EYE = hex(0x140e16);
constexpr Rgb EYE_LIGHT = hex(0xf4ead8);
constexpr Rgb LAMP_HOUSING = hex(0x3f4653);
constexpr Rgb LAMP_LENS = hex(0xffe08a);
constexpr Rgb LAMP_GLINT = hex(0xfff6cf);
constexpr Rgb RED_MOUTH = hex(0xa8483d);
constexpr Rgb POST_LIGHT = hex(0x966b42);
constexpr Rgb POST_DARK = hex(0x523527);

void paint_tool(Canvas& c, std::uint8_t tool, Vec2 p, float angle) {
    const float a = radians(angle);
    const Vec2 d{num::cos(a), num::sin(a)};
    // d points along the handle away from the hand and n is a quarter turn from it. Rows grow
    // downward, so at angle 0 d points right and n points down.
    const Vec2 n{-d.y, d.x};
    const Ramp& steel = RAMPS[row::STEEL];
    const float reach = tool == TOOL_PICK ? 14.0f : (tool == TOOL_AXE ? 12.5f : 8.0f);
    const Vec2 e = p + d * reach;
    // The handle also sticks out 6 pixels behind the hand, which makes a pick's handle 20 pixels
    // long.
    limb(c, p - d * 6.0f, e, 2.3f, 2.1f, RAMPS[row::WOOD], 0.22f);
    if (tool == TOOL_PICK) {
        // Discs along a curve whose tips bend back toward the hand.
        for (std::int32_t k = -10; k <= 10; ++k) {
            const float t = static_cast<float>(k) / 10.0f;
            const float at = std::fabs(t);
            // At t = 1 the disc sits 9.5 pixels to the side and 4.5 back, and its diameter has
            // shrunk from 3.6 to 1.7.
            const Vec2 centre = e + n * (9.5f * t) - d * (4.5f * (t * t));
            const float diameter = 3.6f - 1.9f * at;
            limb(c, centre, centre, diameter, diameter, steel, 0.16f + 0.12f * at);
        }
    } else if (tool == TOOL_AXE) {
        // Strokes across the handle that widen away from it; the last two are the edge.
        for (std::int32_t k = 0; k <= 8; ++k) {
            const float kf = static_cast<float>(k);
            // The stroke grows at both ends, from 2 pixels long at k = 0 to 7.6 at k = 8.
            const Vec2 from = e - d * (1.5f + 0.35f * kf) + n * kf;
            const Vec2 to = e + d * (0.5f + 0.35f * kf) + n * kf;
            limb(c, from, to, 2.0f, 2.0f, steel, k <= 6 ? 0.02f : 0.34f);
        }
    } else {
        // Every other tool value gets this short, thick head, set off centre across the end of the
        // handle.
        limb(c, e - n * 3.0f, e + n * 4.5f, 4.6f, 4.6f, steel, 0.1f);
    }
}

}  // namespace

// y is the row just below the sole. The toe ellipse is shifted right, and the dark sole goes on
// last so that it stays a crisp line.
void paint_boot(Canvas& c, float x, float y, float bias) {
    shaded_ellipse(c, x + 1.2f, y - 2.0f, 4.4f, 2.4f, BOOT_RAMP, bias);
    shaded_limb(c, x - 0.6f, y - 5.5f, x - 0.2f, y - 2.0f, 4.6f, 4.8f, BOOT_RAMP, bias);
    fill_rect(c, trunc_i(x - 3.0f), trunc_i(y) - 1, 8, 1, BOOT_RAMP[0]);
}

// x and y give the middle of the load. LOAD_NONE paints nothing, LOAD_SACK a filled sack, and any
// other value the boards with lumps on top. The order within each matters, since later shapes
// cover earlier ones.
void paint_load(std::uint8_t load, Canvas& c, float x, float y) {
    const std::int32_t xi = trunc_i(x);
    const std::int32_t yi = trunc_i(y);
    const Ramp& stone = item_ramp(mine_sim::Item::Stone);
    const Ramp& copper = item_ramp(mine_sim::Item::Copper);
    if (load == LOAD_NONE) return;
    if (load == LOAD_SACK) {
        shaded_ellipse(c, x, y, 8.5f, 9.5f, SACK_RAMP, 0.0f);
        static constexpr std::int32_t STITCHES[6][2] = {{-4, 2}, {-1, 5}, {3, 1}, {-5, -2}, {1, -1}, {4, 5}};
        for (const auto& [dx, dy] : STITCHES) put_pixel(c, xi + dx, yi + dy, SACK_RAMP[1]);
        shaded_ellipse(c, x + 1.0f, y - 9.0f, 5.0f, 2.6f, SACK_RAMP, 0.14f);
        shaded_ellipse(c, x - 1.0f, y - 10.5f, 2.2f, 1.8f, stone, 0.1f);
        shaded_ellipse(c, x + 3.0f, y - 10.8f, 2.0f, 1.8f, copper, 0.1f);
        return;
    }
    const auto lump = [&c, yi](std::int32_t cx, const Ramp& ramp) {
        shaded_ellipse(c, static_cast<float>(cx), static_cast<float>(yi - 11), 3.6f, 3.0f, ramp, 0.1f);
    };
    // The lumps come before the boards, which start one row below the lumps' centres and hide
    // their lower parts.
    lump(xi - 5, stone);
    lump(xi, copper);
    lump(xi + 5, stone);
    const Ramp& plank = item_ramp(mine_sim::Item::Plank);
    for (std::int32_t j = 0; j < 20; ++j) {
        // Five rows make one board: a light top edge, three middle rows and a dark gap, so 20 rows
        // give four boards.
        const std::size_t shade = j % 5 == 0 ? 4 : (j % 5 == 4 ? 0 : 3);
        fill_rect(c, xi - 8, yi - 10 + j, 17, 1, plank[shade]);
    }
    // The posts start 4 rows above the boards and end 2 rows below them.
    fill_rect(c, xi - 8, yi - 14, 1, 26, POST_LIGHT);
    fill_rect(c, xi - 7, yi - 14, 1, 26, POST_DARK);
    fill_rect(c, xi + 7, yi - 14, 1, 26, POST_LIGHT);
    fill_rect(c, xi + 8, yi - 14, 1, 26, POST_DARK);
}

Canvas paint_person(const MinerLook& look, const Pose& pose) {
    Canvas c(FRAME_SIZE, FRAME_SIZE);
    const float bx = 30.0f + pose.lean;
    const float by = 31.0f + pose.bob;
    const Vec2 shoulder{bx + 0.4f, by + 3.6f};
    // The hip takes only half the bob, so the torso stretches and squeezes a little as the
    // shoulders move.
    const float hy = 45.5f + 0.5f * pose.bob;
    const Vec2 hip{30.0f, hy};

    // Back arm and leg, then the load behind the body.
    const Vec2 back_hand = shoulder + pose.back_hand;
    bent_limb(c, shoulder, back_hand, 1.6f, 4.4f, 3.9f, 3.4f, look.shirt, -0.2f);
    shaded_ellipse(c, back_hand.x, back_hand.y, 2.2f, 2.2f, look.skin, -0.14f);
    const Vec2 back_foot = GROUND_POINT + pose.back_foot;
    // A lifted foot has a negative y and bends the knee further forward: k is -1.8 on the ground
    // and -3.8 at y = -4.
    bent_limb(c, hip, back_foot, 0.5f * pose.back_foot.y - 1.8f, 5.6f, 5.1f, 4.6f, look.trousers, -0.18f);
    paint_boot(c, back_foot.x, 60.0f + pose.back_foot.y, -0.16f);
    paint_load(pose.load, c, bx - 9.5f, by + 7.0f);

    // Body.
    shaded_limb(c, bx, by + 4.2f, 30.0f, hy - 1.0f, 11.0f + look.build, 10.0f + look.build, look.shirt, 0.0f);
    shaded_limb(c, bx + 2.0f, by + 8.5f, 31.0f, hy - 0.5f, 7.5f + look.build, 9.0f + look.build, look.trousers,
                0.04f);
    // The belt only darkens what the body covers, so it follows its outline.
    const std::int32_t belt = trunc_i(hy - 2.0f);
    for (std::int32_t x = 24; x <= 35; ++x) {
        // This reads what is already painted, so the body must come first. Only the belt row is
        // tested; the shadow row below follows its result.
        if (!is_solid(get_pixel(c, x, belt))) continue;
        put_pixel(c, x, belt, BELT);
        put_pixel(c, x, belt + 1, BELT_SHADOW);
    }
    fill_rect(c, 32, belt, 2, 2, BUCKLE);
    shaded_limb(c, bx - 1.5f, by + 2.5f, bx + 0.5f, by + 9.0f, 2.0f, 2.0f, look.trousers, 0.12f);

    const Vec2 front_foot = GROUND_POINT + pose.front_foot;
    bent_limb(c, hip, front_foot, 0.5f * pose.front_foot.y - 1.8f, 6.0f, 5.4f, 4.8f, look.trousers, 0.06f);
    paint_boot(c, front_foot.x, 60.0f + pose.front_foot.y, 0.05f);

    // Head.
    const float hx = bx + 1.4f;
    const float hcy = by - 4.2f - 0.3f * pose.gaze;
    shaded_ellipse(c, hx - 2.0f, hcy + 0.8f, 5.0f, 5.0f, look.hair, -0.1f);
    shaded_ellipse(c, hx + 1.0f, hcy + 0.6f, 5.2f, 5.4f, look.skin, 0.12f);
    shaded_ellipse(c, hx - 1.6f, hcy + 1.6f, 1.5f, 1.9f, look.skin, -0.04f);
    // Single-pixel features and the helmet need whole coordinates, while the ellipses keep the
    // fractions. A pose with no lean, bob or gaze gives X = 31 and Y = 27.
    const std::int32_t X = mine_sim::num::sat_i32(mine_sim::num::round_away(hx));
    const std::int32_t Y = mine_sim::num::sat_i32(mine_sim::num::round_away(hcy));
    // Truncation keeps the eye and nose still for a gaze between -1 and 1, while the head itself
    // already tilts by 0.3 pixels per unit.
    const std::int32_t g = trunc_i(pose.gaze);
    put_pixel(c, X + 6, Y - g + 1, look.skin[4]);
    put_pixel(c, X + 6, Y - g + 2, look.skin[3]);
    put_pixel(c, X + 3, Y - g, EYE);
    put_pixel(c, X + 3, Y - g + 1, EYE);
    put_pixel(c, X + 4, Y - g, EYE_LIGHT);

    // The face is painted before the helmet, so the dome and brim cover any hair that reaches up
    // under them.
    switch (look.face) {
        case FACE_BEARD:
            shaded_ellipse(c, hx + 2.0f, hcy + 5.2f, 4.4f, 3.8f, look.hair, 0.06f);
            shaded_ellipse(c, hx + 4.4f, hcy + 3.4f, 2.2f, 1.3f, look.hair, 0.16f);
            break;
        case FACE_MOUSTACHE:
            shaded_ellipse(c, hx + 4.2f, hcy + 3.4f, 2.6f, 1.3f, look.hair, 0.12f);
            break;
        case FACE_PLAIN:
            fill_rect(c, X + 3, Y + 4, 3, 1, look.skin[2]);
            break;
        default:
            shaded_ellipse(c, hx - 3.6f, hcy + 4.6f, 2.0f, 4.0f, look.hair, 0.06f);
            fill_rect(c, X + 3, Y + 4, 2, 1, RED_MOUTH);
            break;
    }

    // Helmet: dome, brim, lamp.
    helmet_dome(c, look.helmet, X, Y, 0.62f);
    fill_rect(c, X - 7, Y - 2, 15, 1, look.helmet[4]);
    fill_rect(c, X - 7, Y - 1, 16, 1, look.helmet[1]);
    fill_rect(c, X + 5, Y - 6, 3, 4, LAMP_HOUSING);
    fill_rect(c, X + 7, Y - 6, 2, 4, LAMP_LENS);
    // The glint replaces the second row of the lens, so it has to follow it.
    fill_rect(c, X + 7, Y - 5, 2, 1, LAMP_GLINT);

    // The tool goes over body and head, and its grip is the same point the front hand uses below.
    if (pose.tool != NO_TOOL) paint_tool(c, pose.tool, shoulder + pose.front_hand, pose.tool_angle);

    // The front arm covers the tool's handle.
    const Vec2 front_root{bx - 0.1f, by + 4.0f};
    // The hand is measured from shoulder, not from front_root, so it lands exactly on the tool's
    // grip.
    const Vec2 front_hand = shoulder + pose.front_hand;
    bent_limb(c, front_root, front_hand, 1.8f, 4.8f, 4.2f, 3.6f, look.shirt, 0.1f);
    shaded_ellipse(c, front_hand.x, front_hand.y, 2.4f, 2.4f, look.skin, 0.08f);

    // The outline comes last so that it surrounds the finished figure, including load and tool.
    outline(c, OUTLINE_COLOUR);
    return c;
}

}  // namespace korvalde::art::people
