/*
 * Holds the fixed figures of each building kind and looks them up by the enum's value, while base
 * costs come from a switch.
 */
#include "sim/mine_sim/data/kind_table.hpp"

#include <array>

namespace mine_sim::data {

namespace {

struct KindRow {
    std::int32_t width;
    float work_point;
    float build_work;
    std::optional<Tech> tech;
};

// One row per Kind in enum order, so a new kind needs its row at the same position. The work point
// is written out as half the width, 3.5 for a width of 7, and must be changed along with it.
constexpr std::array<KindRow, KIND_COUNT> KINDS{{
    {6, 3.0f, 14.0f, std::nullopt},
    {5, 2.5f, 20.0f, Tech::Smelting},
    {5, 2.5f, 20.0f, Tech::Forging},
    {6, 3.0f, 24.0f, Tech::Mechanics},
    {7, 3.5f, 30.0f, Tech::Engineering},
    {5, 2.5f, 18.0f, std::nullopt},
    {3, 1.5f, 12.0f, Tech::Drilling},
}};

const KindRow& row(Kind kind) { return KINDS[static_cast<std::size_t>(kind)]; }

}  // namespace

std::int32_t kind_width(Kind kind) { return row(kind).width; }
float work_point(Kind kind) { return row(kind).work_point; }
float build_work(Kind kind) { return row(kind).build_work; }
std::optional<Tech> kind_tech(Kind kind) { return row(kind).tech; }

ItemCounts base_cost(Kind kind) {
    switch (kind) {
        case Kind::Sawmill: return counts_from({{Item::Stone, 6}, {Item::Wood, 10}});
        case Kind::Smelter: return counts_from({{Item::Earth, 14}, {Item::Stone, 20}});
        case Kind::Forge: return counts_from({{Item::Stone, 12}, {Item::Plank, 10}, {Item::IronBar, 4}});
        case Kind::Workshop: return counts_from({{Item::Plank, 14}, {Item::IronBar, 6}, {Item::Fitting, 6}});
        case Kind::Assembly: return counts_from({{Item::Plank, 20}, {Item::Fitting, 8}, {Item::Gear, 4}});
        case Kind::Lab: return counts_from({{Item::Stone, 8}, {Item::Plank, 12}});
        // Paid with a finished Drill item, the output of AssembleDrill, instead of raw materials.
        case Kind::Drill: return counts_from({{Item::Drill, 1}});
    }
    // Reached only by a value that is not one of the enumerators.
    return {};
}

}  // namespace mine_sim::data
