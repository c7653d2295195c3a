/*
 * Decides which world a run starts with and where it will save. A seed wins without any file being
 * read; otherwise read_save sorts the path into a snapshot, an unreadable file or nothing, and the
 * last two lead to a new world. The path in Loaded doubles as the permission to save, so it is
 * cleared when an unreadable file could not be put aside. load_world then applies the snapshot and
 * hands path and notice to SaveState.
 */
#include "game/korvalde/save/load_world.hpp"

#include <system_error>
#include <utility>
#include <variant>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "game/korvalde/save/files.hpp"
#include "game/korvalde/save/load_request.hpp"
#include "game/korvalde/save/notices.hpp"
#include "game/korvalde/save/save_state.hpp"
#include "game/korvalde/save/time_seed.hpp"
#include "sim/mine_sim/snapshot/decode.hpp"

namespace korvalde::save {

namespace fs = std::filesystem;
using mine_sim::snapshot::Snapshot;

namespace {

// Why the file does not load, or nothing when it does not exist.
struct Unreadable {
    std::string text;
    bool movable = true;  // false: leave the thing at that path alone
};

std::variant<Snapshot, Unreadable, std::monostate> read_save(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before ec, which may also be set for a missing file; the other order would report a
    // first start as a failed load.
    if (status.type() == fs::file_type::not_found) return std::monostate{};
    if (ec) return Unreadable{ec.message()};
    // A rename would also move a folder with everything in it, so anything but a regular file is
    // marked as not movable.
    if (status.type() != fs::file_type::regular) return Unreadable{"not a regular file", false};
    const auto bytes = read_file(path);
    if (!bytes) return Unreadable{bytes.error().text};
    auto decoded = mine_sim::snapshot::decode_snapshot(bytes.value());
    if (!decoded) return Unreadable{std::move(decoded).take_error().text};
    return std::move(decoded).value();
}

// Moves the file aside, or copies it when it cannot be moved; the failure's text otherwise.
std::optional<std::string> keep_aside(const fs::path& path, const fs::path& moved) {
    // After a successful copy the original is still at its path, but the caller may let the next
    // save replace it. When both attempts fail, the rename's error is the one reported.
    std::error_code ec;
    fs::rename(path, moved, ec);
    if (!ec) return std::nullopt;
    std::error_code copy_ec;
    fs::copy_file(path, moved, fs::copy_options::overwrite_existing, copy_ec);
    if (!copy_ec) return std::nullopt;
    return ec.message();
}

}  // namespace

Loaded load_save(const std::optional<std::uint64_t>& seed, const std::optional<std::string>& save,
                 const mine_sim::config::SimConfig& config, engine::Log& log) {
    if (seed) {
        Loaded out{mine_sim::snapshot::new_snapshot(*seed, config), std::nullopt, std::nullopt};
        // A seed without a save path leaves the path empty, so such a run does not touch the
        // default "world.json".
        if (save) out.path = fs::path(*save);
        return out;
    }
    const fs::path path = save ? fs::path(*save) : data_dir() / "world.json";
    auto read = read_save(path);
    if (auto* snapshot = std::get_if<Snapshot>(&read)) return Loaded{std::move(*snapshot), path, std::nullopt};
    // Reached for a missing file as well as an unreadable one. The path is kept at first, and the
    // branches below take it back where saving would destroy the old file.
    Loaded out{mine_sim::snapshot::new_snapshot(time_seed(), config), path, std::nullopt};
    const auto* unreadable = std::get_if<Unreadable>(&read);
    if (unreadable == nullptr) return out;

    const std::string& e = unreadable->text;
    std::string notice = std::string(LOAD_FAILED) + e;
    if (!unreadable->movable) {
        log.warn(LOG_TARGET, "save not loaded: " + e + "; left in place at " + path.string() +
                                 ", this run does not save");
        out.path.reset();
        out.notice = notice + std::string(NOT_SAVING);
        return out;
    }
    // "world.json" becomes "world.broken.json"; a file already there from an earlier failure is
    // replaced.
    const fs::path moved = with_extension(path, "broken.json");
    if (auto failed = keep_aside(path, moved)) {
        log.warn(LOG_TARGET, "save not loaded: " + e + "; could not be kept as " + moved.string() + " (" + *failed +
                                 "), this run does not save");
        out.path.reset();
        out.notice = notice + std::string(NOT_SAVING);
        return out;
    }
    log.warn(LOG_TARGET, "save not loaded: " + e + "; kept as " + moved.string());
    out.notice = std::move(notice);
    return out;
}

void load_world(engine::World& world) {
    const LoadRequest request = world.resource<LoadRequest>();
    const mine_sim::config::SimConfig config = world.resource<mine_sim::config::SimConfig>();
    Loaded loaded = load_save(request.seed, request.save, config, world.resource_mut<engine::Log>());
    mine_sim::snapshot::apply_snapshot(std::move(loaded.snapshot), world);
    // Starting at 0 makes the first autosave due once the real clock passes AUTOSAVE_SECONDS.
    world.insert_resource(SaveState{std::move(loaded.path), std::move(loaded.notice), 0.0f});
}

}  // namespace korvalde::save
