/*
 * Applies the launch options to the world in a fixed order: skip time, set the hour, redirect the
 * picture, place the camera. The hour has to follow the skip, which would otherwise move the clock
 * on again, and the camera comes after it because a drill may only be ready once that time has
 * been simulated. The steps pass nothing to each other directly, but work through the world's
 * resources. The functions outside the unnamed namespace do the sums and the text and leave the
 * world alone.
 */
#include "game/korvalde/cli/apply_launch_options.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <variant>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/camera.hpp"
#include "engine/platform/image.hpp"
#include "engine/platform/window.hpp"
#include "game/korvalde/cli/launch_options.hpp"
#include "game/korvalde/cli/scripted_play.hpp"
#include "game/korvalde/cli/shot_target.hpp"
#include "game/korvalde/view/camera/camera_rig.hpp"
#include "game/korvalde/view/daylight.hpp"
#include "game/korvalde/view/works/anchor.hpp"
#include "sim/mine_sim/clock.hpp"
#include "sim/mine_sim/config/sim_config.hpp"
#include "sim/mine_sim/demo/demo.hpp"
#include "sim/mine_sim/events.hpp"
#include "sim/mine_sim/factory/factory.hpp"
#include "sim/mine_sim/mine/mine.hpp"
#include "sim/mine_sim/num.hpp"
#include "sim/mine_sim/plugin.hpp"
#include "sim/mine_sim/world/terrain.hpp"

