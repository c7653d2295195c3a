/*
 * Walks value-tree nodes and hands their children to callbacks, which do the storing. Readers
 * given a node check its kind first, then visit the children in order and return the first error a
 * callback gives. Tuples and records in array form share read_positions, which enforces the
 * length, while the object form goes through read_fields. Nothing here undoes earlier callbacks,
 * so what they stored before a refusal stays stored.
 */
#include "engine/json/tree_record.hpp"

#include <vector>

#include "engine/json/messages.hpp"

namespace engine::json {

namespace {

// Reads elements 0..size-1 in order; a missing one gives `short_expected`.
std::optional<Error> read_positions(const Array& items, std::size_t size, std::string_view short_expected,
                                    const std::function<std::optional<Error>(std::size_t, const Value&)>& each) {
    for (std::size_t i = 0; i < size; ++i) {
        // Checked inside the loop so that a bad element is reported ahead of the short length:
        // with size 3 and two items, elements 0 and 1 are read first, then i = 2 refuses with
        // length 2.
        if (i >= items.size()) return invalid_length(items.size(), short_expected);
        if (auto e = each(i, items[i])) return e;
    }
    if (items.size() > size) return invalid_length(items.size(), EXPECTED_FEWER_ELEMENTS);
    return std::nullopt;
}

}  // namespace

std::optional<Error> read_fields(const Object& object, std::span<const Field> fields) {
    // Indexed like `fields`, so the scan below reports the first gap in declaration order.
    std::vector<bool> seen(fields.size(), false);
    for (const Member& m : object) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].name != m.key) continue;
            if (auto e = fields[i].store(m.value)) return e;
            seen[i] = true;
            // A key goes to the first field of that name, so names within `fields` need to be
            // distinct.
            break;
        }
    }
    // Runs after all members are read, so a refused value is reported before a missing field.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (!seen[i] && !fields[i].optional) return missing_field(fields[i].name);
    return std::nullopt;
}

std::optional<Error> read_record(const Value& node, std::string_view record, std::span<const Field> fields) {
    if (const Object* object = node.as_object()) return read_fields(*object, fields);
    if (const Array* items = node.as_array())
        return read_positions(*items, fields.size(), struct_with_elements(record, fields.size()),
                              [&](std::size_t i, const Value& v) { return fields[i].store(v); });
    return invalid_type(node, struct_expected(record));
}

std::optional<Error> read_sequence(const Value& node, const NodeVisitor& each) {
    const Array* items = node.as_array();
    if (!items) return invalid_type(node, EXPECTED_SEQUENCE);
    // An empty array succeeds without a call to `each`.
    for (const Value& v : *items)
        if (auto e = each(v)) return e;
    return std::nullopt;
}

std::optional<Error> read_tuple(const Value& node, std::size_t size, std::string_view expected,
                                const std::function<std::optional<Error>(std::size_t, const Value&)>& each) {
    const Array* items = node.as_array();
    if (!items) return invalid_type(node, expected);
    return read_positions(*items, size, expected, each);
}

std::optional<Error> read_map(const Value& node,
                              const std::function<std::optional<Error>(std::string_view, const Value&)>& each) {
    const Object* object = node.as_object();
    if (!object) return invalid_type(node, EXPECTED_MAP);
    for (const Member& m : *object)
        if (auto e = each(m.key, m.value)) return e;
    return std::nullopt;
}

}  // namespace engine::json
