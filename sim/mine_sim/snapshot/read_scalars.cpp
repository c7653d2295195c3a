/*
 * Reads single numbers, booleans and strings, the leaves that the record readers end in. Each
 * overload picks the json reader for its exact width and passes the result through store, which
 * turns a Result into a Refusal.
 */
#include <cmath>

#include "engine/json/convert.hpp"
#include "engine/json/messages.hpp"
#include "sim/mine_sim/snapshot/from_tree.hpp"

namespace mine_sim::snapshot {

namespace json = engine::json;

namespace {

template <class T>
Refusal store(json::Result<T> r, T& out) {
    // On an error out keeps its old value; it is assigned only after a successful read.
    if (!r) return r.error();
    out = std::move(r).value();
    return std::nullopt;
}

}  // namespace

json::Result<float> read_finite_f32(const Value& node) {
    auto r = json::read_f32(node);
    // Infinities and NaN are refused here, so the float overload below never stores one.
    if (r && !std::isfinite(r.value())) return json::invalid_value(node, "f32");
    return r;
}

Refusal from_tree(const Value& node, std::uint8_t& out) { return store(json::read_u8(node), out); }
Refusal from_tree(const Value& node, std::uint16_t& out) { return store(json::read_u16(node), out); }
Refusal from_tree(const Value& node, std::uint32_t& out) { return store(json::read_u32(node), out); }
Refusal from_tree(const Value& node, std::uint64_t& out) { return store(json::read_u64(node), out); }
Refusal from_tree(const Value& node, std::int32_t& out) { return store(json::read_i32(node), out); }
Refusal from_tree(const Value& node, float& out) { return store(read_finite_f32(node), out); }
Refusal from_tree(const Value& node, bool& out) { return store(json::read_bool(node), out); }
Refusal from_tree(const Value& node, std::string& out) { return store(json::read_string(node), out); }

// It has its own name because std::size_t may be the same type as one of the unsigned integers
// above, and a from_tree overload would then be a redefinition.
Refusal usize_from_tree(const Value& node, std::size_t& out) {
    auto r = json::read_usize(node);
    if (!r) return r.error();
    out = static_cast<std::size_t>(r.value());
    return std::nullopt;
}

}  // namespace mine_sim::snapshot
