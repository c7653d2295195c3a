#pragma once
// A save file's text to a snapshot: parse, check the version, migrate a version-1 tree,
// read the records, check the world they describe. The first failure's text is returned.
#include <string>
#include <string_view>

#include "engine/core/result.hpp"
#include "sim/mine_sim/snapshot/snapshot.hpp"

namespace mine_sim::snapshot {

inline constexpr std::string_view NO_VERSION = "chýba verzia uloženia";
inline constexpr std::string_view BROKEN_V1 = "poškodené uloženie verzie 1";
inline constexpr std::string_view UNKNOWN_VERSION = "neznáma verzia uloženia ";

struct DecodeError {
    std::string text;
    bool operator==(const DecodeError&) const = default;
};

engine::Result<Snapshot, DecodeError> decode_snapshot(std::string_view text);

}  // namespace mine_sim::snapshot
