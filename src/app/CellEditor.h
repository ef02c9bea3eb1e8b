#pragma once

#include <QPlainTextEdit>

namespace qorvel {

class StringGridWidget;

// The grid's in-place editor. A cell's string may hold several lines: the
// editor shows them all and Alt+Enter starts a new one. Its undo is one
// step, as a Windows edit control's: the text before the last change (a run
// of typed characters counts as one), and undoing again brings the change
// back. Keys that move between cells go to the grid; typed characters pass
// the grid's key-press event first.
class CellEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CellEditor(StringGridWidget& grid);

    // The text with LF between its lines.
    QString text() const;
    // Takes up a cell's text: no report, nothing to undo.
    void takeUp(const QString& text);
    // The user's typing, as if typed here (reported, undoable).
    void type(const QString& text);
    void backspace();
    // Steps back once; with nothing to undo there is nothing to do.
    void undo();
    void setCursorPosition(int position);
    int cursorPositionAt(QPoint point) const;
    int lineCount() const;
    // Pixel height that shows every line.
    int heightForLines() const;

signals:
    // The text changed by typing, pasting or undoing.
    void edited(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void setTextQuietly(const QString& text);
    void onTextChanged();

    StringGridWidget& grid_;
    bool programmatic_ = false;
    QString previous_;
    QString undoText_;
    bool canUndo_ = false;
    bool typingRun_ = false;
    int runEnd_ = 0;
};

}  // namespace qorvel
