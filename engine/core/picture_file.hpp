#pragma once
// Pictures to files: the one encoder for screenshots, the art's gallery and its tests.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Encodes RGBA8 pixels (rows top to bottom) to `path` by its extension (.png .jpg/.jpeg
// .bmp .tga). Returns the error text on failure (unknown extension, wrong byte count, write
// failure); an unknown extension writes nothing.
[[nodiscard]] std::optional<std::string> save_picture(const std::string& path, std::uint32_t width,
                                                      std::uint32_t height, const std::vector<std::uint8_t>& rgba);

}  // namespace engine
