#include "platform/win/cursor.h"

#include "platform/win/backend.h"
#include "platform/win/resources.h"

namespace win {
namespace {

Cursor& Current() {
    static Cursor current = Cursor::Arrow();
    return current;
}

}  // namespace

std::string Cursor::Describe() const {
    switch (kind_) {
    case Kind::Arrow: return "arrow";
    case Kind::Wait: return "wait";
    case Kind::Resource: return name_;
    }
    return "arrow";
}

Cursor LoadCursorResource(std::string_view name, bool* found) {
    const ImageResource* image = Resources::Instance().FindImage(name, ImageKind::Cursor);
    if (found) *found = image != nullptr;
    if (!image) return Cursor::Arrow();
    return Cursor(Cursor::Kind::Resource, image->name);
}

Cursor SetCursor(const Cursor& cursor) {
    Cursor previous = Current();
    if (!(previous == cursor)) {
        Current() = cursor;
        CurrentBackend().CursorChanged(cursor);
    }
    return previous;
}

Cursor CurrentCursor() { return Current(); }

}  // namespace win
