/*
 * Turns the argument list into a LaunchOptions value. Flags are matched by name in the parser
 * itself, and options with a value go through a table whose setters call the strict number
 * parsers. A malformed number does not stop the parse: the setter leaves the option absent or at
 * its default. Once the arguments are used up, a last pass drops numbers that were well formed but
 * cannot be used, so later code sees either a usable value or none for the options that pass
 * covers.
 */
#include "game/korvalde/cli/launch_options.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <type_traits>

#include "sim/mine_sim/num.hpp"

namespace korvalde {
namespace {

// Plain ASCII range test: unlike std::isdigit it does not depend on the locale and accepts
// negative char values.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Folds ASCII letters only, which is enough for the inf and nan words it is compared with.
bool equals_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// One or more digits after an optional single '+'; must fit the type.
template <class T>
std::optional<T> parse_unsigned(std::string_view text) {
    // std::from_chars does not accept a leading plus, so it is taken off here. A second one, as in
    // "++5", then fails the digit test.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    for (const char c : text)
        if (!is_digit(c)) return std::nullopt;
    T value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits that do not fit the type end here: 4294967296 is absent as a 32-bit value rather than
    // wrapping to 0.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Sign, digits with an optional point (at least one digit), optional exponent; or
// inf / infinity / nan in any case.
bool float_syntax(std::string_view text) {
    // Takes one sign at most, so "--5" leaves "-5", which has no leading digit and is refused.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    if (equals_ignoring_case(text, "inf") || equals_ignoring_case(text, "infinity") ||
        equals_ignoring_case(text, "nan"))
        return true;
    std::size_t i = 0;
    // Counts digits on both sides of the point together, so "5." and ".5" pass while "." does not.
    std::size_t digits = 0;
    while (i < text.size() && is_digit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && is_digit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        // The exponent has its own sign and needs a digit of its own: "1e-3" passes, "1e" and
        // "1e-" do not.
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exp_digits = 0;
        while (i < text.size() && is_digit(text[i])) ++i, ++exp_digits;
        if (exp_digits == 0) return false;
    }
    // Anything left over, such as the "s" in "10s", makes the whole text invalid.
    return i == text.size();
}

template <class T>
std::optional<T> parse_float(std::string_view text) {
    // The syntax check runs first because std::from_chars stops quietly at the first character it
    // cannot use and also takes forms such as "nan(1)". It refuses empty text too, which makes the
    // front() below valid.
    if (!float_syntax(text)) return std::nullopt;
    bool negative = false;
    // The sign is kept apart because std::from_chars accepts a minus but not a plus. What remains
    // is the magnitude, and the sign goes back on at the end, so "-0" stays a negative zero.
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    T value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // On this error std::from_chars leaves value untouched at 0, so without the second conversion
    // "1e60" as a float would read as 0 instead of infinity.
    if (ec == std::errc::result_out_of_range) {
        // strto* gives infinity when too large and the nearest tiny value when too small.
        const std::string copy(text);
        // The C functions need a terminated string, which a string_view does not promise; hence
        // the copy. The type is matched so that a float is rounded once, not first to double.
        if constexpr (std::is_same_v<T, float>) value = std::strtof(copy.c_str(), nullptr);
        else value = std::strtod(copy.c_str(), nullptr);
    } else if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// Values that would divide by zero, open an empty window, or never finish are treated
// as not given.
void drop_unusable_values(LaunchOptions& o) {
    // Runs after the arguments are read, so it judges the final value of a repeated option. The
    // warp is left alone here because warp_ticks does its own range check.
    if (o.zoom && *o.zoom == 0) o.zoom.reset();
    if (o.size && (o.size->first == 0 || o.size->second == 0)) o.size.reset();
    if (o.at && !(std::isfinite(o.at->first) && std::isfinite(o.at->second))) o.at.reset();
    // Refuses NaN, infinity and negative delays. A NaN or infinite delay would make the "elapsed >
    // delay" tests of the timers false for ever.
    const auto usable_delay = [](float v) { return std::isfinite(v) && v >= 0.0f; };
    if (o.bench && !usable_delay(*o.bench)) o.bench.reset();
    // -0 passes as zero, but the frame rate divides by it and would read "-inf".
    if (o.bench) *o.bench = *o.bench + 0.0f;
    if (o.quit && !usable_delay(*o.quit)) o.quit.reset();
    // The wait is not optional, so an unusable value falls back to the same 2 seconds as its
    // default.
    if (!usable_delay(o.wait)) o.wait = 2.0f;
}

// Pairs an option's exact name with a function that stores its value. The setters are lambdas
// without captures, so they convert to plain function pointers and the table can be constexpr.
struct ValueOption {
    std::string_view name;
    void (*set)(LaunchOptions&, std::string_view value);
};

// Each setter overwrites what an earlier use stored, even with nothing: "--seed 5 --seed x" ends
// with no seed. Names must match whole, so "--seed=5" is not found here.
constexpr ValueOption VALUE_OPTIONS[] = {
    {"--seed", [](LaunchOptions& o, std::string_view v) { o.seed = parse_unsigned<std::uint64_t>(v); }},
    {"--hour", [](LaunchOptions& o, std::string_view v) { o.hour = parse_float<double>(v); }},
    {"--save", [](LaunchOptions& o, std::string_view v) { o.save = std::string(v); }},
    {"--panel", [](LaunchOptions& o, std::string_view v) { o.panel = std::string(v); }},
    {"--place", [](LaunchOptions& o, std::string_view v) { o.place = std::string(v); }},
    {"--shot", [](LaunchOptions& o, std::string_view v) { o.shot = std::string(v); }},
    {"--zoom", [](LaunchOptions& o, std::string_view v) { o.zoom = parse_unsigned<std::uint32_t>(v); }},
    {"--follow", [](LaunchOptions& o, std::string_view v) { o.follow = parse_unsigned<std::uint32_t>(v); }},
    {"--bench", [](LaunchOptions& o, std::string_view v) { o.bench = parse_float<float>(v); }},
    {"--quit", [](LaunchOptions& o, std::string_view v) { o.quit = parse_float<float>(v); }},
    {"--warp", [](LaunchOptions& o, std::string_view v) { o.warp = parse_float<double>(v).value_or(0.0); }},
    {"--at", [](LaunchOptions& o, std::string_view v) { o.at = split_pair(v, ','); }},
    {"--size",
     [](LaunchOptions& o, std::string_view v) {
         // The halves are read as floats and then converted to unsigned: "1280x720" gives 1280 and
         // 720. A zero in either half is removed later by drop_unusable_values.
         const auto pair = split_pair(v, 'x');
         if (pair) o.size = std::pair{mine_sim::num::sat_u32(pair->first), mine_sim::num::sat_u32(pair->second)};
         else o.size.reset();
     }},
    {"--wait", [](LaunchOptions& o, std::string_view v) { o.wait = parse_float<float>(v).value_or(2.0f); }},
};

}  // namespace

// Splits at the first separator only, so "3,4,5" fails because "4,5" is not a number. An empty
// half fails as well.
std::optional<std::pair<float, float>> split_pair(std::string_view text, char separator) {
    const auto at = text.find(separator);
    if (at == std::string_view::npos) return std::nullopt;
    const auto first = parse_float<float>(text.substr(0, at));
    const auto second = parse_float<float>(text.substr(at + 1));
    if (!first || !second) return std::nullopt;
    return std::pair{*first, *second};
}

// Walks the arguments once, with i also stepping over the values that options consume. Strings are
// copied into the result, so it does not depend on the argument storage afterwards.
LaunchOptions parse_launch_options(const std::vector<std::string_view>& args) {
    LaunchOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view name = args[i];
        // Stays null unless the name is one of the flags, which take no value and leave the next
        // argument to be read as a name.
        bool* flag = nullptr;
        if (name == "--debug") flag = &o.debug;
        else if (name == "--settings") flag = &o.settings;
        else if (name == "--play") flag = &o.play;
        else if (name == "--follow-drill") flag = &o.follow_drill;
        else if (name == "--selftest") flag = &o.selftest;
        else if (name == "--minimize") flag = &o.minimize;
        if (flag) {
            *flag = true;
            continue;
        }
        const auto option = std::find_if(std::begin(VALUE_OPTIONS), std::end(VALUE_OPTIONS),
                                         [&](const ValueOption& v) { return v.name == name; });
        if (option == std::end(VALUE_OPTIONS)) {
            // Skips this one argument and goes on. If a value followed it, that value is looked up
            // as a name next.
            o.unrecognised = true;
            continue;
        }
        // A value option takes the next argument whatever it is, or the empty text.
        option->set(o, i + 1 < args.size() ? args[++i] : std::string_view{});
    }
    drop_unusable_values(o);
    return o;
}

LaunchOptions parse_launch_options(int argc, const char* const* argv) {
    std::vector<std::string_view> args;
    // Starts at 1 to pass over the program's path; an argc of 0 gives an empty list.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return parse_launch_options(args);
}

std::string_view usage_text() {
    return "Korvalde\n"
           "  --seed N         start a new world with this seed (not saved unless --save FILE is given)\n"
           "  --save FILE      use this save file\n"
           "  --warp SECONDS   simulate this long before the first frame\n"
           "  --hour H         set the time of day, 0-24\n"
           "  --at X,Y         look at this tile        --zoom Z   physical pixels per art pixel\n"
           "  --follow ID      follow this miner (0, 1, 2)\n"
           "  --size WxH       window size              --debug    start with the debug overlay\n"
           "  --play           let the scripted player build the factory, also during --warp\n"
           "  --follow-drill   look at the first drill\n"
           "  --panel NAME     open build, production, research, logistics or the building with this id\n"
           "  --place NAME     hold a building (Sawmill, Lab, ...) over the middle of the screen\n"
           "  --settings       start with the settings panel open\n"
           "  --shot FILE      save a screenshot after --wait SECONDS (default 2) and quit\n"
           "  --bench SECONDS  measure uncapped frame times, print them and quit\n"
           "  --minimize       minimise the window after 2 seconds\n"
           "  --quit SECONDS   save and quit after this long\n"
           "  --selftest       drive the camera and buttons with synthetic input and quit";
}

}  // namespace korvalde
