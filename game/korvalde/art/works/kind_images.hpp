#pragma once
// Per-kind image sets: one painted canvas per building kind, turned into an engine image
// by the caller's conversion and kept under the kind's index.
#include <cstdint>
#include <span>
#include <unordered_map>
#include <utility>

#include "game/korvalde/art/canvas.hpp"

namespace korvalde::art::works {

// Every kind in index order, the list the works art builds its maps over.
inline constexpr std::uint8_t ALL_KINDS[] = {0, 1, 2, 3, 4, 5, 6};

// The per-kind painters of the works art: the building strip, the three construction
// images, and the building's icon (one working frame at a fixed phase).
Canvas strip_of_kind(std::uint8_t kind);
Canvas railing_of_kind(std::uint8_t kind);
Canvas scaffold_of_kind(std::uint8_t kind);
Canvas pile_of_kind(std::uint8_t kind);
Canvas icon_of_kind(std::uint8_t kind);

// make_image(Canvas&&) -> Handle adds the canvas to the image store and returns its
// handle; painter(kind) -> Canvas paints one kind. A kind listed twice keeps its last
// image (the earlier handle is dropped with the map entry it lived in).
template <class MakeImage, class Painter>
auto kind_images(MakeImage&& make_image, std::span<const std::uint8_t> kinds, Painter&& painter) {
    using Handle = decltype(make_image(std::declval<Canvas>()));
    std::unordered_map<std::uint8_t, Handle> images;
    images.reserve(kinds.size());
    for (const std::uint8_t kind : kinds) {
        Handle handle = make_image(painter(kind));
        images.insert_or_assign(kind, std::move(handle));
    }
    return images;
}

}  // namespace korvalde::art::works
