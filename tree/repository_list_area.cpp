#include "tree/repository_list_area.h"

#include "tree/repository_list.h"

namespace tree {

void RepositoryListArea::Paint(win::DeviceContext& dc, const win::Rect& update) {
    if (RepositoryList* list = TheRepositoryList()) list->Paint(dc, update);
}

void RepositoryListArea::VerticalScroll(win::ScrollRequest request, int thumbPosition) {
    if (RepositoryList* list = TheRepositoryList()) list->VerticalScroll(request, thumbPosition);
}

void RepositoryListArea::KeyDown(win::Key key, std::uint8_t scanCode, win::Modifiers modifiers) {
    if (RepositoryList* list = TheRepositoryList()) list->KeyDown(key, scanCode, modifiers);
}

void RepositoryListArea::LeftButtonDown(win::Point at, win::KeyState keys) {
    if (RepositoryList* list = TheRepositoryList()) list->LeftButtonDown(at, keys);
}

void RepositoryListArea::RightButtonDown(win::Point at, win::KeyState keys) {
    if (RepositoryList* list = TheRepositoryList()) list->RightButtonDown(at, keys);
}

void RepositoryListArea::LeftDoubleClick(win::Point at, win::KeyState keys) {
    if (RepositoryList* list = TheRepositoryList()) list->LeftDoubleClick(at, keys);
}

}  // namespace tree
