#pragma once
// Reading records, lists, tuples and maps out of value-tree nodes. The first refusal
// ends the read and is returned; nothing carries a place, since the tree keeps none.
//
// A record is an object or an array. Object form: members are visited in the tree's key
// order, a key naming a field is read at once, other keys are skipped; afterwards the
// first required field not given (in declaration order) is a "missing field". Array
// form: the fields in declaration order; a short array is "invalid length N, expected
// struct R with M elements" once the elements present have been read, a long one
// "invalid length N, expected fewer elements in array" once all fields have been read.
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "engine/json/error.hpp"
#include "engine/json/record.hpp"
#include "engine/json/value.hpp"

namespace engine::json {

using NodeVisitor = std::function<std::optional<Error>(const Value&)>;

// A record named `record` (expectation texts "struct <record>").
std::optional<Error> read_record(const Value& node, std::string_view record, std::span<const Field> fields);
// Object form only, as the payload of a variant with named fields takes it.
std::optional<Error> read_fields(const Object& object, std::span<const Field> fields);

// A list: an array, else "invalid type: ..., expected a sequence"; `each` per element.
std::optional<Error> read_sequence(const Value& node, const NodeVisitor& each);

// A fixed-size array: `each(i, element)` for i in 0..size-1. Not an array, or too short,
// is refused with `expected` ("a tuple of size 2", "an array of length 2"); too long with
// "fewer elements in array".
std::optional<Error> read_tuple(const Value& node, std::size_t size, std::string_view expected,
                                const std::function<std::optional<Error>(std::size_t, const Value&)>& each);

// A map: an object, else "invalid type: ..., expected a map"; `each(key, value)` in the
// tree's key order.
std::optional<Error> read_map(const Value& node,
                              const std::function<std::optional<Error>(std::string_view, const Value&)>& each);

}  // namespace engine::json
