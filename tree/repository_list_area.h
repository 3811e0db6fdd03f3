#pragma once
// The main window's client area as the repository list: paint, scroll bar,
// keys and mouse go to TheRepositoryList (nothing happens while there is none).

#include "shared/client_area.h"

namespace tree {

class RepositoryListArea final : public shared::ClientArea {
public:
    void Paint(win::DeviceContext& dc, const win::Rect& update) override;
    void VerticalScroll(win::ScrollRequest request, int thumbPosition) override;
    void KeyDown(win::Key key, std::uint8_t scanCode, win::Modifiers modifiers) override;
    void LeftButtonDown(win::Point at, win::KeyState keys) override;
    void RightButtonDown(win::Point at, win::KeyState keys) override;
    void LeftDoubleClick(win::Point at, win::KeyState keys) override;
};

}  // namespace tree
