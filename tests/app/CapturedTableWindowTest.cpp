#include "ClickedPick.h"
#include "app/PickView.h"
#include "app/StringGridWidget.h"
#include "app/MainWindow.h"

#include "host/dxf/DxfPick.h"

#include <QFile>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Drawing {
    const char* path;
    qorvel::PickFunction pick;
};

// The bundled sample, taken whole; the title strips of two real A3 sheets
// and a table of MTEXT cells, clicked in an empty cell.
const Drawing drawings[] = {
    {QORVEL_SAMPLE_DXF, qorvel::pickAll},
    {QORVEL_DXF_FIXTURES "/real_sheets/site_plan_02.dxf", clickAt({300, 20})},
    {QORVEL_DXF_FIXTURES "/real_sheets/site_plan_09.dxf", clickAt({300, 20})},
    {QORVEL_MTEXT_DRAWING, clickAt({100, -25})},
};

// The rows and columns with the line after each.
QSize sizeOfEveryCell(const qorvel::StringGrid& grid)
{
    QSize size;
    for (int c = 0; c < grid.colCount(); ++c) size.rwidth() += grid.colWidth(c) + 1;
    for (int r = 0; r < grid.rowCount(); ++r) size.rheight() += grid.rowHeight(r) + 1;
    return size;
}

class CapturedTableWindow : public ::testing::Test {
protected:
    std::unique_ptr<MainWindow> captured(const Drawing& drawing, bool maximized = false)
    {
        const QString copy = dir_.filePath(QStringLiteral("drawing.dxf"));
        QFile::remove(copy);
        EXPECT_TRUE(QFile::copy(QString::fromUtf8(drawing.path), copy));
        auto form = std::make_unique<MainWindow>(iniPath());
        form->drawingHost.setPickFunction(drawing.pick);
        if (maximized) form->showMaximized();
        else form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_TRUE(form->openDrawing(copy));
        form->captureButton->click();
        return form;
    }
    QString iniPath() const { return dir_.filePath(QStringLiteral("qorvel.ini")); }

private:
    QTemporaryDir dir_;
};

// Every cell's text fits its row and column at the grid's font: a line
// height per line (up to six) below the top margin of 2 px, and its widest
// line beside the left one; a merged cell across its rows and columns.
TEST_F(CapturedTableWindow, EveryCellsTextFitsItsRowsAndColumnsAtTheGridsFont)
{
    for (const Drawing& drawing : drawings) {
        SCOPED_TRACE(drawing.path);
        auto form = captured(drawing);
        const qorvel::StringGrid& grid = form->grid->grid();
        ASSERT_GT(grid.rowCount(), 2) << form->logView->toPlainText().toStdString();
        const QFontMetrics metrics(form->grid->font());
        for (int r = 0; r < grid.rowCount(); ++r)
            for (int c = 0; c < grid.colCount(); ++c) {
                if (grid.covered(c, r) || grid.cell(c, r).empty()) continue;
                const qorvel::GridRect span = r == 0 || c == 0 ? qorvel::GridRect{c, r, c, r} : grid.spanAt(c, r);
                int width = 0;
                for (int k = span.left; k <= span.right; ++k) width += grid.colWidth(k) + (k > span.left);
                int height = 0;
                for (int k = span.top; k <= span.bottom; ++k) height += grid.rowHeight(k) + (k > span.top);
                const QStringList lines = QString::fromStdU16String(grid.cell(c, r)).split(QLatin1Char('\n'));
                int widest = 0;
                for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
                const auto shown = std::min<qsizetype>(lines.size(), 6);
                EXPECT_GE(height, 2 + shown * metrics.lineSpacing()) << c << "," << r;
                EXPECT_GE(width, 2 + widest) << c << "," << r;
            }
    }
}

// After the capture the window shows the whole table, as far as the
// screen's room goes; the next start is at the user's size again.
TEST_F(CapturedTableWindow, TheWindowGrowsToShowTheWholeTableWithinTheScreen)
{
    for (const Drawing& drawing : drawings) {
        SCOPED_TRACE(drawing.path);
        auto form = captured(drawing);
        const QRect available = form->screen()->availableGeometry();
        EXPECT_TRUE(available.contains(form->frameGeometry())) << form->frameGeometry().width();
        const QSize whole = sizeOfEveryCell(form->grid->grid()) + QSize(2, 2);  // and the grid's frame
        if (form->frameGeometry().width() < available.width()) {
            EXPECT_GE(form->grid->width(), whole.width());
        }
        if (form->frameGeometry().height() < available.height()) {
            EXPECT_GE(form->grid->height(), whole.height());
        }
        EXPECT_TRUE(form->close());
        auto again = std::make_unique<MainWindow>(iniPath());
        EXPECT_EQ(again->size(), QSize(584, 349));
    }
}

TEST_F(CapturedTableWindow, AMaximizedWindowStaysAsItIs)
{
    auto form = captured(drawings[1], true);
    ASSERT_TRUE(form->isMaximized());
    EXPECT_EQ(form->frameGeometry(), form->screen()->availableGeometry());
}

// Opened, the log says what to do next; captured, it says what came in, in
// words, below the figures.
TEST_F(CapturedTableWindow, TheLogSaysWhatToDoAndWhatCameIn)
{
    auto form = captured(drawings[1]);
    const QStringList log = form->logView->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(log.back(), QStringLiteral("表を取り込みました: 7 列 × 5 行、文字 62 件"));
    EXPECT_TRUE(log.contains(QStringLiteral("Tate = 8")));

    MainWindow opened(iniPath());
    ASSERT_TRUE(opened.openDrawing(QStringLiteral(QORVEL_SAMPLE_DXF)));
    EXPECT_EQ(opened.logView->toPlainText(), QStringLiteral("図面を開きました: table-ja.dxf\n文字コード: ANSI_932 (図面の宣言)\n"
                                                            "「取得」を押して、表の中をクリックしてください。"));
}

}  // namespace
