#include "ClickedPick.h"
#include "app/PickView.h"
#include "app/StringGridWidget.h"
#include "app/MainWindow.h"

#include "cli/ShellTable.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The sheet of three tables (tests/cli/sheet_drawing.py). A table picked in
// the pick view by a click inside it and captured by "取得" gives the grid
// that `qorvel-table export --table N` gives.
TEST(PickedTable, TheWindowsCaptureOfAPickedTableIsTheGridExportGivesForIt)
{
    QTemporaryDir dir;
    const QString drawing = dir.filePath(QStringLiteral("sheet.dxf"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QORVEL_DXF_FIXTURES "/sheet_tables.dxf"), drawing));
    struct Case {
        std::size_t number;
        qorvel::DxfPoint2 inside;  // an empty spot
        std::vector<qorvel::GridRect> spans;
    } const cases[] = {
        {1, {128, 252}, {{4, 3, 4, 5}}},
        {2, {405, 275}, {{2, 1, 3, 1}}},
        {3, {315, 12}, {{1, 1, 4, 1}, {3, 4, 3, 5}, {4, 4, 4, 5}, {3, 6, 4, 6}}},
    };
    for (const Case& c : cases) {
        MainWindow form(dir.filePath(QStringLiteral("qorvel.ini")));
        form.drawingHost.setPickFunction(clickAt(c.inside));
        ASSERT_TRUE(form.openDrawing(drawing));
        form.captureButton->click();
        const qorvel::StringGrid& grid = form.grid->grid();

        qorvel::TableArguments arguments;
        arguments.files = {drawing.toStdString()};
        arguments.table = c.number;
        std::ostringstream log;
        qorvel::ShellTable shell(arguments, log);
        ASSERT_EQ(shell.capture(), qorvel::CommandOutcome::Completed);
        const qorvel::TsvRows exported = shell.cells();
        ASSERT_EQ(static_cast<std::size_t>(grid.rowCount() - 1), exported.size()) << c.number;
        for (int r = 1; r < grid.rowCount(); ++r)
            for (int col = 1; col < grid.colCount(); ++col)
                EXPECT_EQ(grid.cell(col, r), exported[static_cast<std::size_t>(r - 1)].at(static_cast<std::size_t>(col - 1)))
                    << c.number << ": " << col << ", " << r;
        EXPECT_EQ(grid.spans(), c.spans) << c.number;
    }
}

// A title block drawn as a scaled block with ATTRIBs
// (tests/cli/block_drawing.py), picked by a click in the empty cell of its
// invisible ATTRIB: the grid export gives, its labels marked as the block's.
TEST(PickedTable, ATitleBlockInABlockIsPickedByAClickInside)
{
    QTemporaryDir dir;
    const QString drawing = dir.filePath(QStringLiteral("title.dxf"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QORVEL_DXF_FIXTURES "/title_block_scaled.dxf"), drawing));
    MainWindow form(dir.filePath(QStringLiteral("qorvel.ini")));
    form.drawingHost.setPickFunction(clickAt(qorvel::DxfPoint2{300, 68}));
    ASSERT_TRUE(form.openDrawing(drawing));
    form.captureButton->click();
    const qorvel::StringGrid& grid = form.grid->grid();
    const std::vector<std::vector<std::u16string>> expected = {{u"図番", u"Q-1001", u"改訂", u"A"},
                                                               {u"日付", u"2024-04-01", u"材質", u"SS400"},
                                                               {u"尺度", u"1:2", u"備考", u""},
                                                               {u"設計", u"", u"承認", u"佐藤"}};
    SCOPED_TRACE(form.logView->toPlainText().toStdString());
    ASSERT_EQ(grid.rowCount(), 5);
    ASSERT_EQ(grid.colCount(), 5);
    for (int r = 1; r < 5; ++r)
        for (int c = 1; c < 5; ++c)
            EXPECT_EQ(grid.cell(c, r), expected[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)]);
    EXPECT_EQ(form.blockTexts.blockOf(grid.object(1, 1)), u"TITLE");
    EXPECT_EQ(form.blockTexts.blockOf(grid.object(2, 1)), u"");
    EXPECT_NE(grid.object(2, 4), 0);  // the empty ATTRIB's cell takes a typed value
}

// A Shift-JIS table of MTEXT cells and cells of two TEXTs
// (tests/fuzz/seeds/make_seeds.py), picked by a click in an empty cell:
// every cell shows its plain text, a line each text or paragraph.
TEST(PickedTable, MTextAndTwoTextCellsShowTheirLines)
{
    QTemporaryDir dir;
    const QString drawing = dir.filePath(QStringLiteral("mtext.dxf"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QORVEL_MTEXT_DRAWING), drawing));
    MainWindow form(dir.filePath(QStringLiteral("qorvel.ini")));
    form.drawingHost.setPickFunction(clickAt(qorvel::DxfPoint2{100, -25}));
    ASSERT_TRUE(form.openDrawing(drawing));
    form.captureButton->click();
    const qorvel::StringGrid& grid = form.grid->grid();
    ASSERT_EQ(grid.colCount(), 4);
    ASSERT_EQ(grid.rowCount(), 5);
    std::u16string longNote(100, u'長');
    EXPECT_EQ(grid.cell(1, 1), u"品名");
    EXPECT_EQ(grid.cell(3, 1), u"備考");
    EXPECT_EQ(grid.cell(1, 2), u"第一\n第二");
    EXPECT_EQ(grid.cell(2, 2), u"上\n下");
    EXPECT_EQ(grid.cell(3, 2), longNote + u"表\n終");
    EXPECT_EQ(grid.cell(2, 3), u"a b1/2");
    EXPECT_EQ(grid.cell(3, 4), u"x");
}

}  // namespace
