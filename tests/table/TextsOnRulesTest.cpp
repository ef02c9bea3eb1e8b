// A text whose placement point lies on a rule of its table, as found on real
// sheets (a 求積表 whose texts sit on their row rules), belongs to the cell
// its box lies in; every other text stays where its placement point is.
#include "SheetDrawing.h"
#include "table/Capture.h"
#include "table/TableAround.h"
#include "table/TableCells.h"

#include <gtest/gtest.h>

#include <string>

using namespace qorvel;
using namespace qorvel::sheet;

namespace {

// Two columns, 0..60 and 60..100, and two rows, 0..10 and 10..20.
std::vector<TQorvelLine> twoByTwo()
{
    std::vector<TQorvelLine> lines;
    // Vertical rules at x 0, 60 and 100 span y 0 to 20, and horizontal rules at y 0, 10 and 20
    // span x 0 to 100, so y = 10 is the rule that both rows share.
    for (double x : {0.0, 60.0, 100.0}) lines.push_back(line(x, 0, x, 20));
    for (double y : {0.0, 10.0, 20.0}) lines.push_back(line(0, y, 100, y));
    return lines;
}

// Every case gets a height of 2.5 and objID 1, so only the placement point, code, line mode, width
// factor and box width differ between cases; a boxWidth of 0 is the default.
TQorvelText placed(std::u16string s, double x, double y, std::int32_t code, bool multiline, double widthFactor = 1,
                   double boxWidth = 0)
{
    TQorvelText t = text(std::move(s), x, y);
    t.code = code;
    t.multiline = multiline;
    t.height = 2.5;
    t.widthFactor = widthFactor;
    t.boxWidth = boxWidth;
    t.objID = 1;
    return t;
}

// Its box reaches past the table's outline.
TQorvelText tall(TQorvelText t)
{
    // A height of 25 exceeds the table's whole height of 20, so the box cannot lie within a single
    // row.
    t.height = 25;
    return t;
}

std::vector<std::vector<std::u16string>> cellsOf(const TableData& data)
{
    const TableCells cells(data);
    // The rows are sized first because row(r, ...) is handed an existing vector for each row.
    std::vector<std::vector<std::u16string>> rows(static_cast<std::size_t>(cells.rows()));
    for (int r = 0; r < cells.rows(); ++r) cells.row(r, rows[static_cast<std::size_t>(r)]);
    return rows;
}

struct Case {
    const char* what;
    TQorvelText text;
    int row, col;  // the cell it shows in, top row first
};

}  // namespace

TEST(TextsOnRules, ATextOnARuleIsInTheCellItsBoxLiesIn)
{
    const Case cases[] = {
        {"TEXT on its baseline on the middle row rule", placed(u"12.50", 2, 10, 1, false), 0, 0},
        {"TEXT a hair below the row rule, within the tolerance", placed(u"12.50", 2, 9.95, 1, false), 0, 0},
        {"TEXT hanging from the row rule by its top", placed(u"12.50", 2, 10, 7, false), 1, 0},
        {"TEXT on the bottom rule of the table", placed(u"12.50", 2, 0, 1, false), 1, 0},
        {"right-aligned TEXT ending on the column rule", placed(u"12.50", 60, 5, 3, false), 1, 0},
        {"TEXT starting on the column rule", placed(u"12.50", 60, 5, 1, false), 1, 1},
        {"MTEXT attached top left on the row rule", placed(u"a\nb", 2, 10, 1, true), 1, 0},
        {"MTEXT attached bottom right on the column rule", placed(u"a", 60, 12, 9, true, 1, 20), 0, 0},
        {"MTEXT of many lines hanging from the row rule", placed(u"1\n2\n3\n4\n5\n6\n7\n8", 2, 10, 1, true), 1, 0},
        {"MTEXT of many lines standing on the row rule", placed(u"1\n2\n3\n4\n5\n6\n7\n8", 2, 10, 7, true), 0, 0},
        {"TEXT taller than the table hanging from the row rule", tall(placed(u"12.50", 2, 10, 7, false)), 1, 0},
        {"TEXT strictly inside a cell, near a rule", placed(u"12.50", 2, 10.5, 1, false), 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh TableData for each case keeps each text alone in the table.
        TableData data;
        data.lineList = twoByTwo();
        data.textList = {c.text};
        // With one table in the data, theOnlyTable lays out just that table's bounds and texts.
        layOutTable(data, 0.1, theOnlyTable);
        // Every cell but the expected one stays empty, so a text shown in no cell, in two cells or
        // in the wrong one fails the comparison.
        std::vector<std::vector<std::u16string>> expected(2, std::vector<std::u16string>(2));
        expected[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.col)] = c.text.sText;
        EXPECT_EQ(cellsOf(data), expected) << c.what;
    }
}

TEST(TextsOnRules, TheTableAroundAPointTakesATextOnItsRule)
{
    Sheet s;
    s.lines = twoByTwo();
    s.texts = {placed(u"12.50", 2, 10, 1, false), placed(u"b", 70, 5, 1, false)};
    // Point (80, 15) lies in the top-right cell. Text 0 sits at (2, 10) on the middle row rule,
    // yet it is still counted among the table's texts, in list order.
    const std::optional<TableAround> around = TableLocator(s.lines, s.texts, 0.1).around(80, 15);
    ASSERT_TRUE(around);
    EXPECT_EQ(around->texts, (std::vector<int>{0, 1}));
}
