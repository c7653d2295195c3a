#include "game/korvalde/save/files.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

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
    if (tmp == target) tmp += ".tmp";
    return tmp;
}

namespace {

FileError errno_error(int code) { return FileError{std::error_code(code, std::generic_category()).message()}; }

// Writes every byte and asks the system to put them on disk before returning.
std::optional<FileError> write_durably(const fs::path& path, std::string_view bytes) {
#ifdef _WIN32
    std::FILE* f = _wfopen(path.c_str(), L"wb");
    if (f == nullptr) return errno_error(errno);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0 &&
                         _commit(_fileno(f)) == 0;
    const int code = errno;
    if (std::fclose(f) != 0 && written) return errno_error(errno);
    if (!written) return errno_error(code);
    return std::nullopt;
#else
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno_error(errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ::ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int code = errno;
            ::close(fd);
            return errno_error(code);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        return errno_error(code);
    }
    if (::close(fd) != 0) return errno_error(errno);
    return std::nullopt;
#endif
}

}  // namespace

std::optional<FileError> write_atomic(const fs::path& target, std::string_view bytes) {
    std::error_code ec;
    if (const fs::path parent = target.parent_path(); !parent.empty()) {
        fs::create_directories(parent, ec);
        if (ec) return FileError{ec.message()};
    }
    const fs::path tmp = temporary_path(target);
    if (auto e = write_durably(tmp, bytes)) return e;
    fs::rename(tmp, target, ec);
    if (ec) return FileError{ec.message()};
    return std::nullopt;
}

std::variant<std::string, FileError> read_file(const fs::path& path) {
#ifdef _WIN32
    std::FILE* f = _wfopen(path.c_str(), L"rb");
#else
    std::FILE* f = std::fopen(path.c_str(), "rb");
#endif
    if (f == nullptr) return errno_error(errno);
    std::string bytes;
    char buffer[65536];
    while (true) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, f);
        bytes.append(buffer, n);
        if (n < sizeof buffer) break;
    }
    const bool failed = std::ferror(f) != 0;
    const int code = errno;
    std::fclose(f);
    if (failed) return errno_error(code);
    return bytes;
}

}  // namespace korvalde::save
