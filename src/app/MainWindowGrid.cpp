// The handlers of the grid's events: Enter movement, header and drag
// selection, the status panels, edit tracking and the grey columns.
#include "MainWindow.h"

#include "ErrorReport.h"
#include "GridEditing.h"
#include "StringGridWidget.h"

#include <QPainter>

namespace {

// Fill of the cells paintsGrey picks; kGreyTextInset pixels keep their redrawn text off the cell's
// top and left edges.
const QColor kButtonFace(0xF0, 0xF0, 0xF0);  // clBtnFace
constexpr int kGreyTextInset = 2;
const QColor kBlockMark(0x80, 0x80, 0x80);
// Length in pixels of the block mark triangle's two sides along the cell's top and right edges.
constexpr int kBlockMarkSize = 7;

// A grey corner, top right: the cell shows a text of a block definition.
void paintBlockMark(QPainter& painter, const QRect& rect)
{
    const QPoint corner = rect.topRight();
    // The right angle sits in the top-right corner: a corner at (100,10) gives the points
    // (100,10), (93,10) and (100,17).
    const QPoint triangle[3] = {corner, corner - QPoint(kBlockMarkSize, 0), corner + QPoint(0, kBlockMarkSize)};
    // save and restore keep the no-pen, grey-brush state out of the painter the grid later uses
    // for the cell's text.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBlockMark);
    painter.drawPolygon(triangle, 3);
    painter.restore();
}

}  // namespace

void MainWindow::connectGridEditing()
{
    using qorvel::runReported;
    using qorvel::StringGridWidget;
    // GridEditing is the context of every connection below, so destroying it disconnects all of
    // them.
    gridEditing = new qorvel::GridEditing(*this);
    QObject* context = gridEditing;

    // Cell selection, edit text and custom drawing are connected only for the main grid; the
    // snapshot grid shares just the events in the loop below.
    connect(grid, &StringGridWidget::selectCell, context, [this](int col, int row, bool& canSelect) {
        runReported([&] { onGridSelectCell(col, row, canSelect); });
    });
    connect(grid, &StringGridWidget::setEditText, context, [this](int col, int row, const QString& value) {
        runReported([&] { onGridSetEditText(col, row, value); });
    });
    connect(grid, &StringGridWidget::drawCell, context,
            [this](int col, int row, const QRect& rect, StringGridWidget::DrawState state, QPainter& painter) {
                runReported([&] { onGridDrawCell(col, row, rect, state, painter); });
            });
    // Inside the loop, grid names each of the two grids in turn. The mouse lambdas capture it, so
    // the handlers map coordinates on the grid that sent the event.
    for (StringGridWidget* grid : {grid, snapshotGrid}) {
        connect(grid, &StringGridWidget::click, context, [this] { runReported([this] { onGridClick(); }); });
        connect(grid, &StringGridWidget::fixedCellClick, context,
                [this](int col, int row) { runReported([&] { onGridFixedCellClick(col, row); }); });
        connect(grid, &StringGridWidget::keyPress, context,
                [this](char16_t& key) { runReported([&] { onGridKeyPress(key); }); });
        connect(grid, &StringGridWidget::keyUp, context, [this](std::uint16_t key, Qt::KeyboardModifiers shift) {
            // Key-up, which reaches the grid commands, goes through runCommand, where every other
            // event here uses runReported.
            runCommand([&] { onGridKeyUp(key, shift); });
        });
        connect(grid, &StringGridWidget::mouseDown, context,
                [this, grid](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                    runReported([&] { onGridMouseDown(grid, button, shift, x, y); });
                });
        connect(grid, &StringGridWidget::mouseMove, context, [this, grid](Qt::KeyboardModifiers shift, int x, int y) {
            runReported([&] { onGridMouseMove(grid, shift, x, y); });
        });
        connect(grid, &StringGridWidget::mouseUp, context,
                [this, grid](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                    runReported([&] { onGridMouseUp(grid, button, shift, x, y); });
                });
    }
}

void MainWindow::onGridKeyPress(char16_t& key) { gridEditing->handlers.keyPress(key); }

void MainWindow::onGridFixedCellClick(int col, int row) { gridEditing->handlers.fixedCellClick(col, row); }

void MainWindow::onGridMouseDown(qorvel::StringGridWidget* sender, Qt::MouseButton button,
                                       Qt::KeyboardModifiers, int x, int y)
{
    // The press position becomes a cell of the sending grid. The handlers get only that cell and
    // whether it was the left button, not the modifiers.
    const qorvel::GridCoord cell = sender->mouseToCell(QPoint(x, y));
    gridEditing->handlers.mouseDown(button == Qt::LeftButton, cell.col, cell.row);
}

void MainWindow::onGridMouseMove(qorvel::StringGridWidget* sender, Qt::KeyboardModifiers, int x, int y)
{
    const qorvel::GridCoord cell = sender->mouseToCell(QPoint(x, y));
    gridEditing->handlers.mouseMove(cell.col, cell.row);
}

void MainWindow::onGridMouseUp(qorvel::StringGridWidget*, Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    gridEditing->handlers.mouseUp();
}

void MainWindow::onGridSelectCell(int col, int row, bool& canSelect)
{
    // The handlers' answer decides, through the reference, whether the grid may move to the cell.
    canSelect = gridEditing->handlers.selectCell(col, row);
}

void MainWindow::onGridSetEditText(int col, int row, const QString&)
{
    gridEditing->handlers.setEditText(col, row);
}

void MainWindow::onGridClick() { gridEditing->handlers.click(); }

void MainWindow::onGridDrawCell(int col, int row, const QRect& rect, qorvel::StringGridWidget::DrawState state,
                                      QPainter& painter)
{
    const bool fixed = state.testFlag(qorvel::StringGridWidget::gdFixed);
    // Non-fixed cells whose object blockTexts maps to a non-empty block get the corner mark.
    if (!fixed && !blockTexts.blockOf(grid->grid().object(col, row)).empty()) paintBlockMark(painter, rect);
    // Cells paintsGrey rejects keep the grid's own painting; the rest are filled grey and their
    // text is drawn again.
    if (!gridEditing->handlers.paintsGrey(col, fixed)) return;
    painter.fillRect(rect, kButtonFace);
    // The highlight text colour would be white on the grey.
    if (state.testFlag(qorvel::StringGridWidget::gdSelected)) painter.setPen(grid->palette().color(QPalette::Text));
    // The cell's UTF-16 text is drawn over the fill, inset two pixels from the top and left only.
    grid->paintText(painter, rect.adjusted(kGreyTextInset, kGreyTextInset, 0, 0),
                    QString::fromStdU16String(grid->grid().cell(col, row)));
}
