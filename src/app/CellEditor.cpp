/*
 * Provides an in-place editor, drawn on the grid's viewport, for the text of one cell. The grid
 * loads a cell with takeUp; every change the user makes then reports the whole text through
 * edited, while changes made by setTextQuietly report nothing. Each key goes to the grid first:
 * the grid may navigate with it, or it may change or swallow each typed character through
 * raiseKeyPress, and the editor acts on what comes back. The editor keeps its own one-step undo:
 * the text as it stood before the latest run of typing, swapped back and forth by undo.
 */
#include "CellEditor.h"

#include "GridKeys.h"
#include "StringGridWidget.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

namespace qorvel {

namespace {

constexpr char16_t kParagraphSeparator = 0x2029;

// Alt with Return or Enter puts a line break into the cell instead of ending the edit.
bool isLineBreakKey(const QKeyEvent& event)
{
    return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && (event.modifiers() & Qt::AltModifier);
}

}  // namespace

CellEditor::CellEditor(StringGridWidget& grid) : QPlainTextEdit(grid.viewport()), grid_(grid)
{
    setFrameShape(QFrame::NoFrame);
    setContextMenuPolicy(Qt::NoContextMenu);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(false);
    // The one-step undo below stands in for the document's own.
    setUndoRedoEnabled(false);
    // A margin of 1, which heightForLines counts twice.
    document()->setDocumentMargin(1);
    hide();
    connect(this, &QPlainTextEdit::textChanged, this, &CellEditor::onTextChanged);
}

QString CellEditor::text() const
{
    // The raw text keeps no-break spaces that toPlainText would turn into spaces.
    QString raw = document()->toRawText();
    // Lines appear in the raw text as paragraph separators; they are turned back into '\n' so that
    // the cell gets plain line ends.
    raw.replace(QChar(kParagraphSeparator), QChar(u'\n'));
    return raw;
}

void CellEditor::setTextQuietly(const QString& text)
{
    // While programmatic_ is set, onTextChanged ignores the change, so loading text neither emits
    // edited nor makes an undo step.
    programmatic_ = true;
    setPlainText(text);
    programmatic_ = false;
    moveCursor(QTextCursor::End);
}

// Loading a cell clears the undo: nothing can be undone until the user makes a first change.
void CellEditor::takeUp(const QString& text)
{
    setTextQuietly(text);
    previous_ = text;
    undoText_.clear();
    canUndo_ = false;
    typingRun_ = false;
}

void CellEditor::type(const QString& text)
{
    insertPlainText(text);
}

void CellEditor::backspace()
{
    QTextCursor cursor = textCursor();
    cursor.deletePreviousChar();
    setTextCursor(cursor);
}

void CellEditor::setCursorPosition(int position)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(position);
    setTextCursor(cursor);
}

int CellEditor::cursorPositionAt(QPoint point) const
{
    return cursorForPosition(point).position();
}

int CellEditor::lineCount() const { return document()->blockCount(); }

int CellEditor::heightForLines() const
{
    // With three lines at a spacing of 15 pixels and the margin of 1: 3 × 15 + 2 × 1 + 2 = 49
    // pixels.
    return lineCount() * fontMetrics().lineSpacing() + 2 * static_cast<int>(document()->documentMargin()) + 2;
}

void CellEditor::undo()
{
    if (!canUndo_) return;
    // Undo swaps the two texts, so a second undo brings the change back: after typing "c" into
    // "ab", one undo gives "ab" and the next gives "abc".
    const QString redo = text();
    setTextQuietly(undoText_);
    previous_ = undoText_;
    undoText_ = redo;
    // After an undo, the next typed character starts a new step.
    typingRun_ = false;
    emit edited(text());
}

