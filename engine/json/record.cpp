/*
 * Streams a record out of JSON text into its fields, from an object matched by name or an array
 * matched by position. read_record picks the form by the first byte, and both forms hand each
 * field's value to read_field, which reads it and passes it to the field's store. Fields are
 * stored as they are met, so when an error comes back the earlier ones have already been stored.
 */
#include "engine/json/record.hpp"

#include <vector>

#include "engine/json/messages.hpp"

namespace engine::json {

namespace {

// Reads the value of one field; containers are refused at their opening byte, before
// anything inside them is read.
std::optional<Error> read_field(Reader& reader, const Field& field) {
    const int c = reader.peek();
    if (c == '[' || c == '{') {
        Error e = invalid_type(c == '[' ? DESCRIBED_SEQUENCE : DESCRIBED_MAP, field.expected);
        return reader.error_at_next(std::move(e.message));
    }
    auto v = reader.value();
    if (!v) return std::move(v).take_error();
    // The value is already consumed, so a refusal by store is placed at its last byte.
    if (auto e = field.store(v.value())) return reader.error_at_last(std::move(e->message));
    return std::nullopt;
}

std::optional<Error> read_object_form(Reader& reader, std::span<const Field> fields) {
    if (auto e = reader.enter()) return e;
    reader.bump();
    std::vector<bool> seen(fields.size(), false);
    int c = reader.peek();
    if (c == -1) return reader.error_at_end("EOF while parsing an object");
    if (c == '}') {
        reader.bump();
    } else {
        for (bool more = true; more; c = reader.peek()) {
            if (c != '"') return reader.error_at_next("key must be a string");
            auto key = reader.string();
            if (!key) return std::move(key).take_error();
            std::size_t index = fields.size();
            for (std::size_t i = 0; i < fields.size(); ++i)
                if (fields[i].name == key.value()) index = i;
            // Checked before the value is read, so a repeat is reported at the key's closing quote
            // and does not reach store.
            if (index < fields.size() && seen[index])
                return reader.error_at_last(duplicate_field(fields[index].name).message);
            if (auto e = reader.colon()) return e;
            if (index < fields.size()) {
                if (auto e = read_field(reader, fields[index])) return e;
                seen[index] = true;
            } else {
                // The value of an unknown key is still parsed in full, so a syntax error inside it
                // is reported.
                auto skipped = reader.value();
                if (!skipped) return std::move(skipped).take_error();
            }
            if (auto e = reader.separator('}', more)) return e;
        }
    }
    reader.leave();
    return std::nullopt;
}

std::optional<Error> read_array_form(Reader& reader, std::span<const Field> fields) {
    if (auto e = reader.enter()) return e;
    reader.bump();
    const int c = reader.peek();
    if (c == -1) return reader.error_at_end("EOF while parsing a list");
    if (c == ']') {
        reader.bump();
    } else {
        bool more = true;
        for (std::size_t i = 0; more; ++i) {
            // separator() has already moved to the next element, so an extra one is refused at its
            // first byte.
            if (i == fields.size()) return reader.error_at_next("trailing characters");
            if (auto e = read_field(reader, fields[i])) return e;
            if (auto e = reader.separator(']', more)) return e;
        }
    }
    reader.leave();
    return std::nullopt;
}

}  // namespace

std::optional<Error> read_record(Reader& reader, std::string_view record, std::span<const Field> fields) {
    const int c = reader.peek();
    if (c == '{') return read_object_form(reader, fields);
    if (c == '[') return read_array_form(reader, fields);
    // Reading the scalar first lets a malformed one give its own syntax error. The text 12 read as
    // record "Clock" gives "invalid type: integer `12`, expected struct Clock" at column 2.
    auto v = reader.value();
    if (!v) return std::move(v).take_error();
    return reader.error_at_last(invalid_type(v.value(), struct_expected(record)).message);
}

}  // namespace engine::json
