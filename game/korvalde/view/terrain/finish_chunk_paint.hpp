#pragma once
// Turns finished chunk paints into images on their sprites.
namespace engine {
class World;
}

namespace korvalde::view::terrain {

// Update, after stream_chunks: polls every paint once without waiting; a finished one
// becomes the chunk's image, replacing the one shown before.
void finish_chunk_paint(engine::World& world);

}  // namespace korvalde::view::terrain
