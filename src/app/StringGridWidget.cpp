/*
 * A scroll area that paints, scrolls and edits the text grid held in grid_. Layout is rebuilt on
 * demand from column widths and row heights: fixed bands come first, then scrolled ones from
 * leftCol and topRow, each followed by a one-pixel line. Callbacks set on grid_ close the editor
 * before moves, let slots veto selection, scroll the current cell into view and resync on change.
 * A lazily created CellEditor writes each edit straight into the cell. Keys go first to navigate,
 * then as typed characters that open or feed the editor.
 */
#include "StringGridWidget.h"

#include "GridKeys.h"

#include <QCoreApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace qorvel {

namespace {

// Each band is followed by a line this wide, counted in positions and hit tests but not in
// Band::size.
constexpr int kLineWidth = 1;
// Insets the text from the top and left only.
constexpr int kTextMargin = 2;
const QColor kLineColor(0xA0, 0xA0, 0xA0);
const QColor kFixedTop(0xFF, 0xFF, 0xFF);
const QColor kFixedBottom(0xC0, 0xC0, 0xC0);  // clSilver

}  // namespace

StringGridWidget::StringGridWidget(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);

    // closeEditor writes the editor's text into editCell_, so pending text is stored before the
    // current cell changes.
    grid_.events.beforeMove = [this] { closeEditor(); };
    // A slot refuses the cell by clearing canSelect; with no slot it stays true.
    grid_.events.selectCell = [this](int col, int row) {
        bool canSelect = true;
        emit selectCell(col, row, canSelect);
        return canSelect;
    };
    grid_.events.afterMove = [this] { scrollCurrentIntoView(); };
    grid_.events.click = [this] { emit click(); };
    grid_.events.changed = [this] { onGridChanged(); };
    syncScrollBars();
}

StringGridWidget::~StringGridWidget()
{
    // The callbacks capture this, so they are cleared before the members go away.
    grid_.events = {};
}

CellEditor* StringGridWidget::editor() const
{
    return editor_;
}

// ---- geometry ---------------------------------------------------------------

std::vector<StringGridWidget::Band> StringGridWidget::visibleCols() const
{
    // Bands are added until their start reaches the viewport edge, so the last may be cut off.
    // Example: widths 64 in a 200 pixel view start at 0, 65, 130 and 195, the fourth showing 5
    // pixels.
    std::vector<Band> bands;
    const int extent = viewport()->width();
    int pos = 0;
    auto add = [&](int i) {
        bands.push_back(Band{i, pos, grid_.colWidth(i)});
        pos += grid_.colWidth(i) + kLineWidth;
    };
    for (int i = 0; i < grid_.fixedCols() && pos < extent; ++i) add(i);
    for (int i = std::max(grid_.leftCol(), grid_.fixedCols()); i < grid_.colCount() && pos < extent; ++i) add(i);
    return bands;
}

std::vector<StringGridWidget::Band> StringGridWidget::visibleRows() const
{
    std::vector<Band> bands;
    const int extent = viewport()->height();
    int pos = 0;
    auto add = [&](int i) {
        bands.push_back(Band{i, pos, grid_.rowHeight(i)});
        pos += grid_.rowHeight(i) + kLineWidth;
    };
    for (int i = 0; i < grid_.fixedRows() && pos < extent; ++i) add(i);
    for (int i = std::max(grid_.topRow(), grid_.fixedRows()); i < grid_.rowCount() && pos < extent; ++i) add(i);
    return bands;
}

