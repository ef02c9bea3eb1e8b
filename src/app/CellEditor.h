#pragma once

#include <QLineEdit>

namespace qorvel {

class StringGridWidget;

// The grid's in-place editor. Its undo is one step, as a Windows edit
// control's: the text before the last change (a run of typed characters
// counts as one), and undoing again brings the change back. Keys that move
// between cells go to the grid; typed characters pass the grid's key-press
// event first.
class CellEditor : public QLineEdit {
    Q_OBJECT
public:
    explicit CellEditor(StringGridWidget& grid);

    // Takes up a cell's text: no report, nothing to undo.
    void takeUp(const QString& text);
    // The user's typing, as if typed here (reported, undoable).
    void type(const QString& text);
    // Steps back once; with nothing to undo there is nothing to do.
    void undo();

signals:
    // The text changed by typing, pasting or undoing.
    void edited(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void onTextChanged(const QString& text);

    StringGridWidget& grid_;
    bool programmatic_ = false;
    QString previous_;
    QString undoText_;
    bool canUndo_ = false;
    bool typingRun_ = false;
    int runEnd_ = 0;
};

}  // namespace qorvel
