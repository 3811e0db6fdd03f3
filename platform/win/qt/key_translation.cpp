#include "platform/win/qt/key_translation.h"

namespace win::qt {
namespace {

Key LayerKey(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<Key>('A' + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return static_cast<Key>('0' + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (qtKey - Qt::Key_F1));
    switch (qtKey) {
    case Qt::Key_Backspace: return Key::Backspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Escape: return Key::Escape;
    case Qt::Key_Space: return Key::Space;
    case Qt::Key_PageUp: return Key::PageUp;
    case Qt::Key_PageDown: return Key::PageDown;
    case Qt::Key_End: return Key::End;
    case Qt::Key_Home: return Key::Home;
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Insert: return Key::Insert;
    case Qt::Key_Delete: return Key::Delete;
    default: return Key::None;
    }
}

}  // namespace

std::optional<KeyInput> TranslateKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers();
    Modifiers modifiers;
    modifiers.shift = held.testFlag(Qt::ShiftModifier);
    modifiers.control = held.testFlag(Qt::ControlModifier);
    modifiers.alt = held.testFlag(Qt::AltModifier);
    const Key key = LayerKey(event.key());
    if (key != Key::None) return MakeKeyInput(key, modifiers);
    const QString text = event.text();
    if (text.size() != 1) return std::nullopt;
    const char16_t unit = text.front().unicode();
    if (unit < 0x20 || unit > 0xFF || unit == 0x7F) return std::nullopt;
    KeyInput input;
    input.modifiers = modifiers;
    input.character = static_cast<char>(static_cast<unsigned char>(unit));
    return input;
}

}  // namespace win::qt
