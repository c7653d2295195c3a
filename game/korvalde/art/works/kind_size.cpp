/*
 * Looks up a kind's sprite size, calling check_kind before each table read so that an index of 7
 * or more ends in engine::fail, not past the array.
 */
#include "game/korvalde/art/works/kind_size.hpp"

#include <string>

#include "engine/core/fail.hpp"

namespace korvalde::art::works {

void check_kind(std::uint8_t kind) {
    if (kind >= KIND_COUNT)
        engine::fail("korvalde::art::works: building kind " + std::to_string(kind) + " does not exist");
}

std::int32_t kind_width(std::uint8_t kind) {
    check_kind(kind);
    return KIND_WIDTH[kind];
}

std::int32_t kind_height(std::uint8_t kind) {
    check_kind(kind);
    return KIND_HEIGHT[kind];
}

}  // namespace korvalde::art::works
