#pragma once
// A toolkit key press as the layer describes it (MakeKeyInput): the key, its
// PC scan code, the modifiers and the character it types. Keys the layer has
// no code for but which type a character of the program's character set
// ("-", "!") come as Key::None with that character; modifier keys alone and
// other keys give nothing.

#include <QKeyEvent>
#include <optional>

#include "platform/win/keys.h"

namespace win::qt {

std::optional<KeyInput> TranslateKey(const QKeyEvent& event);

}  // namespace win::qt
