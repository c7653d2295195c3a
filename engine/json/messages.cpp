/*
 * Builds the wording of refused values: the describe functions turn a value or node into a short
 * phrase, and the error builders join that phrase with an expectation text into a message. Each
 * error built here leaves its place empty; the record reader takes the message and attaches the
 * position itself. The functions share no state and copy the text they are given, so an argument
 * need only live through the call.
 */
#include "engine/json/messages.hpp"

#include <cmath>

#include "engine/json/text.hpp"

namespace engine::json {

std::string describe_bool(bool b) { return b ? "boolean `true`" : "boolean `false`"; }

// Serves the non-negative integer nodes, the signed overload the negative ones. A plain int
// argument fits both overloads equally well and does not compile, so cast it to a 64-bit type
// first.
std::string describe_integer(std::uint64_t v) {
    std::string out = "integer `";
    write_u64(out, v);
    out += '`';
    return out;
}

std::string describe_integer(std::int64_t v) {
    std::string out = "integer `";
    write_i64(out, v);
    out += '`';
    return out;
}

std::string describe_float(double v) {
    std::string out = "floating point `";
    // NaN and the infinities are spelled out here, so write_f64 receives finite numbers only.
    if (std::isnan(v))
        out += "NaN";
    else if (std::isinf(v))
        out += v < 0 ? "-inf" : "inf";
    else
        write_f64(out, v);
    out += '`';
    return out;
}

std::string describe_string(std::string_view s) {
    std::string out = "string ";
    write_string(out, s);
    return out;
}

std::string describe(const Value& v) {
    // The kind is tested first, so each accessor is dereferenced only for the kind it belongs to.
    // Containers are named without their contents, which keeps the message short however large
    // they are.
    switch (v.kind()) {
        case Kind::Null: return std::string(DESCRIBED_NULL);
        case Kind::Bool: return describe_bool(*v.as_bool());
        case Kind::Unsigned: return describe_integer(*v.as_unsigned());
        case Kind::Negative: return describe_integer(*v.as_negative());
        case Kind::Float: return describe_float(*v.as_float());
        case Kind::String: return describe_string(*v.as_string());
        case Kind::Array: return std::string(DESCRIBED_SEQUENCE);
        case Kind::Object: return std::string(DESCRIBED_MAP);
    }
    return {};
}

namespace {

// "<what>: <found>, expected <expected>"
Error found_expected(std::string_view what, std::string_view found, std::string_view expected) {
    std::string m(what);
    m += ": ";
    m += found;
    m += ", expected ";
    m += expected;
    return Error{std::move(m), std::nullopt};
}

// "<what> `<name>`"
Error quoted_name(std::string_view what, std::string_view name) {
    std::string m(what);
    m += " `";
    m += name;
    m += '`';
    return Error{std::move(m), std::nullopt};
}

}  // namespace

Error invalid_type(std::string_view found, std::string_view expected) {
    return found_expected("invalid type", found, expected);
}

Error invalid_value(std::string_view found, std::string_view expected) {
    return found_expected("invalid value", found, expected);
}

Error invalid_length(std::size_t n, std::string_view expected) {
    std::string m = "invalid length " + std::to_string(n) + ", expected ";
    m += expected;
    return Error{std::move(m), std::nullopt};
}

Error missing_field(std::string_view name) { return quoted_name("missing field", name); }

Error duplicate_field(std::string_view name) { return quoted_name("duplicate field", name); }

Error unknown_variant(std::string_view name, std::span<const std::string_view> variants) {
    std::string m = "unknown variant `";
    m += name;
    // The backtick opened before the name is closed by the first character of either text that
    // follows. An empty list returns early, so the code below may read variants[0].
    if (variants.empty()) {
        m += "`, there are no variants";
        return Error{std::move(m), std::nullopt};
    }
    m += "`, expected ";
    if (variants.size() == 1) {
        m += '`';
        m += variants[0];
        m += '`';
    } else if (variants.size() == 2) {
        m += '`';
        m += variants[0];
        m += "` or `";
        m += variants[1];
        m += '`';
    } else {
        m += "one of ";
        for (std::size_t i = 0; i < variants.size(); ++i) {
            if (i > 0) m += ", ";
            m += '`';
            m += variants[i];
            m += '`';
        }
    }
    return Error{std::move(m), std::nullopt};
}

Error unknown_variant(std::string_view name, std::initializer_list<std::string_view> variants) {
    // The span points into the list's backing array, which outlives this call; the names are
    // copied into the message before it returns.
    return unknown_variant(name, std::span<const std::string_view>(variants.begin(), variants.size()));
}

Error key_not_a_number() { return Error{"invalid value: expected key to be a number in quotes", std::nullopt}; }

std::string struct_expected(std::string_view record) {
    std::string s = "struct ";
    s += record;
    return s;
}

std::string struct_with_elements(std::string_view record, std::size_t n) {
    std::string s = "struct ";
    s += record;
    // Zero takes the plural too: n = 0 gives "with 0 elements".
    s += " with " + std::to_string(n) + (n == 1 ? " element" : " elements");
    return s;
}

std::string tuple_of_size(std::size_t n) { return "a tuple of size " + std::to_string(n); }

std::string array_of_length(std::size_t n) { return "an array of length " + std::to_string(n); }

}  // namespace engine::json
