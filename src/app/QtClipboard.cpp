/*
 * Writes and reads the system clipboard's plain text through Qt, converting between UTF-16 strings
 * and QString.
 */
#include "QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace qorvel {

void QtClipboard::setText(const std::u16string& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString value = QString::fromStdU16String(text);
    clipboard->setText(value, QClipboard::Clipboard);
    // Reading the text back is the only way a failure shows: a mismatch throws ClipboardError.
    if (clipboard->text(QClipboard::Clipboard) != value) throw ClipboardError("クリップボードに書き込めません");
}

std::u16string QtClipboard::text() { return QGuiApplication::clipboard()->text(QClipboard::Clipboard).toStdU16String(); }

}  // namespace qorvel
