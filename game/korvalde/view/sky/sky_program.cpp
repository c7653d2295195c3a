/*
 * Holds the sky's fragment shader as text and puts switches in front of it that decide which parts
 * get compiled. sky_variant maps a night factor to a variant, and sky_program turns the variant
 * into those switches. The limits 0.02 and 0.95 stand both in the shader's branches and in
 * sky_variant, so they must change together, or a variant would leave out something that still
 * shows.
 */
#include "game/korvalde/view/sky/sky_program.hpp"

namespace korvalde::view::sky {

namespace {

// Colour builds up in order: gradient, stars, moon, sun, then the division for the light overlay.
// The moon comes after the stars so that its disc covers them. For the bands, take a pixel 130
// units above the horizon: h is 0.25 and pow(h, 0.62) * 22 is about 9.3. The dither moves that
// between about 8.9 and 9.7, so neighbouring pixels fall in band 8 or 9 and the edge breaks up.
// Stars sit in cells of 13 units, and only cells hashing above 0.80 have one.
constexpr const char* BODY = R"(
layout(std140) uniform Material {
    vec4 zenith;   // rgb, 1
    vec4 horizon;  // rgb, 1
    vec4 ambient;  // outdoor light rgb, night factor
    vec4 bodies;   // sun x, y, moon x, y
    vec4 frame;    // camera x, horizon y, seconds, 0
};

float cell_hash(vec2 cell) {
    vec2 q = fract(cell * vec2(0.1031, 0.1030));
    vec2 r = q + dot(q, q.yx + 33.33);
    return fract((r.x + r.y) * r.x * 43.7);
}

// The 4 x 4 ordered dither, -0.5 .. 0.4375, from the low two bits of a pixel's coordinates.
float dither(vec2 p) {
    ivec2 c = ivec2(p) & 3;
    int d = c.x ^ c.y;
    int index = (d & 1) * 8 + (c.y & 1) * 4 + ((d >> 1) & 1) * 2 + ((c.y >> 1) & 1);
    return float(index) / 16.0 - 0.5;
}

void main() {
    vec2 p = floor(world_position);  // whole art pixels
    float b = dither(p);
    float night = ambient.w;

    // 22 flat bands from the horizon to the zenith, their edges dithered.
    float h = clamp((p.y - frame.y) / 520.0, 0.0, 1.0);
    float t = clamp(floor(pow(h, 0.62) * 22.0 + 0.9 * b) / 22.0, 0.0, 1.0);
    vec3 colour = mix(horizon.rgb, zenith.rgb, t);

#if SKY_NIGHT
    if (night > 0.02) {
        // The star field moves almost with the camera, so it hardly moves on screen.
        vec2 s = p - vec2(floor(0.97 * frame.x), 0.0);
        vec2 cell = floor(s / 13.0);
        float k = cell_hash(cell);
        if (k > 0.80) {
            vec2 star = floor(12.0 * vec2(cell_hash(cell + 7.0), cell_hash(cell + 19.0)));
            vec2 d = abs(s - cell * 13.0 - star);
            bool big = k > 0.972;
            if (d.x + d.y < (big ? 1.5 : 0.5)) {
                float twinkle = 0.7 + 0.3 * sin(frame.z * (0.6 + 2.0 * k) + 80.0 * k);
                float strength = big ? 0.9 : (k - 0.78) * 3.2;
                colour += vec3(0.75, 0.82, 1.0) * twinkle * night * smoothstep(0.05, 0.5, h) * strength;
            }
        }

        vec2 m = p - floor(bodies.zw);
        float dm = length(m);
        if (dm < 15.0) {
            float limb = length(m - vec2(-2.0, 2.0)) < 14.0 ? 1.0 : 0.0;
            float craters = float(length(m - vec2(-4.0, 3.0)) < 3.4) + float(length(m - vec2(5.0, -4.0)) < 2.4) +
                            float(length(m - vec2(3.0, 7.0)) < 1.7);
            vec3 moon = vec3(0.80, 0.84, 0.86) * (0.72 + 0.28 * limb) * (1.0 - 0.22 * craters);
            colour = mix(colour, moon, smoothstep(0.1, 0.6, night));
        } else if (dm < 90.0) {
            // Six dithered rings out to 90 pixels. Clamped at no ring: the dither's negative
            // half would otherwise darken the whole night sky into a checker.
            float rings = max(0.0, floor(max(0.0, 1.0 - dm / 90.0) * 6.0 + b)) / 6.0;
            colour += vec3(0.20, 0.26, 0.40) * rings * 0.35 * night;
        }
    }
#endif

#if SKY_SUN
    if (night < 0.95) {
        float ds = length(p - floor(bodies.xy));
        // Orange low, pale high.
        vec3 warm = mix(vec3(1.0, 0.55, 0.25), vec3(1.0, 0.93, 0.72), clamp((bodies.y - frame.y) / 260.0, 0.0, 1.0));
        if (ds < 17.0) {
            colour = mix(colour, warm * 1.2, 1.0 - night);
        } else if (ds < 170.0) {
            // Eight dithered rings out to 170 pixels.
            float rings = max(0.0, floor(max(0.0, 1.0 - ds / 170.0) * 8.0 + b)) / 8.0;
            colour += warm * rings * 0.30 * (1.0 - night);
        }
    }
#endif

    // The light overlay brightens bare sky by (1 + outdoor light): divided here, the colour
    // comes back. Alpha 0 marks the sky as bare.
    out_color = vec4(min(colour, 1.0) / (1.0 + ambient.rgb), 0.0);
}
)";

}  // namespace

// Both limits are inclusive because the shader tests night > 0.02 and night < 0.95: at exactly
// those values the omitted part would draw nothing anyway. A NaN factor fails both tests and gets
// Twilight, which has every part compiled in.
SkyVariant sky_variant(float night) {
    if (night <= 0.02f) return SkyVariant::Day;
    if (night >= 0.95f) return SkyVariant::Night;
    return SkyVariant::Twilight;
}

std::string sky_program(SkyVariant variant) {
    const bool sun = variant != SkyVariant::Night;
    const bool night_sky = variant != SkyVariant::Day;
    // The defines must precede the body, whose #if lines read them, and each needs a line of its
    // own. Day gives SKY_SUN 1 and SKY_NIGHT 0, Twilight sets both to 1.
    return std::string("#define SKY_SUN ") + (sun ? "1" : "0") + "\n#define SKY_NIGHT " + (night_sky ? "1" : "0") +
           "\n" + BODY;
}

}  // namespace korvalde::view::sky
