/*
 * Picks the Windows or POSIX form of each call at compile time. Callers read errno after a
 * failure, so it has to survive until the return.
 */
#include "game/korvalde/save/os_files.hpp"

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace korvalde::save {

std::FILE* open_file(const std::filesystem::path& path, bool for_writing) {
#ifdef _WIN32
    return _wfopen(path.c_str(), for_writing ? L"wb" : L"rb");
#else
    return std::fopen(path.c_str(), for_writing ? "wb" : "rb");
#endif
}

bool flush_to_disk(std::FILE* file) {
    // Syncing the descriptor alone would miss bytes still held in the stream's own buffer, so that
    // is emptied first.
    if (std::fflush(file) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return ::fsync(::fileno(file)) == 0;
#endif
}

bool flush_folder_to_disk(const std::filesystem::path& folder) {
#ifdef _WIN32
    (void)folder;
    return true;
#else
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;  // not readable: the entry cannot be flushed from here
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    const int code = errno;
    ::close(fd);
    // Closing may change errno, so the value left by fsync is put back.
    errno = code;
    return synced;
#endif
}

}  // namespace korvalde::save
