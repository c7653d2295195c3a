/*
 * Supplies the shader text that turns each world pixel into a tile position, samples the light map
 * there and writes dithered, stepped light for the blend to multiply.
 */
#include "game/korvalde/view/light/light_program.hpp"

namespace korvalde::view::light {

std::string_view light_program() {
    // A sample of 0.5 sits exactly on step 20 and gives 0.25 at every pixel, while 0.51 falls on
    // step 20 or 21 depending on the dither.
    return R"(
layout(std140) uniform Material {
    vec4 region;  // top-left tile x, y; map size in tiles
};
uniform sampler2D material_texture;  // the light map: sqrt(light), filtered between tile centres

void main() {
    vec2 p = floor(world_position);
    vec2 tile = vec2((p.x + 0.5) / 32.0, -(p.y + 0.5) / 32.0);
    vec3 s = textureLod(material_texture, (tile - region.xy) / region.zw, 0.0).rgb;
    // 4 x 4 ordered dither over 0.8 of a step, so the 40 steps band like the sprites' pixels.
    ivec2 c = ivec2(p) & 3;
    int d = c.x ^ c.y;
    int index = (d & 1) * 8 + (c.y & 1) * 4 + ((d >> 1) & 1) * 2 + ((c.y >> 1) & 1);
    float b = float(index) / 16.0 - 0.47;
    vec3 q = floor(s * 40.0 + 0.8 * b + 0.5) / 40.0;
    // Squared: the steps are finer in the dark.
    out_color = vec4(q * q, 1.0);
}
)";
}

}  // namespace korvalde::view::light
