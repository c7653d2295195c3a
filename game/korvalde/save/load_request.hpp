#pragma once
// What the start of a run asks of persistence, filled in by the shell from its command line.
#include <cstdint>
#include <optional>
#include <string>

namespace korvalde::save {

// `seed`: start a new world from it instead of loading. `save`: the file to load and save
// instead of the one in the data folder.
struct LoadRequest {
    std::optional<std::uint64_t> seed;
    std::optional<std::string> save;
    bool operator==(const LoadRequest&) const = default;
};

}  // namespace korvalde::save
