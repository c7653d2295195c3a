#pragma once
// The only operating-system specific file calls of the game: opening a file by its
// native (wide on Windows) path, and asking the system to put written bytes on disk.
#include <cstdio>
#include <filesystem>

namespace korvalde::save {

// Binary mode; nullptr with errno set on failure.
std::FILE* open_file(const std::filesystem::path& path, bool for_writing);

// Flushes the stream and the system's cache of the file to disk; false with errno set.
bool flush_to_disk(std::FILE* file);

}  // namespace korvalde::save
