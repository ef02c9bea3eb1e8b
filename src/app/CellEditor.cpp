#include "CellEditor.h"

#include "GridKeys.h"
#include "StringGridWidget.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace qorvel {

CellEditor::CellEditor(StringGridWidget& grid) : QLineEdit(grid.viewport()), grid_(grid)
{
    setFrame(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    hide();
    connect(this, &QLineEdit::textChanged, this, &CellEditor::onTextChanged);
}

void CellEditor::takeUp(const QString& text)
{
    programmatic_ = true;
    setText(text);
    programmatic_ = false;
    previous_ = text;
    undoText_.clear();
    canUndo_ = false;
    typingRun_ = false;
}

void CellEditor::type(const QString& text)
{
    insert(text);
}

void CellEditor::undo()
{
    if (!canUndo_) return;
    const QString redo = text();
    programmatic_ = true;
    setText(undoText_);
    programmatic_ = false;
    previous_ = undoText_;
    undoText_ = redo;
    typingRun_ = false;
    emit edited(text());
}

void CellEditor::onTextChanged(const QString& text)
{
    if (programmatic_) return;
    // One typed character right after the previous one continues the run;
    // anything else starts a new undo step.
    const int cursor = cursorPosition();
    const bool singleInsert = text.size() == previous_.size() + 1 && cursor >= 1 &&
                              QStringView(text).left(cursor - 1) == QStringView(previous_).left(cursor - 1) &&
                              QStringView(text).mid(cursor) == QStringView(previous_).mid(cursor - 1);
    if (!(typingRun_ && singleInsert && cursor == runEnd_ + 1)) {
        undoText_ = previous_;
        canUndo_ = true;
    }
    typingRun_ = singleInsert;
    runEnd_ = cursor;
    previous_ = text;
    emit edited(text);
}

void CellEditor::keyPressEvent(QKeyEvent* event)
{
    grid_.noteKeyDown(*event);
    if (grid_.navigate(*event)) {
        for (char16_t c : typedChars(*event)) grid_.raiseKeyPress(c);
        return;
    }
    const std::u16string chars = typedChars(*event);
    if (chars.empty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    for (const char16_t typed : chars) {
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
            else if (!event->matches(QKeySequence::Redo)) QLineEdit::keyPressEvent(event);
        } else if (c >= 0x20 && c != 0x7F) {
            type(QString(QChar(c)));
        }
    }
    event->accept();
}

void CellEditor::keyReleaseEvent(QKeyEvent* event)
{
    QLineEdit::keyReleaseEvent(event);
    grid_.raiseKeyUp(*event);
}

void CellEditor::inputMethodEvent(QInputMethodEvent* event)
{
    if (event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QString committed;
    for (const QChar typed : event->commitString()) {
        const char16_t c = grid_.raiseKeyPress(typed.unicode());
        if (c >= 0x20 && c != 0x7F) committed.append(QChar(c));
    }
    QInputMethodEvent passed(event->preeditString(), event->attributes());
    passed.setCommitString(committed, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&passed);
}

}  // namespace qorvel