// The smallest first scrolled column (or row) with which `index` is wholly in
// view; walks back from index only, so it costs what is in view.
int StringGridWidget::firstScrollStartShowing(bool cols, int index) const
{
    // Example: 150 pixels free after the fixed bands, sizes of 65 with lines, index 10: 10 and 9
    // use 130, 8 makes 195, so 9 is returned.
    const int fixed = cols ? grid_.fixedCols() : grid_.fixedRows();
    auto size = [&](int i) { return (cols ? grid_.colWidth(i) : grid_.rowHeight(i)) + kLineWidth; };
    int available = cols ? viewport()->width() : viewport()->height();
    for (int i = 0; i < fixed; ++i) available -= size(i);
    int used = 0;
    for (int i = index; i >= fixed; --i) {
        used += size(i);
        // min keeps index itself as the start when it alone is wider than the space.
        if (used > available) return std::max(std::min(i + 1, index), fixed);
    }
    return fixed;
}

int StringGridWidget::lastScrollStart(bool cols) const
{
    return firstScrollStartShowing(cols, (cols ? grid_.colCount() : grid_.rowCount()) - 1);
}

QRect StringGridWidget::cellRect(int col, int row) const
{
    const auto cols = visibleCols();
    const auto rows = visibleRows();
    const auto c = std::find_if(cols.begin(), cols.end(), [&](const Band& b) { return b.index == col; });
    const auto r = std::find_if(rows.begin(), rows.end(), [&](const Band& b) { return b.index == row; });
    // An empty rect means the cell is not in view.
    if (c == cols.end() || r == rows.end()) return {};
    return QRect(c->start, r->start, c->size, r->size);
}

QSize StringGridWidget::sizeShowingAll() const
{
    int width = 2 * frameWidth();
    for (int c = 0; c < grid_.colCount(); ++c) width += grid_.colWidth(c) + kLineWidth;
    int height = 2 * frameWidth();
    for (int r = 0; r < grid_.rowCount(); ++r) height += grid_.rowHeight(r) + kLineWidth;
    return QSize(width, height);
}

GridRect StringGridWidget::shownSpan(int col, int row) const
{
    // Fixed cells never merge; a merged area is cut where it runs under the fixed bands.
    if (col < grid_.fixedCols() || row < grid_.fixedRows()) return GridRect{col, row, col, row};
    const GridRect span = grid_.spanAt(col, row);
    return GridRect{std::max(span.left, grid_.fixedCols()), std::max(span.top, grid_.fixedRows()), span.right,
                    span.bottom};
}

QRect StringGridWidget::bandsRect(const GridRect& span, const std::vector<Band>& cols, const std::vector<Band>& rows) const
{
    // Only visible bands count, so an area partly scrolled out gets the rect of its shown part,
    // and none shown gives an empty rect.
    QRect rect;
    for (const Band& c : cols) {
        if (c.index < span.left || c.index > span.right) continue;
        for (const Band& r : rows) {
            if (r.index < span.top || r.index > span.bottom) continue;
            // The lines between the cells of the area are inside it.
            rect = rect.united(QRect(c.start, r.start, c.size, r.size));
        }
    }
    return rect;
}

QRect StringGridWidget::shownRect(int col, int row) const
{
    return bandsRect(shownSpan(col, row), visibleCols(), visibleRows());
}

GridCoord StringGridWidget::mouseToCell(QPoint pos) const
{
    auto find = [](const std::vector<Band>& bands, int p) {
        for (const Band& b : bands)
            if (p >= b.start && p < b.start + b.size + kLineWidth) return b.index;
        return -1;
    };
    const int col = find(visibleCols(), pos.x());
    const int row = find(visibleRows(), pos.y());
    if (col < 0 || row < 0) return GridCoord{-1, -1};
    return GridCoord{col, row};
}

int StringGridWidget::columnBorderAt(QPoint pos) const
{
    const auto rows = visibleRows();
    int fixedBottom = 0;
    for (const Band& r : rows)
        if (r.index < grid_.fixedRows()) fixedBottom = r.start + r.size + kLineWidth;
    // Borders are only grabbed within the fixed rows; with none, fixedBottom stays 0 and nothing
    // is grabbed.
    if (pos.y() >= fixedBottom) return -1;
    for (const Band& c : visibleCols())
        if (std::abs(pos.x() - (c.start + c.size)) <= 2) return c.index;
    return -1;
}

