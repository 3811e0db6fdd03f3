#pragma once
// The measures of the repository tree in the main window, in pixels of list
// coordinates (before scrolling).

#include "platform/win/win_types.h"

namespace tree {

// Vertical distance between consecutive entries; also one scroll unit.
inline constexpr int RowPitch = 34;
// A child's bitmap lies this far right of its parent's.
inline constexpr int Indentation = 34;
inline constexpr int BitmapSize = 25;

// The first library of the start-up layout; the others follow a row lower each.
inline constexpr win::Rect StartUpFirstLibrary{10, 9, 35, 34};
// The first library when the libraries are laid out again for a new one.
inline constexpr win::Rect RelaidFirstLibrary{10, 1, 35, 25};

// The name is written right of the bitmap, a little lower than its top.
inline constexpr int NameGapX = 3;
inline constexpr int NameDropY = 8;
// The connecting lines run through the bitmap 12 pixels from its left and top.
inline constexpr int LineOffset = 12;
// A child's horizontal line runs left to meet its parent's vertical line.
inline constexpr int ConnectorLength = 22;

// The rectangle of the k-th child (from 1) of an entry at `parent`.
constexpr win::Rect ChildRect(const win::Rect& parent, int k) {
    return {parent.left + Indentation, parent.top + RowPitch * k, parent.right + Indentation,
            parent.bottom + RowPitch * k};
}

}  // namespace tree
