// The JSON reader and writer: whatever parses is written back (compact and pretty) as text
// that parses to the same tree and is written again byte for byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/json/reader.hpp"
#include "engine/json/writer.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

namespace json = engine::json;

void round_trip(const json::Value& tree, std::string (*write)(const json::Value&), const char* style) {
    const std::string first = write(tree);
    auto again = json::parse(first);
    fuzz::expect(again.ok(), std::string(style) + " text does not parse: " + (again.ok() ? "" : again.error().text()),
                 first);
    fuzz::expect(again.value() == tree, std::string(style) + " text parses to another tree", first);
    fuzz::expect(write(again.value()) == first, std::string(style) + " text is not written the same again", first);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto tree = json::parse(fuzz::text_of(data, size));
    if (!tree.ok()) return 0;
    round_trip(tree.value(), json::to_compact, "compact");
    round_trip(tree.value(), json::to_pretty, "pretty");
    return 0;
}