// ---- scrolling --------------------------------------------------------------

void StringGridWidget::syncScrollBars()
{
    // While syncing_ is set, scrollContentsBy ignores the bar changes made here, so setting ranges
    // and values does not write a stale position back into the grid.
    if (syncing_) return;
    syncing_ = true;
    const int maxLeft = lastScrollStart(true);
    const int maxTop = lastScrollStart(false);
    // Keeps the scroll start in range, pulling it back when the view grows or columns go away.
    const int left = std::clamp(grid_.leftCol(), grid_.fixedCols(), std::max(maxLeft, grid_.fixedCols()));
    const int top = std::clamp(grid_.topRow(), grid_.fixedRows(), std::max(maxTop, grid_.fixedRows()));
    if (left != grid_.leftCol() || top != grid_.topRow()) grid_.setTopLeft(left, top);

    auto scrolledCount = [](const std::vector<Band>& bands, int fixed) {
        return std::max(1, int(std::count_if(bands.begin(), bands.end(), [&](const Band& b) { return b.index >= fixed; })));
    };
    // Bar values count scrolled columns or rows, 0 being the first after the fixed ones; the page
    // step is the number of scrolled bands in view, at least 1.
    horizontalScrollBar()->setRange(0, std::max(0, maxLeft - grid_.fixedCols()));
    horizontalScrollBar()->setPageStep(scrolledCount(visibleCols(), grid_.fixedCols()));
    horizontalScrollBar()->setValue(left - grid_.fixedCols());
    verticalScrollBar()->setRange(0, std::max(0, maxTop - grid_.fixedRows()));
    verticalScrollBar()->setPageStep(scrolledCount(visibleRows(), grid_.fixedRows()));
    verticalScrollBar()->setValue(top - grid_.fixedRows());
    syncing_ = false;
}

void StringGridWidget::scrollContentsBy(int, int)
{
    if (syncing_) return;
    // The pixel deltas are unused: the position is read in whole cells from the bar values.
    grid_.setTopLeft(grid_.fixedCols() + horizontalScrollBar()->value(),
                     grid_.fixedRows() + verticalScrollBar()->value());
}

void StringGridWidget::scrollCurrentIntoView()
{
    int left = grid_.leftCol();
    int top = grid_.topRow();
    if (grid_.col() >= grid_.fixedCols())
        left = grid_.col() < left ? grid_.col() : std::max(left, firstScrollStartShowing(true, grid_.col()));
    if (grid_.row() >= grid_.fixedRows())
        top = grid_.row() < top ? grid_.row() : std::max(top, firstScrollStartShowing(false, grid_.row()));
    if (left != grid_.leftCol() || top != grid_.topRow()) grid_.setTopLeft(left, top);
}

void StringGridWidget::onGridChanged()
{
    syncScrollBars();
    if (editorOpen_) {
        // A cell that went away or became fixed closes the editor without writing its text back.
        const bool editable = grid_.contains(editCell_.col, editCell_.row) && editCell_.col >= grid_.fixedCols() &&
                              editCell_.row >= grid_.fixedRows();
        if (!editable) {
            editorOpen_ = false;
            if (editor_->hasFocus()) setFocus();
            editor_->hide();
        } else {
            // A text the program put into the edited cell shows in the editor.
            const QString text = QString::fromStdU16String(grid_.cell(editCell_.col, editCell_.row));
            // Comparing first keeps the echo of the editor's own edits, already written by
            // onEditorEdited, from being taken up again.
            if (editor_->text() != text) editor_->takeUp(text);
            placeEditor();
        }
    }
    viewport()->update();
    emit gridChanged();
}

void StringGridWidget::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    syncScrollBars();
    if (editorOpen_) placeEditor();
}

// ---- painting ---------------------------------------------------------------

void StringGridWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    const auto cols = visibleCols();
    const auto rows = visibleRows();
    if (cols.empty() || rows.empty()) return;
    // Lines are the background showing between the cells painted over it.
    painter.fillRect(QRect(0, 0, cols.back().start + cols.back().size + kLineWidth,
                           rows.back().start + rows.back().size + kLineWidth),
                     kLineColor);
    std::vector<GridRect> painted;  // merged areas drawn already
    for (const Band& row : rows)
        for (const Band& col : cols) {
            const GridRect span = shownSpan(col.index, row.index);
            if (span.left == span.right && span.top == span.bottom) {
                paintCell(painter, col.index, row.index, QRect(col.start, row.start, col.size, row.size));
            } else if (std::find(painted.begin(), painted.end(), span) == painted.end()) {
                painted.push_back(span);
                paintCell(painter, span.left, span.top, bandsRect(span, cols, rows));
            }
        }

    const bool focused = hasFocus();
    if (focused && !editorOpen_) {
        const QRect current = shownRect(grid_.col(), grid_.row());
        if (!current.isEmpty()) {
            painter.setClipping(false);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
            // Shrunk by one so the dotted rect stays inside the cell.
            painter.drawRect(current.adjusted(0, 0, -1, -1));
        }
    }
}

void StringGridWidget::paintText(QPainter& painter, const QRect& rect, const QString& text) const
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QFontMetrics metrics(font());
    const int step = metrics.lineSpacing();
    // Example: a 40 pixel rect with 15 pixel spacing shows 2 lines of a 3-line text, the second
    // ending in an ellipsis.
    const int shown = std::clamp(rect.height() / step, 1, static_cast<int>(lines.size()));
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    for (int k = 0; k < shown; ++k) {
        const QRect lineRect = QRect(rect.left(), rect.top() + k * step, rect.width(), step).intersected(rect);
        const bool cut = k == shown - 1 && shown < lines.size();
        // The ellipsis is appended first, so it shows even when the cut line fits.
        const QString line = cut ? metrics.elidedText(lines[k] + QStringLiteral("…"), Qt::ElideRight, rect.width())
                                 : lines[k];
        painter.drawText(lineRect, flags, line);
    }
}

void StringGridWidget::paintCell(QPainter& painter, int col, int row, const QRect& rect)
{
    DrawState state;
    const bool fixed = col < grid_.fixedCols() || row < grid_.fixedRows();
    QColor text = palette().color(QPalette::Text);
    if (fixed) {
        state |= gdFixed;
        QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
        gradient.setColorAt(0, kFixedTop);
        gradient.setColorAt(1, kFixedBottom);
        painter.fillRect(rect, gradient);
        text = palette().color(QPalette::WindowText);
    } else {
        const GridRect sel = grid_.selection();
        if (col >= sel.left && col <= sel.right && row >= sel.top && row <= sel.bottom) state |= gdSelected;
        // Focus in the editor counts, so the edited cell is not painted as a plain selection.
        const bool focused = hasFocus() || (editorOpen_ && editor_->hasFocus());
        const GridRect current = shownSpan(grid_.col(), grid_.row());
        if (focused && col == current.left && row == current.top) state |= gdFocused;
        // The focused cell keeps the base colour so it stands out from the rest of the selection.
        if ((state & gdSelected) && !(state & gdFocused)) {
            painter.fillRect(rect, palette().color(QPalette::Highlight));
            text = palette().color(QPalette::HighlightedText);
        } else {
            painter.fillRect(rect, palette().color(QPalette::Base));
        }
    }
    painter.setFont(font());
    painter.setPen(text);
    painter.setBrush(Qt::NoBrush);
    paintText(painter, rect.adjusted(kTextMargin, kTextMargin, 0, 0), QString::fromStdU16String(grid_.cell(col, row)));
    // Emitted after the default painting, so slots can paint over it using state.
    emit drawCell(col, row, rect, state, painter);
}

// ---- the in-place editor ----------------------------------------------------

void StringGridWidget::openEditor()
{
    openEditorAt(Select::All);
}

