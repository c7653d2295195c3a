/*
 * Picks an encoder by the lower-cased extension and hands it four-channel pixels, after checking
 * that the buffer matches the dimensions; the result is empty on success and an error text
 * otherwise.
 */
#include "engine/core/picture_file.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace engine {

std::optional<std::string> save_picture(const std::string& path, std::uint32_t width, std::uint32_t height,
                                        const std::vector<std::uint8_t>& rgba) {
    std::string ext = std::filesystem::path(path).extension().string();
    // tolower is undefined for negative values other than EOF, so each char is taken as unsigned.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Widened before multiplying, so a 64-bit size_t avoids a 32-bit product; a 2 x 3 picture
    // needs 24 bytes.
    if (rgba.size() != std::size_t{width} * height * 4) return "picture has the wrong number of bytes";
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    int ok = 0;
    if (ext == ".png") {
        ok = stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4);
    } else if (ext == ".jpg" || ext == ".jpeg") {
        ok = stbi_write_jpg(path.c_str(), w, h, 4, rgba.data(), 90);
    } else if (ext == ".bmp") {
        ok = stbi_write_bmp(path.c_str(), w, h, 4, rgba.data());
    } else if (ext == ".tga") {
        ok = stbi_write_tga(path.c_str(), w, h, 4, rgba.data());
    } else {
        return "unknown image format for " + path;
    }
    if (!ok) return "could not write " + path;
    return std::nullopt;
}

}  // namespace engine
