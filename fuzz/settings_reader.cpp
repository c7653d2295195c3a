// The settings reader: whatever it makes of a file, the settings written from it read back
// the same and are written the same again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.hpp"
#include "game/korvalde/save/settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using korvalde::save::parse_settings;
    using korvalde::save::settings_text;
    const korvalde::save::Settings read = parse_settings(fuzz::text_of(data, size));
    const std::string written = settings_text(read);
    fuzz::expect(parse_settings(written) == read, "written settings read back otherwise", written);
    fuzz::expect(settings_text(parse_settings(written)) == written, "settings are not written the same again",
                 written);
    return 0;
}
