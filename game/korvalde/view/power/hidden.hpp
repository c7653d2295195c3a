#pragma once
// Whether the window cannot be seen: minimised, hidden or of zero size. SDL does not
// report a window covered by others, so that one counts as seen.
namespace korvalde::view::power {

struct Hidden {
    bool value = false;
    bool operator==(const Hidden&) const = default;
};

}  // namespace korvalde::view::power
