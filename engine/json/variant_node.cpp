/*
 * Resolves a node to a variant's index and payload, then lets the caller check the payload's
 * shape. read_variant takes the name from the string or the sole key and looks it up with
 * read_variant_name. Payloads are not copied but pointed to inside the tree, which must outlive
 * them.
 */
#include "engine/json/variant_node.hpp"

#include "engine/json/messages.hpp"

namespace engine::json {

Result<std::size_t> read_variant_name(std::string_view name, std::span<const std::string_view> names) {
    // The position in `names` is the result, so reordering that list changes what the caller's
    // index means.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return i;
    return unknown_variant(name, names);
}

Result<VariantNode> read_variant(const Value& node, std::span<const std::string_view> names) {
    std::string_view name;
    const Value* payload = nullptr;
    if (const std::string* s = node.as_string()) {
        name = *s;
    } else if (const Object* o = node.as_object()) {
        // Tested before begin() is dereferenced, since an empty object has no first member.
        if (o->size() != 1) return invalid_value(DESCRIBED_MAP, EXPECTED_SINGLE_KEY_MAP);
        name = o->begin()->key;
        payload = &o->begin()->value;
    } else {
        return invalid_type(node, EXPECTED_STRING_OR_MAP);
    }
    auto index = read_variant_name(name, names);
    // An unknown name is refused here, before anything looks at the payload.
    if (!index) return index.error();
    return VariantNode{index.value(), payload};
}

std::optional<Error> unit_payload(const VariantNode& v) {
    // A bare name and a single key holding null are both accepted.
    if (v.payload && !v.payload->is_null()) return invalid_type(*v.payload, EXPECTED_UNIT);
    return std::nullopt;
}

Result<const Value*> newtype_payload(const VariantNode& v) {
    if (!v.payload) return invalid_type(DESCRIBED_UNIT_VARIANT, EXPECTED_NEWTYPE_VARIANT);
    // A null node counts as a value here; the returned pointer itself is not nullptr.
    return v.payload;
}

Result<const Object*> struct_payload(const VariantNode& v) {
    if (!v.payload) return invalid_type(DESCRIBED_UNIT_VARIANT, EXPECTED_STRUCT_VARIANT);
    const Object* o = v.payload->as_object();
    if (!o) return invalid_type(*v.payload, EXPECTED_STRUCT_VARIANT);
    return o;
}

}  // namespace engine::json
