#include "game/korvalde/art/works/kind_size.hpp"

#include <cstdio>
#include <cstdlib>

namespace korvalde::art::works {

void check_kind(std::uint8_t kind) {
    if (kind >= KIND_COUNT) {
        std::fprintf(stderr, "korvalde::art::works: building kind %u does not exist\n", static_cast<unsigned>(kind));
        std::abort();
    }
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
