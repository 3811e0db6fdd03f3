#pragma once
// A static text (LTEXT, CTEXT, RTEXT) or a dialog icon (ICON, whose text is
// the icon's resource name). The program sets its text; the user cannot.

#include "platform/win/control.h"

namespace win {

class StaticControl : public Control {
public:
    using Control::Control;
};

}  // namespace win
