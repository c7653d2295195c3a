#pragma once
// The data folder, side-file names and whole-file reads and writes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/result.hpp"

namespace korvalde::save {

// APPDATA joined with "Korvalde", else "./Korvalde". Read from the environment on each call.
[[nodiscard]] std::filesystem::path data_dir();

// The path with its extension replaced: "world.json" -> "world.tmp"; a name without an
// extension (or whose only dot is its first character) gets ".<ext>" appended.
[[nodiscard]] std::filesystem::path with_extension(const std::filesystem::path& path, std::string_view extension);

// Where write_atomic writes first: the "tmp" side name, or the whole name plus ".tmp" when
// that side name would be the target itself.
[[nodiscard]] std::filesystem::path temporary_path(const std::filesystem::path& target);

// A file system failure, as the platform words it.
struct FileError {
    std::string text;
    bool operator==(const FileError&) const = default;
};

// Creates the missing parent folders, writes the bytes to the temporary path, flushes them
// to disk and renames the temporary file over the target. The target is either untouched
// or holds the complete new content.
[[nodiscard]] std::optional<FileError> write_atomic(const std::filesystem::path& target, std::string_view bytes);

engine::Result<std::string, FileError> read_file(const std::filesystem::path& path);

}  // namespace korvalde::save
