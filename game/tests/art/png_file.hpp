#pragma once
// Writes a canvas as a PNG for a person to look at. The program that includes this must
// compile stb_image_write's implementation in exactly one file.
#include <stb/stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "game/korvalde/art/canvas.hpp"

namespace korvalde::art::testing {

// Each canvas pixel becomes a scale x scale block; the word's bytes are already R, G, B, A.
inline bool write_png(const std::filesystem::path& path, const Canvas& canvas, int scale = 1) {
    if (canvas.width <= 0 || canvas.height <= 0 || scale < 1) return false;
    const int w = canvas.width * scale;
    const int h = canvas.height * scale;
    std::vector<std::uint32_t> scaled(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            scaled[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                get_pixel(canvas, x / scale, y / scale);
        }
    }
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    return stbi_write_png(path.string().c_str(), w, h, 4, scaled.data(), w * 4) != 0;
}

}  // namespace korvalde::art::testing
