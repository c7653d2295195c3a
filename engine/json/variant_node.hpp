#pragma once
// Reading an enumeration value out of a value-tree node. A variant is named by a string
// (no payload) or by an object with exactly one member (its key the name, its value the
// payload); names are compared exactly. The caller then checks the payload against the
// variant's kind with one of the payload steps below.
//
//     auto v = json::read_variant(node, PHASE_NAMES);
//     if (!v) return v.error();
//     switch (v.value().index) {
//         case 0: if (auto e = json::unit_payload(v.value())) return *e; ...
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "engine/json/error.hpp"
#include "engine/json/value.hpp"

namespace engine::json {

struct VariantNode {
    std::size_t index = 0;            // into the names given
    const Value* payload = nullptr;   // nullptr when named by a bare string
};

// An empty or many-member object: "invalid value: map, expected map with a single key";
// neither string nor object: "invalid type: ..., expected string or map"; an unknown
// name: "unknown variant `x`, expected one of ...".
Result<VariantNode> read_variant(const Value& node, std::span<const std::string_view> names);
// A variant named by a map key.
Result<std::size_t> read_variant_name(std::string_view name, std::span<const std::string_view> names);

// A variant without data: no payload or null, else "invalid type: ..., expected unit".
std::optional<Error> unit_payload(const VariantNode& v);
// A variant with one value: a bare name is "invalid type: unit variant, expected newtype variant".
Result<const Value*> newtype_payload(const VariantNode& v);
// A variant with named fields: a bare name is "invalid type: unit variant, expected struct
// variant", a payload other than an object "invalid type: ..., expected struct variant".
Result<const Object*> struct_payload(const VariantNode& v);

}  // namespace engine::json
