/*
 * Chooses work in stages: free ore spots, then faces of galleries below their length limit, then
 * the shaft. Within a stage the cheapest candidate by walking cost wins, and a later stage is
 * reached only when the earlier one has no free site. If the shaft is taken, faces beyond the
 * limit are tried before it is shared. The mine changes only when the shaft is chosen and has
 * already reached its last level.
 */
#include "sim/mine_sim/mine/choose_site.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "sim/mine_sim/num.hpp"

namespace mine_sim::mine {

namespace {

struct Candidate {
    Site site;
    float cost = 0.0f;
};

// The total order of floats: -NaN < -inf < ... < -0 < +0 < ... < +inf < +NaN.
std::int32_t total_order_key(float v) {
    const auto bits = std::bit_cast<std::int32_t>(v);
    // For negative values this flips all bits but the sign, so larger magnitudes sort lower;
    // positive values stay as they are. Negative zero becomes -1, just below positive zero at 0.
    return bits ^ static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 31) >> 1);
}

// Walk along the level when standing on its floor, else walk to the shaft, climb, walk out.
float cost_to(float x, float y, std::int32_t column, std::int32_t floor) {
    const float cx = static_cast<float>(column);
    const float f = static_cast<float>(floor);
    if (y == f) return std::fabs(x - cx);
    // Column 1 stands for the shaft and climbing costs 1.3 per row. From x 5, y 6 to column 10 on
    // floor 12 this is 9 + 7.8 + 4 = 20.8.
    return std::fabs(cx - 1.0f) + (1.3f * std::fabs(y - f) + std::fabs(x - 1.0f));
}

bool held(const Site& site, const std::vector<Site>& taken) {
    return std::find(taken.begin(), taken.end(), site) != taken.end();
}

std::optional<Site> cheapest_free(const std::vector<Candidate>& candidates, const std::vector<Site>& taken) {
    const Candidate* best = nullptr;
    for (const Candidate& c : candidates) {
        if (held(c.site, taken)) continue;
        // The strict comparison keeps the earlier candidate on equal cost, so list order breaks
        // ties.
        if (best == nullptr || total_order_key(c.cost) < total_order_key(best->cost)) best = &c;
    }
    if (best == nullptr) return std::nullopt;
    return best->site;
}

bool neighbour_digs(std::size_t level, std::int32_t x, const std::vector<Site>& taken) {
    for (const Site& other : taken) {
        const auto* ore = std::get_if<Site::Ore>(&other.value);
        if (ore == nullptr || ore->level != level) continue;
        // Widened to 64 bits so the difference cannot overflow. A taken spot at 7 blocks columns
        // 6, 7 and 8 on its level.
        const std::int64_t d = static_cast<std::int64_t>(ore->x) - static_cast<std::int64_t>(x);
        if (d > -2 && d < 2) return true;
    }
    return false;
}

bool shaft_taken(const std::vector<Site>& taken) { return held(Site{Site::Shaft{}}, taken); }

// Faces of the levels the shaft has reached; with a limit, only galleries still shorter than it.
std::vector<Candidate> faces(const Mine& mine, const config::SimConfig& config, float x, float y, bool limited) {
    std::vector<Candidate> out;
    const auto count = static_cast<std::int32_t>(mine.levels.size());
    for (std::size_t i = 0; i < mine.levels.size(); ++i) {
        const Level& level = mine.levels[i];
        if (level.floor > mine.shaft) continue;
        // Counts the levels after this one in the list. With length 20, growth 5 and three levels,
        // the limits are 30, 25 and 20 from first to last.
        const std::int32_t below = num::wrap_sub(num::wrap_sub(count, 1), static_cast<std::int32_t>(i));
        const std::int32_t limit = num::wrap_add(config.level_length, num::wrap_mul(config.level_growth, below));
        for (std::size_t side = 0; side < 2; ++side) {
            if (limited && level.len[side] >= limit) continue;
            const std::int32_t column = face_column(level, side);
            out.push_back({Site{Site::Face{i, side}}, cost_to(x, y, column, level.floor)});
        }
    }
    return out;
}

}  // namespace

Site choose_site(Mine& mine, const config::SimConfig& config, float x, float y, const std::vector<Site>& taken) {
    std::vector<Candidate> ores;
    for (const auto& [level, cx] : mine.ores) {
        // Spots on levels that do not exist (an edited save) are ignored.
        if (level >= mine.levels.size() || neighbour_digs(level, cx, taken)) continue;
        ores.push_back({Site{Site::Ore{level, cx}}, cost_to(x, y, cx, mine.levels[level].floor)});
    }
    if (auto site = cheapest_free(ores, taken)) return *site;

    if (auto site = cheapest_free(faces(mine, config, x, y, true), taken)) return *site;

    if (shaft_taken(taken)) {
        if (auto site = cheapest_free(faces(mine, config, x, y, false), taken)) return *site;
        return Site{Site::Shaft{}};
    }

    // An unfinished shaft is deepened before another level is planned. Once it has arrived, a
    // shaft at 6 gets a level with floor 12, and later calls stop here until that depth is
    // reached.
    if (!mine.levels.empty() && mine.shaft < mine.levels.back().floor) return Site{Site::Shaft{}};
    mine.levels.push_back(Level{num::wrap_add(mine.shaft, 6), {0, 0}});
    return Site{Site::Shaft{}};
}

}  // namespace mine_sim::mine
