#pragma once
// Screenshots of an image render target. Spawn an entity with a ScreenshotRequest; after
// the next frame is drawn the renderer reads the image back, writes the file (format by
// extension: .png .jpg/.jpeg .bmp .tga) and despawns the entity. Failures only log an error.
#include <string>

#include "engine/platform/image.hpp"

namespace engine::platform {

struct ScreenshotRequest {
    ImageHandle image;
    std::string path;
};

}  // namespace engine::platform