void StringGridWidget::openEditorAt(Select select, QPoint pos)
{
    if (editorOpen_) return;
    // Fixed cells and covered cells of a merged area are never edited; an open editor is left as
    // it is.
    if (grid_.col() < grid_.fixedCols() || grid_.row() < grid_.fixedRows()) return;
    // A merged area is edited in its top-left cell; its other cells are read-only.
    const GridRect span = shownSpan(grid_.col(), grid_.row());
    const GridCoord cell{span.left, span.top};
    if (grid_.covered(cell.col, cell.row)) return;
    // The editor is made once and kept, hidden, between edits.
    if (!editor_) {
        editor_ = new CellEditor(*this);
        connect(editor_, &CellEditor::edited, this, &StringGridWidget::onEditorEdited);
    }
    // Set before scrolling and placing, both of which read editCell_.
    editCell_ = cell;
    scrollCurrentIntoView();
    editor_->setFont(font());
    editor_->takeUp(QString::fromStdU16String(grid_.cell(cell.col, cell.row)));
    editorOpen_ = true;
    placeEditor();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    if (select == Select::All) editor_->selectAll();
    // Placed and shown first, so the click point maps to the editor's final geometry.
    if (select == Select::At) editor_->setCursorPosition(editor_->cursorPositionAt(editor_->mapFrom(viewport(), pos)));
    viewport()->update();
}

void StringGridWidget::closeEditor()
{
    if (!editorOpen_) return;
    // Cleared first, so grid changes set off by setCell below see no open editor.
    editorOpen_ = false;
    // Focus returns to the grid before hiding, so it does not pass to another widget.
    if (editor_->hasFocus()) setFocus(Qt::OtherFocusReason);
    editor_->hide();
    viewport()->update();
    // A cell that no longer exists takes no text and raises no setEditText.
    if (!grid_.contains(editCell_.col, editCell_.row)) return;
    const QString text = editor_->text();
    const std::u16string stored = text.toStdU16String();
    if (grid_.cell(editCell_.col, editCell_.row) != stored) grid_.setCell(editCell_.col, editCell_.row, stored);
    emit setEditText(editCell_.col, editCell_.row, text);
}

void StringGridWidget::toggleEditor()
{
    if (editorOpen_) closeEditor();
    else openEditorAt(Select::All);
}

bool StringGridWidget::undoEditor()
{
    // Returns true whenever an editor was ever made, open or not.
    if (!editor_) return false;
    editor_->undo();
    return true;
}

void StringGridWidget::onEditorEdited(const QString& text)
{
    // Every edit is stored at once, and the editor is placed again as its line count changes.
    if (!editorOpen_ || !grid_.contains(editCell_.col, editCell_.row)) return;
    const std::u16string stored = text.toStdU16String();
    if (grid_.cell(editCell_.col, editCell_.row) != stored) grid_.setCell(editCell_.col, editCell_.row, stored);
    emit setEditText(editCell_.col, editCell_.row, text);
    placeEditor();
}

void StringGridWidget::placeEditor()
{
    QRect rect = shownRect(editCell_.col, editCell_.row);
    // A cell of several lines shows them all, reaching below the cell.
    if (!rect.isEmpty() && editor_->lineCount() > 1) rect.setHeight(std::max(rect.height(), editor_->heightForLines()));
    // A cell scrolled out of view keeps its editor, out of sight.
    editor_->setGeometry(rect.isEmpty() ? QRect(-1000, -1000, 40, 20) : rect);
}

// ---- mouse ------------------------------------------------------------------

void StringGridWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (!hasFocus() && !(editorOpen_ && editor_->hasFocus())) setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        const int border = columnBorderAt(pos);
        const GridCoord cell = mouseToCell(pos);
        if (border >= 0) {
            sizingCol_ = border;
            const QRect rect = cellRect(border, 0);
            // The column's left edge in row 0, so dragging sets width to the mouse x minus it;
            // with row 0 not in view the width starts from 0.
            sizingStart_ = rect.isEmpty() ? pos.x() : rect.left();
        } else if (cell.col >= 0) {
            if (cell.col < grid_.fixedCols() || cell.row < grid_.fixedRows()) {
                // A fixed cell clicks on release, and only if the release is on the same cell.
                pressedFixed_ = cell;
            } else if (grid_.spanAt(cell.col, cell.row) == grid_.spanAt(grid_.col(), grid_.row())) {
                openEditorAt(Select::At, pos);
                grid_.raiseClick();
            } else {
                grid_.moveTo(cell.col, cell.row, false);
            }
        }
    }
    emit mouseDown(event->button(), event->modifiers(), pos.x(), pos.y());
}

// A double click is a second press: on the current cell it opens the editor.
void StringGridWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void StringGridWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (sizingCol_ >= 0) {
        // Width never goes below 0.
        grid_.setColWidth(sizingCol_, std::max(0, pos.x() - sizingStart_));
    } else {
        viewport()->setCursor(columnBorderAt(pos) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
    }
    emit mouseMove(event->modifiers(), pos.x(), pos.y());
}

void StringGridWidget::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        const GridCoord pressed = pressedFixed_;
        // Reset on every left release, so a press that ended elsewhere cannot click later.
        pressedFixed_ = GridCoord{-1, -1};
        if (sizingCol_ >= 0) {
            sizingCol_ = -1;
        } else if (pressed.col >= 0 && mouseToCell(pos) == pressed) {
            emit fixedCellClick(pressed.col, pressed.row);
        }
    }
    emit mouseUp(event->button(), event->modifiers(), pos.x(), pos.y());
}

void StringGridWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (popupMenu_) popupMenu_->popup(event->globalPos());
}

// ---- keyboard ---------------------------------------------------------------

char16_t StringGridWidget::raiseKeyPress(char16_t key)
{
    emit keyPress(key);
    return key;
}

void StringGridWidget::noteKeyDown(const QKeyEvent& event)
{
    const std::uint16_t key = virtualKeyOf(event);
    // Remembered per key, so its key-up reports Ctrl even when Ctrl was let go first.
    if ((event.modifiers() & Qt::ControlModifier) && event.key() != Qt::Key_Control) downWithCtrl_.insert(key);
    // Pressed in the editor, they worked on its text: the cells are not theirs.
    if (editorOpen_ && isCellCommandKey(event)) keptByEditor_.insert(key);
    else keptByEditor_.erase(key);
}

void StringGridWidget::raiseKeyUp(const QKeyEvent& event)
{
    // Auto-repeat releases are not reported.
    if (event.isAutoRepeat()) return;
    const std::uint16_t key = virtualKeyOf(event);
    Qt::KeyboardModifiers modifiers = event.modifiers();
    if (downWithCtrl_.erase(key) != 0) modifiers |= Qt::ControlModifier;
    if (keptByEditor_.erase(key) != 0) return;
    emit keyUp(key, modifiers);
}

