#pragma once
// Scrolling: a node whose overflow on an axis is Scroll shows its children moved by its
// scroll position and clipped to its padding box. The wheel over it moves the position.
namespace engine::ui {

// How far the content is scrolled, in px (the global UI scale multiplies it), from the
// start of each axis. The layout uses at most what the content needs.
struct ScrollPosition {
    float x = 0;
    float y = 0;
    bool operator==(const ScrollPosition&) const = default;
};

}  // namespace engine::ui
