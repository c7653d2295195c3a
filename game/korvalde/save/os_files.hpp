#pragma once
// The only operating-system specific file calls of the game: opening a file by its
// native (wide on Windows) path, and asking the system to put written bytes and renamed
// entries on disk.
#include <cstdio>
#include <filesystem>

namespace korvalde::save {

// Binary mode; nullptr with errno set on failure.
[[nodiscard]] std::FILE* open_file(const std::filesystem::path& path, bool for_writing);

// Flushes the stream and the system's cache of the file to disk; false with errno set.
[[nodiscard]] bool flush_to_disk(std::FILE* file);

// Puts the folder's entries (a file just renamed into it) on disk; false with errno set.
// Where the system cannot flush a folder (Windows, or a file system that refuses) there is
// nothing more to do, and that is no failure.
[[nodiscard]] bool flush_folder_to_disk(const std::filesystem::path& folder);

}  // namespace korvalde::save
