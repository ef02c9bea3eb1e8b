/*
 * Turns a Qt key event into what the grid code needs: the characters the key types, a Windows
 * virtual-key code, and whether the key is a cell command. isCellCommandKey builds on
 * virtualKeyOf, so both agree on which keys count.
 */
#include "GridKeys.h"

#include "grid/ClipboardCommands.h"

namespace qorvel {

std::u16string typedChars(const QKeyEvent& event)
{
    const int key = event.key();
    const Qt::KeyboardModifiers mods = event.modifiers();
    // The editing keys are answered before the modifiers are looked at, so Ctrl+Enter still gives
    // U+000D and Shift+Tab gives U+0009.
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return u"\r";
    case Qt::Key_Escape: return u"\x1b";
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return u"\t";
    case Qt::Key_Backspace: return u"\b";
    default: break;
    }
    // Ctrl held together with Alt is not treated as a control chord; such a press falls through to
    // the event's text.
    const bool control = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
    if (control) {
        // Ctrl+C gives Key_C - Key_A + 1 = 3, that is U+0003. Ctrl with any key other than a
        // letter types nothing.
        if (key >= Qt::Key_A && key <= Qt::Key_Z) return std::u16string(1, char16_t(key - Qt::Key_A + 1));
        return {};
    }
    const QString text = event.text();
    std::u16string chars;
    // Characters below U+0020 and DEL are dropped, so a key whose text is only such a character
    // returns an empty string.
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F) chars.push_back(c.unicode());
    }
    return chars;
}

std::uint16_t virtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    // Qt numbers these keys by their ASCII codes, which the virtual-key codes share, so the value
    // passes through unchanged.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<std::uint16_t>(key);
    // F1 maps to 0x70, so F5 gives 0x70 + 4 = 0x74.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<std::uint16_t>(0x70 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return 0x09;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    case Qt::Key_Shift: return 0x10;
    case Qt::Key_Control: return 0x11;
    case Qt::Key_Alt: return 0x12;
    case Qt::Key_Pause: return 0x13;
    case Qt::Key_CapsLock: return 0x14;
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return 0x21;
    case Qt::Key_PageDown: return 0x22;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    default: return 0;
    }
}

bool isCellCommandKey(const QKeyEvent& event)
{
    const std::uint16_t key = virtualKeyOf(event);
    // Delete counts whatever the modifiers. C, V, X and Z count only with Ctrl held, whatever
    // other modifiers are also down.
    if (key == vk::Delete) return true;
    return (event.modifiers() & Qt::ControlModifier) && (key == vk::C || key == vk::V || key == vk::X || key == vk::Z);
}

}  // namespace qorvel
