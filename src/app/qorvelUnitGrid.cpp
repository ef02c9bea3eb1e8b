// The handlers of the grid's events: Enter movement, header and drag
// selection, the status panels, edit tracking and the grey columns.
#include "qorvelUnit.h"

#include "ErrorReport.h"
#include "GridEditing.h"
#include "StringGridWidget.h"

#include <QPainter>

namespace {

// Background for every cell that paintsGrey selects, painted over the whole cell rectangle before
// its text.
const QColor kButtonFace(0xF0, 0xF0, 0xF0);  // clBtnFace
// Pixels between the left edge of a grey cell and its text, so the text does not touch the grid
// line.
constexpr int kGreyTextInset = 2;

}  // namespace

// Every grid and menu signal is routed through runReported, so an exception in a handler is
// reported rather than left to escape the Qt event loop. This must run once StringGrid1,
// StringGrid2, N1, N2, N3 and UNDO1 exist.
void TQorvelForm::connectGridEditing()
{
    using qorvel::runReported;
    using qorvel::StringGridWidget;
    // The handlers below all go through gridEditing, so it is created before any signal can reach
    // them.
    gridEditing = new qorvel::GridEditing(*this);
    // gridEditing is the context object of every connection, so Qt drops them all when it is
    // destroyed and no lambda runs on a form without its editing state.
    QObject* context = gridEditing;

    // The handler writes its answer through canSelect, which the grid reads once the signal
    // returns.
    connect(StringGrid1, &StringGridWidget::selectCell, context, [this](int col, int row, bool& canSelect) {
        runReported([&] { StringGrid1SelectCell(col, row, canSelect); });
    });
    connect(StringGrid1, &StringGridWidget::setEditText, context, [this](int col, int row, const QString& value) {
        runReported([&] { StringGrid1SetEditText(col, row, value); });
    });
    // Only StringGrid1 gets the custom cell drawing; StringGrid2 keeps its own.
    connect(StringGrid1, &StringGridWidget::drawCell, context,
            [this](int col, int row, const QRect& rect, StringGridWidget::DrawState state, QPainter& painter) {
                runReported([&] { StringGrid1DrawCell(col, row, rect, state, painter); });
            });
    // Both grids share one set of click, key and mouse handlers; the mouse handlers also get the
    // grid that raised the event.
    for (StringGridWidget* grid : {StringGrid1, StringGrid2}) {
        connect(grid, &StringGridWidget::click, context, [this] { runReported([this] { StringGrid1Click(); }); });
        connect(grid, &StringGridWidget::fixedCellClick, context,
                [this](int col, int row) { runReported([&] { StringGrid1FixedCellClick(col, row); }); });
        connect(grid, &StringGridWidget::keyPress, context,
                [this](char16_t& key) { runReported([&] { StringGrid1KeyPress(key); }); });
        connect(grid, &StringGridWidget::keyUp, context, [this](std::uint16_t key, Qt::KeyboardModifiers shift) {
            runReported([&] { StringGrid1KeyUp(key, shift); });
        });
        connect(grid, &StringGridWidget::mouseDown, context,
                [this, grid](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                    runReported([&] { StringGrid1MouseDown(grid, button, shift, x, y); });
                });
        connect(grid, &StringGridWidget::mouseMove, context, [this, grid](Qt::KeyboardModifiers shift, int x, int y) {
            runReported([&] { StringGrid1MouseMove(grid, shift, x, y); });
        });
        connect(grid, &StringGridWidget::mouseUp, context,
                [this, grid](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                    runReported([&] { StringGrid1MouseUp(grid, button, shift, x, y); });
                });
    }
    connect(N1, &QAction::triggered, context, [this] { runReported([this] { N1Click(); }); });
    connect(N2, &QAction::triggered, context, [this] { runReported([this] { N2Click(); }); });
    connect(N3, &QAction::triggered, context, [this] { runReported([this] { N3Click(); }); });
    connect(UNDO1, &QAction::triggered, context, [this] { runReported([this] { UNDO1Click(); }); });
}

void TQorvelForm::StringGrid1KeyPress(char16_t& key) { gridEditing->handlers.keyPress(key); }

void TQorvelForm::StringGrid1FixedCellClick(int col, int row) { gridEditing->handlers.fixedCellClick(col, row); }

void TQorvelForm::StringGrid1MouseDown(qorvel::StringGridWidget* sender, Qt::MouseButton button,
                                       Qt::KeyboardModifiers, int x, int y)
{
    // Pixel to cell is mapped by the grid that sent the event, since the two grids need not share
    // a layout.
    const qorvel::GridCoord cell = sender->mouseToCell(QPoint(x, y));
    // Only left versus any other button reaches the handler; the modifiers are dropped.
    gridEditing->handlers.mouseDown(button == Qt::LeftButton, cell.col, cell.row);
}

void TQorvelForm::StringGrid1MouseMove(qorvel::StringGridWidget* sender, Qt::KeyboardModifiers, int x, int y)
{
    const qorvel::GridCoord cell = sender->mouseToCell(QPoint(x, y));
    gridEditing->handlers.mouseMove(cell.col, cell.row);
}

void TQorvelForm::StringGrid1MouseUp(qorvel::StringGridWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    gridEditing->handlers.mouseUp();
}

void TQorvelForm::StringGrid1SelectCell(int col, int row, bool& canSelect)
{
    // The handler's answer replaces whatever canSelect held when the grid emitted.
    canSelect = gridEditing->handlers.selectCell(col, row);
}

void TQorvelForm::StringGrid1SetEditText(int col, int row, const QString&)
{
    // Only the position is passed on; the edited text itself is not used here.
    gridEditing->handlers.setEditText(col, row);
}

void TQorvelForm::StringGrid1Click() { gridEditing->handlers.click(); }

void TQorvelForm::StringGrid1DrawCell(int col, int row, const QRect& rect, qorvel::StringGridWidget::DrawState state,
                                      QPainter& painter)
{
    // For cells paintsGrey rejects, nothing is painted here.
    if (!gridEditing->handlers.paintsGrey(col, state.testFlag(qorvel::StringGridWidget::gdFixed))) return;
    painter.fillRect(rect, kButtonFace);
    // The highlight text colour would be white on the grey.
    if (state.testFlag(qorvel::StringGridWidget::gdSelected)) painter.setPen(StringGrid1->palette().color(QPalette::Text));
    // The text is read from StringGrid1's grid model at (col, row), inset from the left, on a
    // single line, centred vertically.
    painter.drawText(rect.adjusted(kGreyTextInset, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QString::fromStdU16String(StringGrid1->grid().cell(col, row)));
}
