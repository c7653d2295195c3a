/*
 * Decides whether a building may stand at a requested place and completes that place. check_site
 * first tests the research, then branches to check_drill or check_ground, and the first rule
 * broken supplies the refusal text. Both site searches run their candidates through check_site, so
 * a place they return has passed the same rules as a Construct action. Nothing here changes the
 * factory, and a result holds only for the state it was checked against.
 */
#include "sim/mine_sim/factory/placement.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "sim/mine_sim/data/factory_queries.hpp"
#include "sim/mine_sim/data/kind_table.hpp"
#include "sim/mine_sim/factory/refusals.hpp"
#include "sim/mine_sim/num.hpp"
#include "sim/mine_sim/world/surface.hpp"

namespace mine_sim::factory {

namespace {

constexpr std::int64_t SETTLEMENT_RIGHT = 15;  // a footprint with x < 15 and x + w >= -12 is refused
constexpr std::int64_t SETTLEMENT_LEFT = -12;
constexpr std::int64_t FARTHEST = 140;
constexpr std::int64_t SPACING = 1;
constexpr float STEEPEST = 4.0f;
constexpr std::int64_t NEIGHBOURHOOD = 5;
constexpr float JOIN_DIFFERENCE = 2.0f;
constexpr std::int32_t DEEPEST_PAD = 1;
constexpr std::int32_t SHORTEST_GALLERY = 5;

SiteCheck refuse(std::string_view text) { return SiteCheck{std::nullopt, text}; }
SiteCheck accept(Place place) { return SiteCheck{place, {}}; }

// True when columns x..right come within `margin` of the footprint of a `kind` standing at `at`.
bool within(std::int64_t x, std::int64_t right, data::Kind kind, const Place::Ground& at, std::int64_t margin) {
    // Both bounds are strict: with margin 1 and a neighbour of width 4 at column 20, a newcomer
    // may end at 19 or start at 25.
    const std::int64_t ox = at.x;
    const std::int64_t ow = data::kind_width(kind);
    return right > ox - margin && x < ox + ow + margin;
}

SiteCheck check_drill(const Factory& factory, const mine::Mine& mine, const Place& requested) {
    const auto* gallery = std::get_if<Place::Gallery>(&requested.value);
    if (gallery == nullptr) return refuse(DRILL_UNDERGROUND);
    // A level has exactly two sides; any other side names no gallery.
    if (gallery->level >= mine.levels.size() || gallery->side > 1 ||
        mine.levels[gallery->level].floor > mine.shaft) {
        return refuse(NO_GALLERY);
    }
    // One drill per gallery, whether finished or still a site; a demolished one no longer claims
    // it.
    for (const Building& b : factory.buildings) {
        const auto* other = gallery_place(b);
        if (other != nullptr && !is_salvage(b) && other->level == gallery->level && other->side == gallery->side) {
            return refuse(GALLERY_TAKEN);
        }
    }
    const std::int32_t len = mine.levels[gallery->level].len[gallery->side];
    if (len < SHORTEST_GALLERY) return refuse(GALLERY_TOO_SHORT);
    return accept(Place{Place::Gallery{gallery->level, gallery->side, static_cast<float>(len)}});
}

SiteCheck check_ground(const Factory& factory, const world::Terrain& terrain, data::Kind kind,
                       const Place& requested) {
    const auto* ground = std::get_if<Place::Ground>(&requested.value);
    if (ground == nullptr) return refuse(BUILDING_ON_SURFACE);
    const std::int32_t w = data::kind_width(kind);
    // 64-bit, so that adding the width to an x near the int32 limit cannot overflow before the
    // range test refuses it.
    const std::int64_t x = ground->x;
    const std::int64_t right = x + w;
    // For a width of 3, x = -16 ends at -13 and passes, while x = -15 ends at -12 and is refused;
    // on the right, 15 is the first free column.
    if (x < SETTLEMENT_RIGHT && right >= SETTLEMENT_LEFT) return refuse(ON_SETTLEMENT);
    if (x < -FARTHEST || right > FARTHEST) return refuse(TOO_FAR);
    for (const Building& b : factory.buildings) {
        const auto* other = ground_place(b);
        // Unlike in a gallery, a demolished building still blocks its ground while it is in the
        // list.
        if (other != nullptr && within(x, right, b.kind, *other, SPACING)) return refuse(TOO_CLOSE);
    }

    const float fx = static_cast<float>(ground->x);
    // Heights are taken every half column, both edges included: a width of 3 gives 7 samples.
    const std::int32_t samples = 2 * w + 1;
    float sum = 0.0f;
    float lowest = std::numeric_limits<float>::infinity();
    float highest = -std::numeric_limits<float>::infinity();
    for (std::int32_t i = 0; i < samples; ++i) {
        const float h = world::surface_height(terrain, fx + 0.5f * static_cast<float>(i));
        sum = sum + h;
        if (std::isnan(h)) continue;
        if (h < lowest) lowest = h;
        if (h > highest) highest = h;
    }
    if (highest - lowest > STEEPEST) return refuse(TOO_STEEP);

    const float mean = sum / static_cast<float>(samples);
    std::optional<std::int32_t> joined;
    // The first close building in creation order lends its row, so neighbours share a level: a
    // mean of -3.4 beside a pad at -2 differs by 1.4 and yields -2.
    for (const Building& b : factory.buildings) {
        const auto* other = ground_place(b);
        if (other != nullptr && within(x, right, b.kind, *other, NEIGHBOURHOOD) &&
            std::fabs(static_cast<float>(other->y) - mean) < JOIN_DIFFERENCE) {
            joined = other->y;
            break;
        }
    }
    // The cap applies to a joined row too; a mean of 3.2 with no neighbour to join ends at 1.
    const std::int32_t y = std::min(joined.value_or(num::sat_i32(num::round_away(mean))), DEEPEST_PAD);
    return accept(Place{Place::Ground{ground->x, y}});
}

}  // namespace

SiteCheck check_site(const Factory& factory, const world::Terrain& terrain, const mine::Mine& mine, data::Kind kind,
                     const Place& requested) {
    if (!data::is_known(factory, data::kind_tech(kind))) return refuse(NEEDS_RESEARCH);
    if (kind == data::Kind::Drill) return check_drill(factory, mine, requested);
    return check_ground(factory, terrain, kind, requested);
}

std::optional<Place> find_ground_site(const Factory& factory, const world::Terrain& terrain, const mine::Mine& mine,
                                      data::Kind kind) {
    const std::int32_t w = data::kind_width(kind);
    // Width 3 tries 15, -16, 16, -17 and so on, so at equal steps outward the right side wins. The
    // row 0 passed in is a placeholder that check_ground replaces.
    for (std::int32_t i = 0; i < 110; ++i) {
        for (const std::int32_t x : {15 + i, -13 - w - i}) {
            SiteCheck check = check_site(factory, terrain, mine, kind, Place{Place::Ground{x, 0}});
            if (check.accepted()) return check.place;
        }
    }
    return std::nullopt;
}

std::optional<Place> find_gallery_site(const Factory& factory, const world::Terrain& terrain, const mine::Mine& mine) {
    std::optional<Place> last;
    for (std::size_t level = 0; level < mine.levels.size(); ++level) {
        for (std::size_t side = 0; side < 2; ++side) {
            SiteCheck check =
                check_site(factory, terrain, mine, data::Kind::Drill, Place{Place::Gallery{level, side, 0.0f}});
            if (check.accepted()) last = check.place;
        }
    }
    return last;
}

}  // namespace mine_sim::factory
