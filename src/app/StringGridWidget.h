#pragma once

#include "CellEditor.h"
#include "grid/GridRect.h"
#include "grid/StringGrid.h"

#include <QAbstractScrollArea>
#include <QFlags>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class QMenu;

namespace qorvel {

// A platform string grid on a qorvel::StringGrid: fixed rows and columns
// that stay in view, lines between all cells, column sizing in the fixed
// rows, in-place editing, Tab between cells, scrolling by whole cells.
//
// Its events come in this order, each as a signal (connect directly):
//  1 setEditText    after the grid stored the editor's text: on every change
//                   of the editor's text and once more when it closes
//  2 selectCell     before the current cell moves; canSelect false refuses
//  3 click          after every move of the current cell and every left press
//                   on a non-fixed cell (the editor of the cell left has
//                   closed first)
//  4 keyPress       a typed character before it is used; the handler may
//                   replace it (0 drops it); from the grid and its editor
//  5 then Enter opens the editor when closed and closes it when open
//  6 a left press on a non-fixed cell only moves the current cell there, or
//    opens the editor when it is the current cell; no drag selection
//  7 fixedCellClick left button released over the fixed cell it was pressed on
//  8 drawCell       after the grid painted a cell; the painter still carries
//                   the font and text colour used, and is not clipped
// Setting the selection directly (grid().setSelection) raises nothing and
// does not scroll. keyUp, mouseDown, mouseMove and mouseUp come after the
// grid's own handling of the same event. Delete and Ctrl+C, V, X and Z
// pressed in the open editor work on its text and raise no keyUp.
class StringGridWidget : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum DrawStateFlag { gdSelected = 0x1, gdFocused = 0x2, gdFixed = 0x4 };
    Q_DECLARE_FLAGS(DrawState, DrawStateFlag)

    explicit StringGridWidget(QWidget* parent = nullptr);
    ~StringGridWidget() override;

    StringGrid& grid() { return grid_; }
    const StringGrid& grid() const { return grid_; }

    // The cell under a point of the grid's client area (the viewport);
    // col and row are -1 outside the cells.
    GridCoord mouseToCell(QPoint pos) const;
    // A cell's rectangle in the client area, without its lines; empty when
    // the cell is scrolled out of view.
    QRect cellRect(int col, int row) const;
    // The widget's size that shows every row and column without scrolling.
    QSize sizeShowingAll() const;
    // The rectangle a cell shows in: its merged area's part in view (on the
    // side of the fixed cells the cell is on), or the cell's own.
    QRect shownRect(int col, int row) const;

    // A cell's text as the grid draws it in rect: its lines one under
    // another from the top left, as many as the rectangle holds, the last
    // one shown ending in "…" when lines are left out.
    void paintText(QPainter& painter, const QRect& rect, const QString& text) const;

    bool editorOpen() const { return editorOpen_; }
    void openEditor();
    void closeEditor();
    void toggleEditor();
    // The editor's one-step undo; false only when no editor was ever opened.
    // An editor with nothing to undo has done its undo, as an edit control
    // does. An open editor reports the restored text.
    bool undoEditor();
    // The in-place editor; nullptr until it first opened.
    CellEditor* editor() const;

    // Opens on a right click in the grid.
    void setPopupMenu(QMenu* menu) { popupMenu_ = menu; }

    // Raises keyPress; returns the character the handlers left.
    char16_t raiseKeyPress(char16_t key);
    // Every key that goes down in the grid or its editor: one pressed with
    // Ctrl is released as a Ctrl key even when Ctrl was let go first; a cell
    // command key pressed in the open editor is released as the editor's.
    void noteKeyDown(const QKeyEvent& event);
    void raiseKeyUp(const QKeyEvent& event);
    // Keys that move the current cell (arrows, Tab, Home, End, pages, F2);
    // true when the key was one of them.
    bool navigate(const QKeyEvent& event);

signals:
    // Contents, sizes or selection changed.
    void gridChanged();
    void setEditText(int col, int row, const QString& text);
    void selectCell(int col, int row, bool& canSelect);
    void click();
    void keyPress(char16_t& key);
    void fixedCellClick(int col, int row);
    void drawCell(int col, int row, const QRect& rect, qorvel::StringGridWidget::DrawState state, QPainter& painter);
    // key: Windows virtual-key code (GridKeys.h)
    void keyUp(std::uint16_t key, Qt::KeyboardModifiers shift);
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void mouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // One column or row in view: its index, first pixel and size.
    struct Band {
        int index;
        int start;
        int size;
    };
    enum class Select { All, None, At };

    std::vector<Band> visibleCols() const;
    std::vector<Band> visibleRows() const;
    int lastScrollStart(bool cols) const;
    int firstScrollStartShowing(bool cols, int index) const;
    void syncScrollBars();
    void scrollCurrentIntoView();
    void onGridChanged();
    void placeEditor();
    void openEditorAt(Select select, QPoint pos = {});
    void onEditorEdited(const QString& text);
    void useTypedChar(char16_t c);
    int columnBorderAt(QPoint pos) const;
    // The merged area a cell shows as: none for a fixed cell, and clipped to
    // the non-fixed cells for one that is not.
    GridRect shownSpan(int col, int row) const;
    QRect bandsRect(const GridRect& span, const std::vector<Band>& cols, const std::vector<Band>& rows) const;
    void paintCell(QPainter& painter, int col, int row, const QRect& rect);

    StringGrid grid_;
    CellEditor* editor_ = nullptr;
    bool editorOpen_ = false;
    GridCoord editCell_{-1, -1};
    QMenu* popupMenu_ = nullptr;
    GridCoord pressedFixed_{-1, -1};
    int sizingCol_ = -1;
    int sizingStart_ = 0;
    bool syncing_ = false;
    std::set<std::uint16_t> downWithCtrl_;  // virtual-key codes
    std::set<std::uint16_t> keptByEditor_;  // cell command keys pressed in the open editor
};

}  // namespace qorvel

Q_DECLARE_OPERATORS_FOR_FLAGS(qorvel::StringGridWidget::DrawState)
