/*
 * Enlarges a canvas by a whole factor and passes its bytes to the engine's picture writer, whose
 * result is returned to the caller.
 */
#include "game/korvalde/art/canvas_png.hpp"

#include <cstddef>
#include <cstdint>
#include <system_error>

#include "engine/core/picture_file.hpp"

namespace korvalde::art {

std::optional<std::string> write_png(const std::filesystem::path& path, const Canvas& canvas, int scale) {
    // Checked first because scale is a divisor in the loop below.
    if (canvas.width <= 0 || canvas.height <= 0 || scale < 1) return "nothing to write to " + path.string();
    Canvas scaled(canvas.width * scale, canvas.height * scale);
    for (std::int32_t y = 0; y < scaled.height; ++y) {
        for (std::int32_t x = 0; x < scaled.width; ++x) {
            // Division repeats source pixels without smoothing: at scale 3, columns 0..2 read
            // source column 0 and columns 3..5 read column 1.
            scaled.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(scaled.width) +
                          static_cast<std::size_t>(x)] = get_pixel(canvas, x / scale, y / scale);
        }
    }
    std::error_code ignored;  // a folder that cannot be made fails the write below
    std::filesystem::create_directories(path.parent_path(), ignored);
    return engine::save_picture(path.string(), static_cast<std::uint32_t>(scaled.width),
                                static_cast<std::uint32_t>(scaled.height), canvas_bytes(scaled));
}

}  // namespace korvalde::art
