#pragma once
// Streaming a record of scalar fields straight from text (the constants file, the
// settings file). The record is an object naming its fields in any order, or an array
// of the fields in declaration order. Reading stops at the first problem in text order,
// and every error carries its line and column.
//
//     SimConfig c;  // holds the defaults
//     const json::Field fields[] = {json::field("starting_miners", c.starting_miners),
//                                   json::field("walk_speed", c.walk_speed)};
//     json::Reader reader(text);
//     if (auto e = json::read_record(reader, "SimConfig", fields)) ...
//     if (auto e = reader.finish()) ...   // only whitespace after the value
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/json/convert.hpp"
#include "engine/json/error.hpp"
#include "engine/json/reader.hpp"
#include "engine/json/value.hpp"

namespace engine::json {

// One field of a record, for reading from text (below) and from the value tree
// (tree_record.hpp).
struct Field {
    std::string_view name;
    // What the field takes, as the messages name it ("u32", "f32", "a boolean"); text
    // reading refuses an array or object with it before reading inside.
    std::string_view expected;
    // Stores a value read for the field, or returns its refusal (without a place).
    std::function<std::optional<Error>(const Value&)> store;
    // In a tree record's object form the field may be absent (text records never
    // require a field).
    bool optional = false;
};

namespace detail {

template <class T>
struct ScalarField;
template <> struct ScalarField<std::uint8_t> { static constexpr std::string_view name = "u8"; static constexpr auto read = read_u8; };
template <> struct ScalarField<std::uint16_t> { static constexpr std::string_view name = "u16"; static constexpr auto read = read_u16; };
template <> struct ScalarField<std::uint32_t> { static constexpr std::string_view name = "u32"; static constexpr auto read = read_u32; };
template <> struct ScalarField<std::uint64_t> { static constexpr std::string_view name = "u64"; static constexpr auto read = read_u64; };
template <> struct ScalarField<std::int32_t> { static constexpr std::string_view name = "i32"; static constexpr auto read = read_i32; };
template <> struct ScalarField<std::int64_t> { static constexpr std::string_view name = "i64"; static constexpr auto read = read_i64; };
template <> struct ScalarField<float> { static constexpr std::string_view name = "f32"; static constexpr auto read = read_f32; };
template <> struct ScalarField<bool> { static constexpr std::string_view name = "a boolean"; static constexpr auto read = read_bool; };
template <> struct ScalarField<std::string> { static constexpr std::string_view name = "a string"; static constexpr auto read = read_string; };

}  // namespace detail

// A field stored into `target` by the scalar rules of convert.hpp.
template <class T>
Field field(std::string_view name, T& target) {
    using S = detail::ScalarField<T>;
    return Field{name, S::name, [&target](const Value& v) -> std::optional<Error> {
                     auto r = S::read(v);
                     if (!r) return r.error();
                     target = std::move(r).value();
                     return std::nullopt;
                 }};
}

// Reads one record at the cursor. Object form: keys are matched exactly; other keys are
// read over (syntax and nesting still checked) and skipped; a field named twice is a
// "duplicate field". Array form: the fields in order; a further element is "trailing
// characters". Fields not given keep the value their target had. A value that is
// neither object nor array is refused as "invalid type: ..., expected struct <record>".
std::optional<Error> read_record(Reader& reader, std::string_view record, std::span<const Field> fields);

}  // namespace engine::json
