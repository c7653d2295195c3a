/*
 * Wraps two font arrays defined elsewhere in spans, which own nothing and stay valid as long as
 * the program runs.
 */
#include "engine/ui/embedded_fonts.hpp"

#include <cstddef>

namespace engine::ui::generated {
// The bound is unknown here, so sizeof cannot give the length and a separate size symbol carries
// it.
extern const unsigned char FiraSans_400Regular[];
extern const std::size_t FiraSans_400Regular_size;
extern const unsigned char FiraSans_700Bold[];
extern const std::size_t FiraSans_700Bold_size;
}  // namespace engine::ui::generated

namespace engine::ui {

std::span<const std::uint8_t> embedded_font_regular() {
    return {generated::FiraSans_400Regular, generated::FiraSans_400Regular_size};
}

std::span<const std::uint8_t> embedded_font_bold() {
    return {generated::FiraSans_700Bold, generated::FiraSans_700Bold_size};
}

}  // namespace engine::ui
