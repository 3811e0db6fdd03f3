#include "platform/win/control.h"

#include "platform/win/backend.h"
#include "platform/win/dialog.h"

namespace win {

Control::Control(Dialog& owner, const ControlTemplate& source)
    : text_(source.text),
      owner_(owner),
      id_(source.id),
      kind_(source.kind),
      style_(source.style),
      alignment_(source.alignment),
      dialogUnitRect_(source.rect),
      enabled_((source.style & style::Disabled) == 0),
      visible_((source.style & style::Hidden) == 0) {}

Control::~Control() = default;

Rect Control::PixelRect() const { return owner_.DialogUnitsToPixels(dialogUnitRect_); }

void Control::SetText(std::string_view text) {
    if (text_ == text) return;
    text_ = std::string(text);
    Changed(ControlChange::Text);
}

void Control::Enable(bool enable) {
    if (enabled_ == enable) return;
    enabled_ = enable;
    Changed(ControlChange::Enabled);
}

void Control::Show(bool show) {
    if (visible_ == show) return;
    visible_ = show;
    Changed(ControlChange::Visible);
}

void Control::Changed(ControlChange what) {
    if (owner_.IsShownToBackend() && owner_.Exists()) CurrentBackend().ControlChanged(*this, what);
}

}  // namespace win