namespace korvalde::cli {
namespace {

constexpr const char* LOG_TARGET = "korvalde::cli";
constexpr double TICK_RATE = static_cast<double>(mine_sim::TICKS_PER_SECOND);  // per second

void fast_forward(engine::World& world, const LaunchOptions& options) {
    const double day = static_cast<double>(world.resource<mine_sim::config::SimConfig>().seconds_per_day);
    const std::optional<std::uint64_t> ticks = warp_ticks(options.warp, day);
    if (!ticks) return;
    const auto start = std::chrono::steady_clock::now();
    for (std::uint64_t i = 0; i < *ticks; ++i) {
        // The scripted player acts before the tick, starting at i = 0, so the first simulated tick
        // already sees its first step.
        if (i % SCRIPTED_STEP_TICKS == 0 && options.play) mine_sim::demo::demo_step(world);
        world.run_schedule(mine_sim::SimTick);
    }
    // The skipped time shows no particles, falling trees or notices.
    world.messages<mine_sim::SimEvent>().clear();
    const auto spent = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
    world.resource_mut<engine::Log>().info(
        LOG_TARGET, "simulated " + plain_number_text(options.warp) + " s in " + duration_text(spent));
}

void set_hour(engine::World& world, const LaunchOptions& options) {
    if (!options.hour) return;
    const double day = static_cast<double>(world.resource<mine_sim::config::SimConfig>().seconds_per_day);
    auto& clock = world.resource_mut<mine_sim::Clock>();
    // The clock only moves forward, by less than a day. Nothing is simulated for the hours passed
    // over, unlike in fast_forward.
    clock.tick = mine_sim::advance_tick(clock.tick, hour_ticks(clock.tick, *options.hour, day));
}

// Any of the three options sends the camera into an image of the window's physical size. The
// handle is kept in ShotTarget; it is moved there last, because the camera's target needs it
// first.
void redirect_to_image(engine::World& world, const LaunchOptions& options) {
    if (!options.shot && !options.bench && !options.selftest) return;
    const auto& window = world.resource<engine::platform::Window>();
    auto image = world.resource_mut<engine::platform::Images>().add(
        engine::platform::Image::target(window.physical_width, window.physical_height));
    const engine::Entity camera = world.single<engine::platform::Camera2d>();
    world.get_mut<engine::platform::Camera2d>(camera)->target = engine::platform::RenderTarget::to_image(image);
    world.insert_resource(ShotTarget{std::move(image)});
}

// The centre of the first ready drill's sprite, if there is one.
std::optional<engine::Vec2> first_drill(const engine::World& world) {
    for (const auto& b : world.resource<mine_sim::factory::Factory>().buildings) {
        if (b.kind != mine_sim::data::Kind::Drill ||
            !std::holds_alternative<mine_sim::factory::Stage::Ready>(b.stage.value))
            continue;
        const auto rect = view::works::building_rect(b, world.resource<mine_sim::world::Terrain>(),
                                                     world.resource<mine_sim::mine::Mine>());
        return rect.center();
    }
    return std::nullopt;
}

// Later options win: a tile replaces the drill's position, and an explicit follow is set after
// both have cleared it.
void place_camera(engine::World& world, const LaunchOptions& options) {
    const std::optional<engine::Vec2> drill =
        options.follow_drill ? first_drill(world) : std::nullopt;
    auto& rig = world.resource_mut<view::CameraRig>();
    if (drill) {
        // Setting the position along with the target makes the camera start there instead of
        // gliding over, and clearing follow keeps an earlier one from pulling it away.
        rig.target = rig.position = *drill;
        rig.follow.reset();
    }
    // A tile so far out that its pixel position overflows would leave the camera at
    // infinity, and its easing at NaN for the rest of the run.
    if (options.at) {
        // A tile is 32 pixels and y points the other way, so tile (10, 5) becomes (320, -160).
        const engine::Vec2 at{32.0f * options.at->first, -32.0f * options.at->second};
        if (std::isfinite(at.x) && std::isfinite(at.y)) {
            rig.target = rig.position = at;
            rig.follow.reset();
        }
    }
    if (options.follow) rig.follow = *options.follow;
    if (options.zoom) {
        rig.zoom = rig.zoom_now = static_cast<float>(*options.zoom);
        rig.zoom_set = true;
    }
}

}  // namespace

std::optional<std::uint64_t> warp_ticks(double warp, double seconds_per_day) {
    // Written as a negation so that NaN is refused along with zero and negative values. An empty
    // result makes fast_forward skip nothing at all.
    if (!(warp > 0.0)) return std::nullopt;
    // Beyond this the run would stay in the fast-forward practically for ever.
    if (warp > MAX_WARP_DAYS * seconds_per_day) return std::nullopt;
    return mine_sim::num::sat_u64(warp * TICK_RATE);
}

std::uint64_t hour_ticks(std::uint64_t tick, double hour, double seconds_per_day) {
    // The part of a day still to go. Hour 6 at a day phase of 0.5 gives 0.25 - 0.5 = -0.25; fmod
    // keeps the sign, so the next line adds a day and the wait is 0.75 of one. If the hour is
    // already right, the result is 0.
    double d = std::fmod(hour / 24.0 - view::day_phase(tick, seconds_per_day), 1.0);
    if (d < 0.0) d = d + 1.0;
    return mine_sim::num::sat_u64(d * seconds_per_day * TICK_RATE);
}

std::string plain_number_text(double value) {
    std::array<char, 400> buffer{};
    // Fixed format avoids exponents, and the buffer has room for the 309 digits of the largest
    // double. to_chars writes no terminating zero, so the text is built from the end pointer.
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (ec != std::errc()) return "?";
    return std::string(buffer.data(), end);
}

// Picks the largest unit that fits at least once and prints the remainder as decimals without
// trailing zeros: 1,500,000 ns becomes 1.5ms. Negative durations count as 0.
std::string duration_text(std::chrono::nanoseconds duration) {
    const std::uint64_t ns = duration.count() > 0 ? static_cast<std::uint64_t>(duration.count()) : 0;
    struct Unit {
        std::uint64_t size;
        unsigned digits;
        const char* name;
    };
    // The digits field has to equal the number of zeros in size, since it sets the width of the
    // fraction.
    static constexpr std::array<Unit, 4> units{
        {{1'000'000'000, 9, "s"}, {1'000'000, 6, "ms"}, {1'000, 3, "\xC2\xB5s"}, {1, 0, "ns"}}};
    for (const Unit& u : units) {
        // The last unit is accepted even when ns is 0, which gives 0ns.
        if (ns < u.size && u.size != 1) continue;
        std::string text = std::to_string(ns / u.size);
        std::string fraction = std::to_string(ns % u.size);
        // Has to return before the padding: with 0 digits the subtraction below would wrap round
        // to a huge count.
        if (u.digits == 0) return text + u.name;
        // Puts back the leading zeros lost in the remainder: 1,050,000 ns leaves 50000, padded to
        // 050000, which gives 1.05ms and not 1.5ms.
        fraction.insert(0, u.digits - fraction.size(), '0');
        while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
        if (!fraction.empty()) text += "." + fraction;
        return text + u.name;
    }
    return "0ns";
}

void apply_launch_options(engine::World& world) {
    // Takes a copy, so the options stay the same while the steps change the world.
    const LaunchOptions options = world.resource<LaunchOptions>();
    fast_forward(world, options);
    set_hour(world, options);
    redirect_to_image(world, options);
    place_camera(world, options);
}

}  // namespace korvalde::cli
