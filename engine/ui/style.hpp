#pragma once
// The layout settings of a UI node: the flexbox subset the interface uses. Lengths in px
// are logical pixels; the global UI scale multiplies them.
#include <cstdint>

namespace engine::ui {

struct Val {
    enum class Kind : std::uint8_t { Auto, Px, Percent };
    Kind kind = Kind::Auto;
    float value = 0;

    static constexpr Val automatic() { return {}; }
    static constexpr Val px(float v) { return {Kind::Px, v}; }
    static constexpr Val percent(float v) { return {Kind::Percent, v}; }
    [[nodiscard]] bool is_auto() const { return kind == Kind::Auto; }
    bool operator==(const Val&) const = default;
};

inline constexpr Val px(float v) { return Val::px(v); }
inline constexpr Val percent(float v) { return Val::percent(v); }

// Per-side pixel lengths (padding, margin, border).
struct Sides {
    float left = 0, right = 0, top = 0, bottom = 0;

    static constexpr Sides all(float v) { return {v, v, v, v}; }
    static constexpr Sides axes(float horizontal, float vertical) { return {horizontal, horizontal, vertical, vertical}; }
    bool operator==(const Sides&) const = default;
};

enum class Display : std::uint8_t { Flex, None };
enum class PositionType : std::uint8_t { Relative, Absolute };
enum class FlexDirection : std::uint8_t { Row, Column };
enum class FlexWrap : std::uint8_t { NoWrap, Wrap };
enum class JustifyContent : std::uint8_t { FlexStart, Center, SpaceBetween, FlexEnd };
enum class AlignItems : std::uint8_t { Stretch, Center, FlexStart, FlexEnd };
// Clip keeps the content inside the node's padding box; Scroll also moves it by the
// node's ScrollPosition.
enum class Overflow : std::uint8_t { Visible, Clip, Scroll };

struct Corners {
    float top_left = 0, top_right = 0, bottom_right = 0, bottom_left = 0;

    static constexpr Corners all(float v) { return {v, v, v, v}; }
    bool operator==(const Corners&) const = default;
};

// The node component. Every entity with it is laid out, drawn and picked.
struct Node {
    Display display = Display::Flex;
    PositionType position_type = PositionType::Relative;
    Val left, right, top, bottom;  // used when absolute
    Val width, height;
    Val min_width, min_height;
    Val max_width, max_height;
    FlexDirection flex_direction = FlexDirection::Row;
    FlexWrap flex_wrap = FlexWrap::NoWrap;
    float flex_grow = 0;
    float flex_shrink = 1;
    JustifyContent justify_content = JustifyContent::FlexStart;
    AlignItems align_items = AlignItems::Stretch;
    float row_gap = 0;     // between lines of a row, between items of a column
    float column_gap = 0;  // between items of a row, between lines of a column
    Sides padding, margin, border;
    Corners border_radius;
    Overflow overflow_x = Overflow::Visible;
    Overflow overflow_y = Overflow::Visible;

    bool operator==(const Node&) const = default;
};

}  // namespace engine::ui
