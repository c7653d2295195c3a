/*
 * Reads and replaces whole files. write_atomic prepares the new content in a side file through
 * write_durably and then renames it over the target, so an interrupted write damages the side file
 * and not the target. Failures come back as text, taken from errno for stream calls and from the
 * error_code for filesystem calls.
 */
#include "game/korvalde/save/files.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "game/korvalde/save/os_files.hpp"

namespace korvalde::save {

namespace fs = std::filesystem;

fs::path data_dir() {
    const char* appdata = std::getenv("APPDATA");
    return (appdata != nullptr ? fs::path(appdata) : fs::path(".")) / "Korvalde";
}

fs::path with_extension(const fs::path& path, std::string_view extension) {
    fs::path out = path;
    out.replace_extension(fs::path(std::string(extension)));
    return out;
}

fs::path temporary_path(const fs::path& target) {
    fs::path tmp = with_extension(target, "tmp");
    // A target named "world.tmp" would be its own side file and be truncated by the first write,
    // so it gets "world.tmp.tmp".
    if (tmp == target) tmp += ".tmp";
    return tmp;
}

namespace {

FileError errno_error(int code) { return FileError{std::error_code(code, std::generic_category()).message()}; }

// Writes every byte and asks the system to put them on disk before returning. A file it
// created but could not complete is removed again.
std::optional<FileError> write_durably(const fs::path& path, std::string_view bytes) {
    std::FILE* f = open_file(path, true);
    if (f == nullptr) return errno_error(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && flush_to_disk(f);
    // Kept now because fclose may overwrite errno; the later value is used only when the close
    // itself is what failed.
    int code = errno;
    const bool closed = std::fclose(f) == 0;
    if (written && closed) return std::nullopt;
    if (written) code = errno;
    std::error_code ignored;
    fs::remove(path, ignored);
    return errno_error(code);
}

}  // namespace

std::optional<FileError> write_atomic(const fs::path& target, std::string_view bytes) {
    std::error_code ec;
    const fs::path parent = target.parent_path();
    // A bare file name has no parent part, so there is no folder to create.
    if (!parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) return FileError{ec.message()};
    }
    const fs::path tmp = temporary_path(target);
    if (auto e = write_durably(tmp, bytes)) return e;
    // The side file lies in the target's own folder, so the rename does not have to cross file
    // systems.
    fs::rename(tmp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(tmp, ignored);
        return FileError{ec.message()};
    }
    // The rename itself is only durable once the folder's entry is on disk.
    if (!flush_folder_to_disk(parent.empty() ? fs::path(".") : parent)) return errno_error(errno);
    return std::nullopt;
}

engine::Result<std::string, FileError> read_file(const fs::path& path) {
    std::FILE* f = open_file(path, false);
    if (f == nullptr) return errno_error(errno);
    std::string bytes;
    char buffer[65536];
    while (true) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, f);
        bytes.append(buffer, n);
        // A short read means the end or an error, which ferror tells apart below. A file of
        // exactly 65536 bytes takes a second read that returns 0.
        if (n < sizeof buffer) break;
    }
    const bool failed = std::ferror(f) != 0;
    const int code = errno;
    std::fclose(f);
    if (failed) return errno_error(code);
    return bytes;
}

}  // namespace korvalde::save
