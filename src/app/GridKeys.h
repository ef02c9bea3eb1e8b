#pragma once

#include <QKeyEvent>

#include <cstdint>
#include <string>

namespace qorvel {

// The characters a key press types, as a platform grid's key-press event
// sees them: Enter U+000D, Esc U+001B, Tab U+0009, Backspace U+0008, Ctrl
// with a letter the control character. Navigation keys type nothing.
std::u16string typedChars(const QKeyEvent& event);

// Keys whose release acts on the selected cells: Delete, and C, V, X and Z
// with Ctrl. An open cell editor keeps them for its own text.
bool isCellCommandKey(const QKeyEvent& event);

// The Windows virtual-key code of a key (letters and digits as their upper
// case ASCII code, Delete 46, ...); 0 for keys without one.
std::uint16_t virtualKeyOf(const QKeyEvent& event);

}  // namespace qorvel