bool StringGridWidget::navigate(const QKeyEvent& event)
{
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    const int firstCol = grid_.fixedCols();
    const int firstRow = grid_.fixedRows();
    const int lastCol = grid_.colCount() - 1;
    const int lastRow = grid_.rowCount() - 1;
    int col = grid_.col();
    int row = grid_.row();
    bool extend = shift;
    auto page = [&] {
        const auto rows = visibleRows();
        // One less than the scrolled rows in view, as the last may be cut off. Example: 11 in view
        // gives a page of 10.
        return std::max(1, int(std::count_if(rows.begin(), rows.end(), [&](const Band& b) { return b.index >= firstRow; })) - 1);
    };
    switch (event.key()) {
    case Qt::Key_Up: row = std::max(firstRow, row - 1); break;
    case Qt::Key_Down: row = std::min(lastRow, row + 1); break;
    case Qt::Key_PageUp: row = std::max(firstRow, row - page()); break;
    case Qt::Key_PageDown: row = std::min(lastRow, row + page()); break;
    // With the editor open, left, right and plain Home and End work on its text.
    case Qt::Key_Left:
        if (editorOpen_) return false;
        col = std::max(firstCol, col - 1);
        break;
    case Qt::Key_Right:
        if (editorOpen_) return false;
        col = std::min(lastCol, col + 1);
        break;
    case Qt::Key_Home:
        if (editorOpen_ && !ctrl) return false;
        col = firstCol;
        if (ctrl) row = firstRow;
        break;
    case Qt::Key_End:
        if (editorOpen_ && !ctrl) return false;
        col = lastCol;
        if (ctrl) row = lastRow;
        break;
    case Qt::Key_Tab: {
        extend = false;
        const GridRect span = grid_.spanAt(col, row);
        // Tab leaves the whole merged area, wrapping to the first column of the row below it; at
        // the last cell it stays put.
        if (span.right < lastCol) ++col;
        else if (span.bottom < lastRow) col = firstCol, row = span.bottom + 1;
        break;
    }
    case Qt::Key_Backtab: {
        extend = false;
        const GridRect span = grid_.spanAt(col, row);
        if (span.left > firstCol) --col;
        else if (span.top > firstRow) col = lastCol, row = span.top - 1;
        break;
    }
    case Qt::Key_F2:
        // Handled without opening when open already, so no character of F2 reaches the editor.
        if (!editorOpen_) openEditorAt(Select::None);
        return true;
    // Unhandled keys fall through to their typed characters.
    default: return false;
    }
    if (col != grid_.col() || row != grid_.row()) grid_.moveTo(col, row, extend);
    return true;
}

void StringGridWidget::keyPressEvent(QKeyEvent* event)
{
    noteKeyDown(*event);
    const std::u16string chars = typedChars(*event);
    if (navigate(*event)) {
        // Characters of handled keys are still reported through keyPress but never typed.
        for (const char16_t c : chars) raiseKeyPress(c);
        return;
    }
    for (const char16_t c : chars) useTypedChar(raiseKeyPress(c));
}

void StringGridWidget::useTypedChar(char16_t c)
{
    if (c == u'\r') {
        // Enter opens the editor or stores and closes it.
        toggleEditor();
    } else if (c == u'\b') {
        // When the editor is already open, openEditorAt returns early, so keys go into its current
        // text instead of replacing a selection.
        openEditorAt(Select::All);
        if (editorOpen_) editor_->backspace();
    } else if (c >= 0x20 && c != 0x7F) {
        openEditorAt(Select::All);
        if (editorOpen_) editor_->type(QString(QChar(c)));
    }
}

void StringGridWidget::keyReleaseEvent(QKeyEvent* event)
{
    raiseKeyUp(*event);
}

void StringGridWidget::inputMethodEvent(QInputMethodEvent* event)
{
    // Composing in the grid starts the editor, as typing does.
    if (event->preeditString().isEmpty() && event->commitString().isEmpty()) return;
    if (!editorOpen_) openEditorAt(Select::All);
    if (editorOpen_) QCoreApplication::sendEvent(editor_, event);
}

QVariant StringGridWidget::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImCursorRectangle) {
        const QRect cell = shownRect(grid_.col(), grid_.row());
        // Widget coordinates, so the input method's window appears by the current cell.
        return QRect(viewport()->mapTo(this, cell.topLeft()), cell.size());
    }
    return QAbstractScrollArea::inputMethodQuery(query);
}

void StringGridWidget::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The focus rect and gdFocused depend on focus, so both focus changes repaint.
    viewport()->update();
}

void StringGridWidget::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

bool StringGridWidget::focusNextPrevChild(bool)
{
    // Returning false keeps Tab and Backtab coming to keyPressEvent, where navigate moves between
    // cells.
    return false;  // Tab moves between cells
}

}  // namespace qorvel
