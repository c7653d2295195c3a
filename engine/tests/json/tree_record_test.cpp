// Records, lists, tuples, maps and enumeration values read from value-tree nodes, on
// small example records shaped like the save's.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/convert.hpp"
#include "engine/json/messages.hpp"
#include "engine/json/reader.hpp"
#include "engine/json/tree_record.hpp"
#include "engine/json/variant_node.hpp"
#include "engine/tests/json/json_test_text.hpp"

namespace {

using namespace engine::json;

using json_test::parsed;

// An empty optional means success for these readers, so it needs a word of its own to be compared
// with the refusal texts.
std::string outcome(const std::optional<Error>& e) { return e ? e->text() : "ok"; }

struct Clock {
    std::uint64_t tick = 0;
};

// The signature, a node in and an optional error out, lets this function serve as the reader of a
// nested field, as the zeta and alpha fields below use it.
std::optional<Error> read_clock(const Value& v, Clock& c) {
    const std::array fields = {field("tick", c.tick)};
    return read_record(v, "Clock", fields);
}

struct Level {
    std::int32_t floor = 0;
    std::array<std::int32_t, 2> len{};
    bool operator==(const Level&) const = default;
};

// Shows a field whose value is not a scalar: instead of the field() helper, it gives its own
// function, which reads the node and stores the result.
std::optional<Error> read_level(const Value& v, Level& l) {
    const std::array fields = {
        field("floor", l.floor),
        Field{"len", "", [&](const Value& n) {
                  // The size 2 has to agree with the length of Level::len, because l.len[i] is
                  // indexed without a check. The array_of_length text is just the expectation
                  // quoted in a refusal and does not set the size.
                  return read_tuple(n, 2, array_of_length(2), [&](std::size_t i, const Value& e) -> std::optional<Error> {
                      auto r = read_i32(e);
                      // Returning the element's error ends the tuple, and the error travels out of
                      // read_record unchanged, with no mention of the field or index.
                      if (!r) return r.error();
                      l.len[i] = r.value();
                      return std::nullopt;
                  });
              }},
    };
    return read_record(v, "Level", fields);
}

// Reading from the tree is stricter than the streaming reader: a missing field is an error and not
// a default, and the list form needs exactly as many elements as there are fields. Unknown keys
// are skipped, and names match by case, so "Tick" leaves tick missing.
TEST(TreeRecord, ClockInBothForms) {
    struct Case {
        const char* text;
        const char* outcome;
        // Compared only when the outcome is "ok". The zeros in the refusal rows are fillers and
        // say nothing about what a failed read leaves behind.
        std::uint64_t tick;
    };
    const Case cases[] = {
        {R"({"speed": 1, "tick": 5})", "ok", 5},
        {"[5]", "ok", 5},
        {"[5, 6]", "invalid length 2, expected fewer elements in array", 0},
        {"[]", "invalid length 0, expected struct Clock with 1 element", 0},
        {"{}", "missing field `tick`", 0},
        {R"({"Tick": 5})", "missing field `tick`", 0},
        {"null", "invalid type: null, expected struct Clock", 0},
        {R"("5")", R"(invalid type: string "5", expected struct Clock)", 0},
        {R"({"tick": -1})", "invalid value: integer `-1`, expected u64", 0},
        {R"({"tick": 12.0})", "invalid type: floating point `12.0`, expected u64", 0},
        {R"({"tick": 1, "tick": 9})", "ok", 9},  // the tree keeps the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh record for each row, so that a value from an earlier row cannot pass for one
        // read now.
        Clock clock;
        EXPECT_EQ(outcome(read_clock(parsed(c.text), clock)), c.outcome);
        if (std::string(c.outcome) == "ok") {
            EXPECT_EQ(clock.tick, c.tick);
        }
    }
}

TEST(TreeRecord, LevelWithAFixedLengthArray) {
    // The object form accepts its keys in either order, while the list form relies on floor being
    // declared before len.
    for (const char* text : {R"({"floor": 6, "len": [7, 10]})", R"({"len": [7, 10], "floor": 6})", "[6, [7, 10]]"}) {
        SCOPED_TRACE(text);
        Level l;
        EXPECT_EQ(outcome(read_level(parsed(text), l)), "ok");
        // The extra parentheses are needed because the macro would otherwise split its arguments
        // at the commas inside the braces.
        EXPECT_EQ(l, (Level{6, {7, 10}}));
    }
    struct Case {
        const char* text;
        const char* outcome;
    };
    // When several faults are present the rows fix which one is told. "[6.5]" is both too short
    // and wrong in its first element, and the element is reported. In the same way a bad floor is
    // reported although len is missing as well.
    const Case cases[] = {
        {"{}", "missing field `floor`"},
        {R"({"floor": 6})", "missing field `len`"},
        {"[6]", "invalid length 1, expected struct Level with 2 elements"},
        {R"({"floor": 6, "len": [6]})", "invalid length 1, expected an array of length 2"},
        {R"({"floor": 6, "len": [6, 0, 0]})", "invalid length 3, expected fewer elements in array"},
        {R"({"floor": 6, "len": {}})", "invalid type: map, expected an array of length 2"},
        {R"({"floor": 6, "len": [1.5, 0]})", "invalid type: floating point `1.5`, expected i32"},
        // The first faulty element wins over the short length, and over a later field.
        {R"([6.5])", "invalid type: floating point `6.5`, expected i32"},
        {R"({"floor": "x"})", R"(invalid type: string "x", expected i32)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Level l;
        EXPECT_EQ(outcome(read_level(parsed(c.text), l)), c.outcome);
    }
}

TEST(TreeRecord, FaultsInKeyOrderThenMissingFields) {
    // Declared zeta first, but alpha sorts first: its fault is the one reported.
    Clock zeta, alpha;
    // Plain targets for the two scalar fields. The test looks at the refusals and does not check
    // what was stored.
    std::uint64_t dug = 0, recent = 0;
    const std::array fields = {
        Field{"zeta", "", [&](const Value& v) { return read_clock(v, zeta); }},
        Field{"alpha", "", [&](const Value& v) { return read_clock(v, alpha); }},
        field("dug", dug),
        field("recent", recent),
    };
    // Both records are faulty here, zeta by type and alpha by length. The tree holds its keys
    // sorted, so the members are visited alpha first, whatever their order in the text or in the
    // field array.
    EXPECT_EQ(outcome(read_record(parsed(R"({"zeta": null, "alpha": [], "dug": 0, "recent": 0})"), "R", fields)),
              "invalid length 0, expected struct Clock with 1 element");
    // A faulty value is reported before a missing field.
    EXPECT_EQ(outcome(read_record(parsed(R"({"dug": "x"})"), "R", fields)), R"(invalid type: string "x", expected u64)");
    // Missing fields are looked for in declaration order, not key order: zeta and alpha are both
    // absent, and zeta is named because it is declared first.
    EXPECT_EQ(outcome(read_record(parsed(R"({"dug": 1, "recent": 2})"), "R", fields)), "missing field `zeta`");
}

// The trailing true on the job field lets an object leave it out. A list has no names to show
// which element is absent, so there the field must still take its place, with null meaning no
// value: "[3]" is refused and "[3, null]" is accepted.
TEST(TreeRecord, OptionalFieldOnlyInObjectForm) {
    std::uint32_t id = 0;
    std::optional<float> job;
    const std::array fields = {
        field("id", id),
        Field{"job", "", [&](const Value& v) -> std::optional<Error> {
                  // Null returns before anything is stored, so job keeps whatever it held. After
                  // the last read of this test it still holds the 0.5 from the earlier one.
                  if (v.is_null()) return std::nullopt;
                  auto f = read_f32(v);
                  if (!f) return f.error();
                  job = f.value();
                  return std::nullopt;
              },
              true},
    };
    EXPECT_EQ(outcome(read_record(parsed(R"({"id": 3})"), "Building", fields)), "ok");
    EXPECT_EQ(id, 3u);
    EXPECT_EQ(outcome(read_record(parsed(R"({"id": 3, "job": 0.5})"), "Building", fields)), "ok");
    EXPECT_EQ(job, 0.5f);
    EXPECT_EQ(outcome(read_record(parsed("[3]"), "Building", fields)),
              "invalid length 1, expected struct Building with 2 elements");
    EXPECT_EQ(outcome(read_record(parsed("[3, null]"), "Building", fields)), "ok");
}

TEST(TreeRecord, SequencesTuplesAndMaps) {
    // Checks a pair of an unsigned index and a signed amount without storing either, since just
    // the refusals matter here. It doubles as the element reader passed to read_sequence.
    const auto ore_pair = [](const Value& v) {
        return read_tuple(v, 2, tuple_of_size(2), [](std::size_t i, const Value& e) -> std::optional<Error> {
            // The two positions have different ranges, which is why [1, -4] passes while [-1, 3]
            // is refused as a usize.
            if (i == 0) {
                auto r = read_usize(e);
                return r ? std::nullopt : std::optional<Error>(r.error());
            }
            auto r = read_i32(e);
            return r ? std::nullopt : std::optional<Error>(r.error());
        });
    };
    const auto ores = [&](const char* text) { return outcome(read_sequence(parsed(text), ore_pair)); };
    // A sequence may have any length, including none, and repeated elements are neither merged nor
    // refused.
    EXPECT_EQ(ores("[[0, 3], [0, 3], [1, -4]]"), "ok");
    EXPECT_EQ(ores("[]"), "ok");
    EXPECT_EQ(ores("5"), "invalid type: integer `5`, expected a sequence");
    // The refusal comes from the inner pair. Its text does not tell which element of the outer
    // list was at fault.
    EXPECT_EQ(ores("[[0]]"), "invalid length 1, expected a tuple of size 2");
    EXPECT_EQ(ores("[[0, 3, 4]]"), "invalid length 3, expected fewer elements in array");
    EXPECT_EQ(ores("[[-1, 3]]"), "invalid value: integer `-1`, expected usize");
    EXPECT_EQ(ores("[{}]"), "invalid type: map, expected a tuple of size 2");

    std::vector<std::string> keys;
    const auto each = [&](std::string_view key, const Value&) -> std::optional<Error> {
        // The key is copied into a string because the view points into the parsed tree, a
        // temporary that is gone once the statement below ends.
        keys.emplace_back(key);
        return std::nullopt;
    };
    EXPECT_EQ(outcome(read_map(parsed(R"({"7": 1, "-12": 2})"), each)), "ok");
    // Members arrive in byte order of their keys, neither in text order nor by number. "-12" comes
    // before "7" because the minus sign has a smaller byte value than the digits.
    EXPECT_EQ(keys, (std::vector<std::string>{"-12", "7"}));
    EXPECT_EQ(outcome(read_map(parsed("[]"), each)), "invalid type: sequence, expected a map");
}

// A variant is identified by its position in this array, so reordering the names would change the
// expected indexes: "Mining" is 2.
constexpr std::array<std::string_view, 4> PHASE_NAMES = {"Idle", "ToSite", "Mining", "ToStore"};
constexpr std::array<std::string_view, 2> PLACE_NAMES = {"Ground", "Gallery"};

// A variant is written either as a bare name or as an object whose one key is the name. An object
// with no key or with two is an invalid value, since its kind is right, while other kinds are an
// invalid type. Names are matched exactly, so a different case or a trailing space makes them
// unknown.
TEST(VariantNode, TakingTheNodeApart) {
    struct Case {
        const char* text;
        const char* outcome;  // the index found, or the refusal
    };
    const Case cases[] = {
        {R"("Idle")", "0"},
        {R"({"Mining": {}})", "2"},
        {"{}", "invalid value: map, expected map with a single key"},
        {R"({"Idle": null, "ToStore": null})", "invalid value: map, expected map with a single key"},
        {"5", "invalid type: integer `5`, expected string or map"},
        {"[]", "invalid type: sequence, expected string or map"},
        {"null", "invalid type: null, expected string or map"},
        {R"("idle")", "unknown variant `idle`, expected one of `Idle`, `ToSite`, `Mining`, `ToStore`"},
        {R"({"Idle ": null})", "unknown variant `Idle `, expected one of `Idle`, `ToSite`, `Mining`, `ToStore`"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The parsed tree is a temporary that ends with this statement, so the lines after it read
        // the index or the error text and leave the payload alone.
        const auto r = read_variant(parsed(c.text), PHASE_NAMES);
        EXPECT_EQ(r.ok() ? std::to_string(r.value().index) : r.error().text(), c.outcome);
    }
    EXPECT_EQ(read_variant(parsed(R"("Cave")"), PLACE_NAMES).error().text(),
              "unknown variant `Cave`, expected `Ground` or `Gallery`");
    EXPECT_EQ(read_variant_name("sawplanks", std::array<std::string_view, 1>{"SawPlanks"}).error().text(),
              "unknown variant `sawplanks`, expected `SawPlanks`");
}

TEST(VariantNode, PayloadByKind) {
    Value held;  // the node the payload points into
    // Parsing into held keeps the node alive after the lambda returns. Each call replaces the
    // previous node, so a payload has to be used before the next call. The unchecked value()
    // requires a text that names one of the phases.
    const auto variant = [&held](const char* text) {
        held = parsed(text);
        return read_variant(held, PHASE_NAMES).value();
    };
    // A variant without data may be written as the bare name or with a null payload. Any other
    // payload is refused, even 0.
    EXPECT_EQ(outcome(unit_payload(variant(R"("Idle")"))), "ok");
    EXPECT_EQ(outcome(unit_payload(variant(R"({"Idle": null})"))), "ok");
    EXPECT_EQ(outcome(unit_payload(variant(R"({"Idle": 0})"))), "invalid type: integer `0`, expected unit");

    // A bare name has no payload to hand out, so a variant that carries data must use the object
    // form.
    EXPECT_EQ(newtype_payload(variant(R"("ToSite")")).error().text(),
              "invalid type: unit variant, expected newtype variant");
    // The result holds a pointer to the payload node inside held, hence the two dereferences, one
    // for the node and one for its string.
    EXPECT_EQ(*newtype_payload(variant(R"({"ToSite": "Shaft"})")).value()->as_string(), "Shaft");

    EXPECT_EQ(struct_payload(variant(R"("Mining")")).error().text(), "invalid type: unit variant, expected struct variant");
    // The payload of a struct variant has no list form, unlike the records above, so three
    // elements for three fields are refused all the same.
    EXPECT_EQ(struct_payload(variant(R"({"Mining": [1, 2, 3]})")).error().text(),
              "invalid type: sequence, expected struct variant");

    // Named fields: object form only, extra members skipped, first missing in order.
    float progress = 0.0f;
    std::uint32_t site = 0, tile = 0;
    const std::array fields = {field("site", site), field("tile", tile), field("progress", progress)};
    // Two steps, as a caller would take them: struct_payload makes sure there is an object, then
    // read_fields fills the fields from it. The refusal of either step becomes the outcome.
    const auto mining = [&](const char* text) {
        const auto payload = struct_payload(variant(text));
        return payload ? outcome(read_fields(*payload.value(), fields)) : payload.error().text();
    };
    EXPECT_EQ(mining(R"({"Mining": {"site": 1, "tile": 2, "progress": 0.5, "extra": [1]}})"), "ok");
    EXPECT_EQ(progress, 0.5f);
    EXPECT_EQ(mining(R"({"Mining": {"progress": 0.5}})"), "missing field `site`");
    // Here tile is missing and progress is null. The faulty value is reported, because missing
    // fields are considered after the members that are present.
    EXPECT_EQ(mining(R"({"Mining": {"progress": null, "site": 1}})"), "invalid type: null, expected f32");
}

}  // namespace
