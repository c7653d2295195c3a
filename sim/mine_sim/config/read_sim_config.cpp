/*
 * Turns JSON into a SimConfig by pairing each field name with a reader that checks the value and
 * writes it straight into the struct. The Reader overload consumes one value, and the text
 * overload calls it and then requires the input to end.
 */
#include "sim/mine_sim/config/read_sim_config.hpp"

#include <array>
#include <optional>
#include <string>

#include "engine/json/convert.hpp"
#include "engine/json/messages.hpp"
#include "engine/json/record.hpp"

namespace mine_sim::config {
namespace {

namespace json = engine::json;

// A speed or a day length: zero or negative would stop the world, and a huge one would
// overflow to infinity in a miner's abilities, which no save can hold.
json::Field positive_float(std::string_view name, float& target) {
    // Static, so the lambda can use it without a capture after this function has returned.
    static const std::string expected = "an f32 above 0 and at most " + std::to_string(MAX_FACTOR);
    return json::Field{name, "f32", [&target](const json::Value& v) -> std::optional<json::Error> {
                           auto r = json::read_f32(v);
                           if (!r) return r.error();
                           const float f = r.value();
                           // The negated form also rejects NaN, for which both comparisons are
                           // false. 0 is refused and 1000000 is accepted.
                           if (!(f > 0.0f && f <= static_cast<float>(MAX_FACTOR)))
                               return json::invalid_value(v, expected);
                           // Written only after the checks, so a rejected value leaves the target
                           // as it was.
                           target = f;
                           return std::nullopt;
                       }};
}

// Zero is allowed here; 10000 passes and 10001 is refused.
json::Field miner_count(std::string_view name, std::uint32_t& target) {
    static const std::string expected = "u32 at most " + std::to_string(MAX_STARTING_MINERS);
    return json::Field{name, "u32", [&target](const json::Value& v) -> std::optional<json::Error> {
                           auto r = json::read_u32(v);
                           if (!r) return r.error();
                           if (r.value() > MAX_STARTING_MINERS) return json::invalid_value(v, expected);
                           target = r.value();
                           return std::nullopt;
                       }};
}

}  // namespace

json::Result<SimConfig> read_sim_config(json::Reader& reader) {
    SimConfig c;
    // The entries hold references into `c`, so it must outlive the read. Their order is that of
    // SimConfig's declaration, which the array form of the JSON depends on.
    const std::array fields{
        miner_count("starting_miners", c.starting_miners),
        positive_float("walk_speed", c.walk_speed),
        positive_float("climb_speed", c.climb_speed),
        positive_float("dig_speed", c.dig_speed),
        json::field("carry_capacity", c.carry_capacity),
        json::field("level_length", c.level_length),
        json::field("level_growth", c.level_growth),
        positive_float("seconds_per_day", c.seconds_per_day),
    };
    if (auto e = json::read_record(reader, "SimConfig", fields)) return std::move(*e);
    return c;
}

json::Result<SimConfig> read_sim_config(std::string_view text) {
    json::Reader reader(text);
    auto r = read_sim_config(reader);
    if (!r) return r;
    // A good object followed by more data is an error, and the config already read is dropped.
    if (auto e = reader.finish()) return std::move(*e);
    return r;
}

}  // namespace mine_sim::config
