/*
 * Draws the climbing miner from back to front: limbs first, then the torso over their roots, the
 * head and helmet, and the load on top because the back faces the viewer. One reach value per step
 * drives both hands, both boots and the slight sideways shift of the upper body, so the limbs stay
 * in step with each other.
 */
#include "game/korvalde/art/people/climb.hpp"

#include <array>
#include <string>

#include "engine/core/fail.hpp"
#include "game/korvalde/art/art_math.hpp"
#include "game/korvalde/art/people/figure.hpp"
#include "game/korvalde/art/people/person.hpp"

namespace korvalde::art::people {

Canvas paint_climb_frame(const MinerLook& look, std::uint32_t step, std::uint8_t load) {
    // The check must precede the lookup in REACH, which has only four entries.
    if (step >= CLIMB_STEPS) engine::fail("paint_climb_frame: step " + std::to_string(step) + " is not 0..3");
    // Steps 0 and 2 are the same level pose between the two opposite reaches, so the four steps
    // loop smoothly.
    static constexpr std::array<float, CLIMB_STEPS> REACH = {0.0f, 1.0f, 0.0f, -1.0f};
    const float c = REACH[step];
    const float g = 32.0f + 0.6f * c;
    Canvas canvas(FRAME_SIZE, FRAME_SIZE);

    // Knees and elbows splay outward; the left foot is low when the left hand is high.
    const float left_boot = 58.0f - 3.5f * (1.0f - c);
    bent_limb(canvas, {29.5f, 45.0f}, {27.5f, left_boot - 3.0f}, 2.0f, 5.6f, 5.1f, 4.6f, look.trousers, -0.04f);
    paint_boot(canvas, 26.5f, left_boot, 0.0f);
    const Vec2 left_hand{25.0f, 28.0f - 5.0f * c};
    // The arm runs upward and the leg downward, so their bends need opposite signs to push both
    // elbow and knee to the left.
    bent_limb(canvas, {g - 5.0f, 35.0f}, left_hand, -2.5f, 4.6f, 4.1f, 3.6f, look.shirt, 0.04f);
    shaded_ellipse(canvas, left_hand.x, left_hand.y, 2.3f, 2.3f, look.skin, 0.1f);

    // The right side mirrors the left with c negated. At step 1 the right boot is at 51 and the
    // hand at 33, against 58 and 23 on the left.
    const float right_boot = 58.0f - 3.5f * (1.0f + c);
    bent_limb(canvas, {34.5f, 45.0f}, {36.5f, right_boot - 3.0f}, -2.0f, 5.6f, 5.1f, 4.6f, look.trousers, -0.04f);
    paint_boot(canvas, 35.5f, right_boot, 0.0f);
    const Vec2 right_hand{39.0f, 28.0f + 5.0f * c};
    bent_limb(canvas, {g + 5.0f, 35.0f}, right_hand, 2.5f, 4.6f, 4.1f, 3.6f, look.shirt, 0.04f);
    shaded_ellipse(canvas, right_hand.x, right_hand.y, 2.3f, 2.3f, look.skin, 0.1f);

    shaded_limb(canvas, g, 35.5f, 32.0f, 45.0f, 12.0f + look.build, 10.5f + look.build, look.shirt, 0.0f);
    shaded_limb(canvas, 29.2f, 34.0f, 29.2f, 45.0f, 2.0f, 2.0f, look.trousers, 0.1f);
    shaded_limb(canvas, 34.8f, 34.0f, 34.8f, 45.0f, 2.0f, 2.0f, look.trousers, 0.0f);
    shaded_limb(canvas, 32.0f, 43.0f, 32.0f, 46.0f, 10.5f + look.build, 10.0f, look.trousers, 0.0f);

    // Back of the head under the helmet; no face and no lamp from behind.
    shaded_ellipse(canvas, g, 28.2f, 5.4f, 5.2f, look.hair, 0.0f);
    const std::int32_t X = art::trunc_i(g);
    helmet_dome(canvas, look.helmet, X, 27, 0.6f);
    fill_rect(canvas, X - 7, 26, 15, 1, look.helmet[1]);

    paint_load(load, canvas, 32.0f, 40.0f);
    outline(canvas, OUTLINE_COLOUR);
    return canvas;
}

}  // namespace korvalde::art::people
