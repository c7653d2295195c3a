#pragma once
// Screenshots of an image render target. Spawn an entity with a ScreenshotRequest; after
// the next frame is drawn the renderer reads the image back, writes the file (format by
// extension: .png .jpg/.jpeg .bmp .tga) and despawns the entity. Failures only log an error.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/image.hpp"

namespace engine::platform {

struct ScreenshotRequest {
    ImageHandle image;
    std::string path;
};

// Encodes RGBA8 pixels (rows top to bottom) to `path` by its extension. Returns the error
// text on failure (unknown extension, write failure); an unknown extension writes nothing.
std::optional<std::string> save_picture(const std::string& path, std::uint32_t width, std::uint32_t height,
                                        const std::vector<std::uint8_t>& rgba);

}  // namespace engine::platform
