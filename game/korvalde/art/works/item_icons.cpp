/*
 * Turns an item index into a finished icon: paint_item checks the index, looks up the item's ramp
 * and its family, lets that family's drawing fill a fresh canvas, and outlines the result. The
 * drawings work in fixed pixel coordinates of the 16 x 16 icon and build depth by painting order,
 * so swapping two calls can change which part lies in front.
 */
#include "game/korvalde/art/works/item_icons.hpp"

#include <array>
#include <string>

#include "engine/core/fail.hpp"
#include "game/korvalde/art/art_math.hpp"
#include "game/korvalde/art/works/parts.hpp"

namespace korvalde::art::works {
namespace {

using mine_sim::num::cos;
using mine_sim::num::hypot;
using mine_sim::num::sin;

// Items of one family share a drawing and differ only in their ramp.
enum class Family : std::uint8_t { Lump, Nuggets, Crystals, Spiral, LogEnds, Boards, Ingots, Bracket, Ring, Gear, Drill };

// Indexed by item number, so the order must follow the Item enum. A list that is too short would
// still compile, and the missing tail would become Lump, the enumerator with value 0.
constexpr std::array<Family, ITEM_COUNT> FAMILY = {
    Family::Lump,   Family::Lump,    Family::Lump,   Family::Nuggets, Family::Nuggets, Family::Nuggets,
    Family::Crystals, Family::Spiral, Family::LogEnds, Family::Boards, Family::Ingots,  Family::Ingots,
    Family::Ingots, Family::Bracket, Family::Ring,   Family::Gear,    Family::Drill};

// Both ends are inclusive, hence the + 1, and y comes before the x range.
void run(Canvas& c, std::int32_t y, std::int32_t x0, std::int32_t x1, std::uint32_t colour) {
    fill_rect(c, x0, y, x1 - x0 + 1, 1, colour);
}

// The lighter, smaller ellipse sits up and to the left on the body as a highlight, and the dark
// limb is laid over both as a crease.
void lump(Canvas& c, const Ramp& r) {
    shaded_ellipse(c, 8.0f, 9.0f, 6.0f, 5.0f, r, 0.0f);
    shaded_ellipse(c, 6.0f, 7.6f, 3.2f, 2.6f, r, 0.16f);
    shaded_limb(c, 9.0f, 8.0f, 12.0f, 11.0f, 1.0f, 1.0f, r, -0.4f);
}

void nuggets(Canvas& c, const Ramp& r) {
    shaded_ellipse(c, 6.0f, 10.0f, 4.5f, 3.8f, r, -0.02f);
    shaded_ellipse(c, 10.5f, 10.8f, 3.8f, 3.2f, r, 0.0f);
    shaded_ellipse(c, 8.6f, 6.4f, 3.8f, 3.2f, r, 0.12f);
}

// All three shards start on row 14 and taper from base to tip; the tall middle one is painted last
// and brightest so that it stands in front.
void crystals(Canvas& c, const Ramp& r) {
    shaded_limb(c, 6.0f, 14.0f, 4.0f, 7.0f, 4.0f, 2.0f, r, -0.05f);
    shaded_limb(c, 10.0f, 14.0f, 12.5f, 6.0f, 4.0f, 2.0f, r, 0.0f);
    shaded_limb(c, 8.0f, 14.0f, 8.0f, 3.0f, 5.0f, 2.0f, r, 0.14f);
}

// The 60 dots make about two turns while the radius grows from 1 to 6.6. Neighbouring dots are at
// most about 1.5 pixels apart and 2.2 wide, so they merge into a cord, while successive turns lie
// about 2.7 apart and leave a gap. Every fourth dot is darker, which reads as twist.
void spiral(Canvas& c, const Ramp& r) {
    for (std::int32_t i = 0; i < 60; ++i) {
        const float fi = static_cast<float>(i);
        const float a = 0.22f * fi;
        const float rho = 1.0f + 0.095f * fi;
        shaded_ellipse(c, 8.0f + rho * cos(a), 8.0f + rho * sin(a), 1.1f, 1.1f, r, i % 4 == 0 ? -0.25f : 0.1f);
    }
}

void log_ends(Canvas& c, const Ramp& r) {
    constexpr std::array<std::array<float, 2>, 3> centres = {{{4.6f, 11.0f}, {11.0f, 11.0f}, {7.8f, 5.6f}}};
    for (const auto& [cx, cy] : centres) {
        shaded_ellipse(c, cx, cy, 3.1f, 3.1f, r, 0.0f);
        shaded_ellipse(c, cx, cy, 2.1f, 2.1f, r, 0.3f);
        put_pixel(c, trunc_i(cx), trunc_i(cy), r[1]);
    }
}

void boards(Canvas& c, const Ramp& r) {
    // Each entry is the board's left column and top row, then its knot in icon coordinates, not
    // relative to the board.
    constexpr std::array<std::array<std::int32_t, 4>, 3> boards = {{{1, 11, 5, 12}, {3, 7, 8, 8}, {2, 3, 8, 4}}};
    for (const auto& [x, y, kx, ky] : boards) {
        fill_rect(c, x, y, 12, 3, r[3]);
        run(c, y, x, x + 11, r[5]);
        run(c, y + 2, x, x + 11, r[1]);
        // Painted after the two runs because it replaces their last pixel with the end-grain
        // shade.
        fill_rect(c, x + 11, y, 1, 3, r[4]);
        put_pixel(c, kx, ky, r[2]);
    }
}

void ingots(Canvas& c, const Ramp& r) {
    struct Run {
        std::int32_t y, x0, x1, k;
    };
    // Each entry is row, first column, last column and ramp index. No two runs share a pixel, so
    // their order is free.
    constexpr std::array<Run, 13> runs = {{{9, 2, 6, 5},
                                           {10, 2, 6, 4},
                                           {11, 2, 6, 3},
                                           {9, 9, 13, 5},
                                           {10, 9, 13, 4},
                                           {11, 9, 13, 3},
                                           {12, 1, 14, 3},
                                           {13, 1, 14, 2},
                                           {4, 5, 9, 5},
                                           {5, 5, 9, 4},
                                           {6, 5, 9, 3},
                                           {7, 4, 10, 3},
                                           {8, 4, 10, 2}}};
    for (const Run& line : runs) run(c, line.y, line.x0, line.x1, r[line.k]);
}

void bracket(Canvas& c, const Ramp& r) {
    fill_rect(c, 3, 2, 4, 11, r[3]);
    // The foot overpaints the lower part of the upright, and the next two lines then restore the
    // lit left and top edges across the corner.
    fill_rect(c, 3, 9, 10, 4, r[2]);
    fill_rect(c, 3, 2, 1, 11, r[5]);
    run(c, 9, 3, 12, r[4]);
    for (const auto& [x, y] : {std::array<std::int32_t, 2>{5, 4}, {5, 11}, {10, 11}}) put_pixel(c, x, y, r[0]);
}

void ring(Canvas& c, const Ramp& r) {
    for (std::int32_t y = 0; y < ICON_SIZE; ++y) {
        for (std::int32_t x = 0; x < ICON_SIZE; ++x) {
            // 7.5 is the midpoint of columns and rows 0 to 15, which keeps the ring symmetrical.
            const float d = hypot(static_cast<float>(x) - 7.5f, static_cast<float>(y) - 7.5f);
            if (d < 2.6f || d >= 6.2f) continue;
            // Light falls from the upper left: pixel (3, 7) gets 0.62 + 0.175 = 0.795, and (12, 8)
            // gets 0.445. The inner wall is darkened further below.
            float v = 0.62f - 0.035f * static_cast<float>(x + y - 15);
            if (d < 3.6f) v = v - 0.25f;
            put_pixel(c, x, y, ramp_shade(r, v));
        }
    }
}

void drill(Canvas& c, const Ramp& r) {
    for (std::int32_t x = 5; x <= 14; ++x) {
        // Half-height of the cone beyond its three middle rows: 5 at x = 5, giving rows 2 to 14,
        // and 0 at x = 14, giving rows 7 to 9.
        const std::int32_t h = (15 - x) / 2;
        for (std::int32_t y = 7 - h; y <= 9 + h; ++y) {
            const std::int32_t a = y - 8;
            std::int32_t k = 2;
            // Every third diagonal becomes a dark groove, and this test outranks the light bands
            // above the axis. At x = 14, rows 7, 8 and 9 get shades 3, 2 and 1.
            if (mine_sim::num::floor_mod(x + a, 3) == 0) {
                k = 1;
            } else if (a < -2) {
                k = 5;
            } else if (a == -2) {
                k = 4;
            } else if (a == -1) {
                k = 3;
            }
            put_pixel(c, x, y, r[k]);
        }
    }
    // The shank uses RAMPS[0] whatever the item's ramp, and covers the middle of the cone's widest
    // column.
    fill_rect(c, 1, 4, 5, 9, RAMPS[0][3]);
    fill_rect(c, 1, 4, 5, 2, RAMPS[0][5]);
}

}  // namespace

Canvas paint_item(std::uint8_t item) {
    // Must come before the lookups below, which index by item.
    if (item >= ITEM_COUNT) engine::fail("korvalde::art::works: item " + std::to_string(item) + " has no icon");
    Canvas c(ICON_SIZE, ICON_SIZE);
    const Ramp& r = item_ramp_at(item);
    switch (FAMILY[item]) {
        case Family::Lump: lump(c, r); break;
        case Family::Nuggets: nuggets(c, r); break;
        case Family::Crystals: crystals(c, r); break;
        case Family::Spiral: spiral(c, r); break;
        case Family::LogEnds: log_ends(c, r); break;
        case Family::Boards: boards(c, r); break;
        case Family::Ingots: ingots(c, r); break;
        case Family::Bracket: bracket(c, r); break;
        case Family::Ring: ring(c, r); break;
        // A radius of 6.6 is under gear_wheel's limit of 8 for spokes, so the wheel is filled in;
        // its tooth gaps reach down to 6.6 - 2.4 = 4.2.
        case Family::Gear: gear_wheel(c, 7.5f, 7.5f, 6.6f, 8, 0.2f, r); break;
        case Family::Drill: drill(c, r); break;
    }
    outline(c, OUTLINE_COLOUR);
    return c;
}

}  // namespace korvalde::art::works