void CellEditor::onTextChanged()
{
    if (programmatic_) return;
    const QString current = text();
    if (current == previous_) return;  // a change of format only
    // One typed character right after the previous one continues the run;
    // anything else starts a new undo step.
    const int cursor = textCursor().position();
    // A single insert adds exactly one character just before the cursor and changes nothing else:
    // from "ac" to "abc" with the cursor at 2, the text before the cursor is "a" in both and the
    // text after it is "c" in both.
    const bool singleInsert = current.size() == previous_.size() + 1 && cursor >= 1 &&
                              QStringView(current).left(cursor - 1) == QStringView(previous_).left(cursor - 1) &&
                              QStringView(current).mid(cursor) == QStringView(previous_).mid(cursor - 1);
    // A new undo step starts unless a typing run goes on one place past its end: typing "x", "y"
    // and "z" at the end of "ab" keeps the undo text "ab", so one undo removes all three.
    if (!(typingRun_ && singleInsert && cursor == runEnd_ + 1)) {
        undoText_ = previous_;
        canUndo_ = true;
    }
    typingRun_ = singleInsert;
    runEnd_ = cursor;
    previous_ = current;
    emit edited(current);
}

void CellEditor::keyPressEvent(QKeyEvent* event)
{
    // The grid hears of every key press before the editor acts on it.
    grid_.noteKeyDown(*event);
    if (isLineBreakKey(*event)) {
        type(QStringLiteral("\n"));
        event->accept();
        return;
    }
    // A key the grid navigates with edits nothing; its characters still go through raiseKeyPress,
    // and the results are dropped.
    if (grid_.navigate(*event)) {
        for (char16_t c : typedChars(*event)) grid_.raiseKeyPress(c);
        return;
    }
    const std::u16string chars = typedChars(*event);
    // A key that types no character goes to the plain-text edit unchanged.
    if (chars.empty()) {
        QPlainTextEdit::keyPressEvent(event);
        return;
    }
    for (const char16_t typed : chars) {
        // The grid returns the character to act on: '\r' toggles the editor, 0x1B leaves it open,
        // and 0x1A runs the one-step undo.
        const char16_t c = grid_.raiseKeyPress(typed);
        if (c == u'\r') {
            grid_.toggleEditor();
        } else if (c == 0x1B) {
            // The grid does nothing more with Esc: the editor stays open.
        } else if (c == 0x1A) {
            undo();
        } else if (c == typed && chars.size() == 1) {
            // The edit's own undo and redo would bypass the one-step undo.
            if (event->matches(QKeySequence::Undo)) undo();
            else if (!event->matches(QKeySequence::Redo)) QPlainTextEdit::keyPressEvent(event);
        } else if (c >= 0x20 && c != 0x7F) {
            // A character the grid changed, or one of several from a single key, is typed as text
            // unless it is a control character or DEL.
            type(QString(QChar(c)));
        }
    }
    event->accept();
}

void CellEditor::keyReleaseEvent(QKeyEvent* event)
{
    QPlainTextEdit::keyReleaseEvent(event);
    // The key release is reported to the grid after the edit has handled it.
    grid_.raiseKeyUp(*event);
    // Reported once: the grid below would report it again.
    event->accept();
}

void CellEditor::inputMethodEvent(QInputMethodEvent* event)
{
    // A pre-edit update with nothing committed passes through unchanged.
    if (event->commitString().isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QString committed;
    for (const QChar typed : event->commitString()) {
        // Each committed character goes through the grid like a typed key, and only printable
        // results are kept.
        const char16_t c = grid_.raiseKeyPress(typed.unicode());
        if (c >= 0x20 && c != 0x7F) committed.append(QChar(c));
    }
    // The filtered commit is passed on with the original pre-edit text and replacement range.
    QInputMethodEvent passed(event->preeditString(), event->attributes());
    passed.setCommitString(committed, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&passed);
}

// Copied cells end every row in a line end; pasted into a cell's text, the
// last one would only add an empty line.
void CellEditor::insertFromMimeData(const QMimeData* source)
{
    // Data without text is ignored.
    if (!source->hasText()) return;
    QString text = source->text();
    // Only one trailing line end is removed: two cells copied as "a\tb\r\n" paste as "a\tb".
    if (text.endsWith(QLatin1String("\r\n"))) text.chop(2);
    else if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    type(text);
}

}  // namespace qorvel
