/*
 * Turns save text into a Snapshot through stages that each need the one before: the parsed tree
 * yields the version, the version decides whether the tree is rewritten, and only a fully read
 * snapshot reaches check_snapshot.
 */
#include "sim/mine_sim/snapshot/decode.hpp"

#include <utility>

#include "engine/json/reader.hpp"
#include "sim/mine_sim/snapshot/from_tree.hpp"
#include "sim/mine_sim/snapshot/invariants.hpp"
#include "sim/mine_sim/snapshot/migrate_v1.hpp"

namespace mine_sim::snapshot {

namespace json = engine::json;

engine::Result<Snapshot, DecodeError> decode_snapshot(std::string_view text) {
    json::Result<json::Value> parsed = json::parse(text);
    if (!parsed) return DecodeError{parsed.error().text()};
    json::Value tree = std::move(parsed).value();

    // A root that is no object, a missing version and a version that is no unsigned integer all
    // end with the NO_VERSION text.
    const json::Object* root = tree.as_object();
    const json::Value* version_node = root ? root->find("version") : nullptr;
    const std::uint64_t* version = version_node ? version_node->as_unsigned() : nullptr;
    if (!version) return DecodeError{std::string(NO_VERSION)};
    if (*version == 1) {
        // `version` points into the tree, whose version node the migration replaces, so it must
        // not be read after this call.
        if (!migrate_v1(tree)) return DecodeError{std::string(BROKEN_V1)};
    } else if (*version != CURRENT_VERSION) {
        return DecodeError{std::string(UNKNOWN_VERSION) + std::to_string(*version)};
    }

    json::Result<Snapshot> read = snapshot_from_value(std::move(tree));
    if (!read) return DecodeError{read.error().text()};
    if (auto broken = check_snapshot(read.value())) return DecodeError{std::move(*broken)};
    return std::move(read).value();
}

}  // namespace mine_sim::snapshot
