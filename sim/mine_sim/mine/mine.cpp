/*
 * Turns a level's side and dug length into map columns, and spells dig sites as text.
 */
#include "sim/mine_sim/mine/mine.hpp"

#include "sim/mine_sim/num.hpp"

namespace mine_sim::mine {

std::int32_t gallery_column(std::size_t side, std::int32_t n) {
    return side == 1 ? num::wrap_add(n, 2) : num::wrap_sub(-1, n);
}

std::int32_t face_column(const Level& level, std::size_t side) {
    // Indices 0 to len - 1 are dug, so index len is the next one: len {7, 10} puts the left face
    // at -8 and the right one at 12.
    return gallery_column(side, level.len[side == 1 ? 1 : 0]);
}

std::string site_text(const Site& site) {
    if (const auto* ore = std::get_if<Site::Ore>(&site.value)) {
        return "Ore { level: " + std::to_string(ore->level) + ", x: " + std::to_string(ore->x) + " }";
    }
    if (const auto* face = std::get_if<Site::Face>(&site.value)) {
        return "Face { level: " + std::to_string(face->level) + ", side: " + std::to_string(face->side) + " }";
    }
    return "Shaft";
}

}  // namespace mine_sim::mine
