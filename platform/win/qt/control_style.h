#pragma once
// The style of dialog controls: the desktop's own, except where the era's
// controls behaved or measured otherwise.
//  - A combo box's list drops below the box, as tall as the template leaves
//    room for: a style whose list pops up as a menu over the box shows every
//    entry at once (fifty states from the top of the screen to the bottom).
//  - A check box's or radio button's text stands as close to its mark as in
//    the era: the templates leave about that much room beside the mark.

class QStyle;

namespace win::qt {

// One style for every control of every dialog, owned by the application.
QStyle* DialogControlStyle();

}  // namespace win::qt
