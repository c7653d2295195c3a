#pragma once
// SDL's physical key and button codes in our terms.
#include <SDL.h>

#include <optional>

#include "engine/platform/input.hpp"

namespace engine::platform {

KeyCode key_from_scancode(SDL_Scancode code);
std::optional<MouseButton> mouse_button_from_sdl(Uint8 button);

}  // namespace engine::platform
