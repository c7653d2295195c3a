/*
 * Decides whether a painted canvas still matches its committed hash, and leaves pictures behind
 * for a person to compare. matches_golden hashes the canvas and looks its name up in the manifest,
 * which it reads afresh on each call. A match saves a reference picture if none exists yet, and a
 * later mismatch reads that reference back to draw the difference. One mutex is held throughout
 * the check, so the helpers do no locking of their own.
 */
#include "game/tests/art/golden.hpp"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "game/korvalde/art/canvas_png.hpp"

namespace korvalde::art::testing {
namespace {

namespace fs = std::filesystem;

// The pictures are for a person to look at; one that cannot be written is reported, not fatal.
void keep_png(const fs::path& path, const Canvas& canvas, int scale = 1) {
    if (const auto error = write_png(path, canvas, scale)) std::fprintf(stderr, "golden: %s\n", error->c_str());
}

const fs::path& manifest_path() {
    static const fs::path path = fs::path(KORVALDE_SOURCE_DIR) / "game" / "tests" / "art" / "golden_manifest.txt";
    return path;
}

// Next to the test executable, so the source tree stays clean.
fs::path output_root() {
    // The first argument may be a relative path, so it is made absolute against the current
    // directory; with no arguments or a failed conversion that directory itself is used.
    const std::vector<std::string> args = ::testing::internal::GetArgvs();
    std::error_code error;
    if (!args.empty()) {
        const fs::path exe = fs::absolute(args.front(), error);
        if (!error && exe.has_parent_path()) return exe.lexically_normal().parent_path();
    }
    return fs::current_path(error);
}

// A manifest that cannot be opened gives an empty map, and a line without two fields is skipped.
// Fields split on whitespace, so a name must not contain any; of two lines with the same name the
// later one wins.
std::map<std::string, std::uint64_t> read_manifest() {
    std::map<std::string, std::uint64_t> entries;
    std::ifstream in(manifest_path());
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, hash;
        if (!(fields >> name >> hash)) continue;
        entries[name] = std::strtoull(hash.c_str(), nullptr, 16);
    }
    return entries;
}

std::string hex64(std::uint64_t v) {
    // Room for sixteen digits and the terminating zero; 255 becomes 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

void write_manifest(const std::map<std::string, std::uint64_t>& entries) {
    const fs::path tmp = manifest_path().string() + ".tmp";
    {
        // The inner block closes the stream before the rename, so buffered text is written out
        // before the temporary takes the manifest's place.
        std::ofstream out(tmp, std::ios::trunc);
        for (const auto& [name, hash] : entries) out << name << ' ' << hex64(hash) << '\n';
    }
    fs::rename(tmp, manifest_path());
}

Canvas read_png(const fs::path& path) {
    int w = 0, h = 0, comp = 0;
    // The 4 asks for four channels per pixel whatever the file holds, to match the four bytes per
    // word copied below; a file that cannot be read yields a default canvas.
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &comp, 4);
    if (data == nullptr) return Canvas();
    Canvas canvas(w, h);
    std::memcpy(canvas.pixels.data(), data, canvas.pixels.size() * 4);
    stbi_image_free(data);
    return canvas;
}

// Changed pixels in red, unchanged ones as a faint grey of the expected picture.
Canvas difference(const Canvas& expected, const Canvas& actual) {
    const std::int32_t w = std::max(expected.width, actual.width);
    const std::int32_t h = std::max(expected.height, actual.height);
    Canvas diff(w, h);
    for (std::int32_t y = 0; y < h; ++y) {
        for (std::int32_t x = 0; x < w; ++x) {
            const std::uint32_t a = get_pixel(expected, x, y);
            const std::uint32_t b = get_pixel(actual, x, y);
            if (a != b) {
                put_pixel(diff, x, y, 0x0000ffu);
            } else if (is_visible(a)) {
                // Dividing the channel sum by 12 gives a quarter of the average, and adding 32
                // keeps painted black visible: white becomes 63 + 32 = 95, black 32.
                const std::uint32_t grey = (((a & 0xffu) + ((a >> 8) & 0xffu) + ((a >> 16) & 0xffu)) / 12u) + 32u;
                put_pixel(diff, x, y, grey | (grey << 8) | (grey << 16));
            }
        }
    }
    return diff;
}

std::mutex& manifest_mutex() {
    static std::mutex m;
    return m;
}

}  // namespace

std::uint64_t canvas_hash(const Canvas& canvas) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    const auto feed = [&h](std::uint32_t word) {
        for (int b = 0; b < 4; ++b) {
            // Bytes are taken by shifting, so the hash does not depend on the machine's byte
            // order.
            h ^= (word >> (8 * b)) & 0xffu;
            h *= 0x100000001b3ull;
        }
    };
    // Feeding the size first makes a 2 by 8 and an 8 by 2 canvas with the same pixel words
    // different input.
    feed(static_cast<std::uint32_t>(canvas.width));
    feed(static_cast<std::uint32_t>(canvas.height));
    for (const std::uint32_t word : canvas.pixels) feed(word);
    return h;
}

::testing::AssertionResult matches_golden(const std::string& name, const Canvas& canvas) {
    const std::lock_guard lock(manifest_mutex());
    if (const char* gallery = std::getenv("KORVALDE_ART_GALLERY"); gallery != nullptr && *gallery != '\0') {
        keep_png(fs::path(gallery) / (name + ".png"), canvas, 4);
    }
    const std::uint64_t actual = canvas_hash(canvas);
    std::map<std::string, std::uint64_t> entries = read_manifest();
    const auto found = entries.find(name);
    const fs::path reference_dir = output_root() / "art_reference";
    if (found != entries.end() && found->second == actual) {
        const fs::path reference = reference_dir / (name + "." + hex64(actual) + ".png");
        // The file name carries the hash, so an existing file already stands for this picture and
        // is left alone.
        if (!fs::exists(reference)) keep_png(reference, canvas);
        return ::testing::AssertionSuccess();
    }
    const char* update = std::getenv("KORVALDE_UPDATE_GOLDEN");
    if (update != nullptr && std::strcmp(update, "1") == 0) {
        entries[name] = actual;
        write_manifest(entries);
        keep_png(reference_dir / (name + "." + hex64(actual) + ".png"), canvas);
        return ::testing::AssertionSuccess();
    }
    const fs::path failures = output_root() / "art_failures";
    keep_png(failures / (name + ".png"), canvas);
    Canvas expected;
    // The manifest's hash names the expected picture; where no run has saved it, the difference is
    // drawn against a default canvas.
    if (found != entries.end()) expected = read_png(reference_dir / (name + "." + hex64(found->second) + ".png"));
    keep_png(failures / (name + ".diff.png"), difference(expected, canvas));
    return ::testing::AssertionFailure()
           << "picture '" << name << "' hashes to " << hex64(actual)
           << (found == entries.end() ? std::string(", no manifest entry")
                                      : ", manifest has " + hex64(found->second))
           << "; wrote " << (failures / (name + ".png")).string() << " and .diff.png"
           << " (KORVALDE_UPDATE_GOLDEN=1 accepts it)";
}

}  // namespace korvalde::art::testing
