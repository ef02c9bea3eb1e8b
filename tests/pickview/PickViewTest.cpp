#include "SmallDrawing.h"
#include "app/PickView.h"
#include "app/ShapeDrawing.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

using namespace qorvel;

namespace {

// Made once and never destroyed: tearing Qt down among other static
// destructors at exit crashes.
void startApplication()
{
    static int argc = 1;
    static char name[] = "pickview_tests";
    static char* argv[] = {name, nullptr};
    static auto* app = new QApplication(argc, argv);
    (void)app;
}

bool nearColour(const QColor& pixel, const QColor& wanted)
{
    return std::abs(pixel.red() - wanted.red()) + std::abs(pixel.green() - wanted.green())
               + std::abs(pixel.blue() - wanted.blue())
           < 40;
}

// What the view shows at the drawing point (x, y), give or take a pixel:
// the colours there other than the background.
std::vector<QColor> paintedAround(const PickView& view, const QImage& image, double x, double y)
{
    const QColor background = image.pixelColor(view.drawingArea().topLeft());
    const QPointF at = view.toScreen({x, y});
    std::vector<QColor> painted;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QColor pixel = image.pixelColor(static_cast<int>(std::floor(at.x())) + dx, static_cast<int>(std::floor(at.y())) + dy);
            if (pixel != background) painted.push_back(pixel);
        }
    return painted;
}

// A square frame 10 000 units wide with text 1 unit high in its middle.
std::string frameWithATinyText()
{
    std::string entities;
    int handle = 0x20;
    auto line = [&](int x1, int y1, int x2, int y2) {
        entities += "  0\nLINE\n  5\n" + std::to_string(handle++) + "\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n"
                    " 10\n" + std::to_string(x1) + "\n 20\n" + std::to_string(y1) + "\n 30\n0\n 11\n" + std::to_string(x2)
                    + "\n 21\n" + std::to_string(y2) + "\n 31\n0\n";
    };
    line(0, 0, 10000, 0);
    line(10000, 0, 10000, 10000);
    line(10000, 10000, 0, 10000);
    line(0, 10000, 0, 0);
    entities += "  0\nTEXT\n  5\n30\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n5000\n 20\n5000\n 30\n0\n"
                " 40\n1\n  1\nx\n100\nAcDbText\n";
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1024\n  9\n$HANDSEED\n  5\n40\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
}

// The small drawing's model space: text 1 near (5, 47.5), text 2 centred on
// (40, 15), line 3 from (0, 0) to (60, 0).
class PickViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startApplication();
        // ctest runs the cases side by side: each its own file.
        path = std::filesystem::temp_directory_path()
               / ("qorvel-pickview-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())
                  + ".dxf");
        std::ofstream(path, std::ios::binary) << test::smallDrawing();
        drawing = DxfDrawing::open(path.string());
    }
    void TearDown() override { std::filesystem::remove(path); }

    std::unique_ptr<PickView> show(const char16_t* filter)
    {
        auto view = std::make_unique<PickView>(*drawing, EntityFilter(filter));
        view->resize(600, 500);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        return view;
    }
    static QPoint at(const PickView& view, double x, double y) { return view.toScreen({x, y}).toPoint(); }
    static void drag(PickView& view, QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(&view, Qt::LeftButton, modifiers, from);
        QTest::mouseMove(&view, (from + to) / 2);
        QTest::mouseMove(&view, to);
        QTest::mouseRelease(&view, Qt::LeftButton, modifiers, to);
    }

    std::filesystem::path path;
    std::unique_ptr<DxfDrawing> drawing;
};

TEST_F(PickViewTest, WindowToTheRightTakesWhatLiesInsideCuttingTheRulesAtItsEdges)
{
    auto view = show(u"TEXT,*LINE");
    drag(*view, at(*view, -2, 60), at(*view, 30, -2));
    EXPECT_EQ(view->picked().ids, (std::vector<std::int32_t>{1}));
    // The line from (0, 0) to (60, 0) as far as the window reaches; text 2 only partly inside stays out.
    const std::vector<DxfPiece> pieces = view->picked().pieces;
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].id, 3);
    EXPECT_EQ(pieces[0].st[0], 0.0);
    EXPECT_NEAR(pieces[0].ed[0], 30.0, 0.5);
    EXPECT_EQ(pieces[0].ed[1], 0.0);
    EXPECT_EQ(view->pickedCount(), 2);
    drag(*view, at(*view, -2, 60), at(*view, 62, -2));
    EXPECT_EQ(view->picked().ids, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_TRUE(view->picked().pieces.empty());
    EXPECT_TRUE(view->statusText().startsWith(QStringLiteral("選択: 3 個")));
}

TEST_F(PickViewTest, CrossingToTheLeftTakesWhatItTouches)
{
    auto view = show(u"TEXT,*LINE");
    drag(*view, at(*view, 31, 2), at(*view, 29, -2));
    EXPECT_EQ(view->picked().ids, (std::vector<std::int32_t>{3}));
}

TEST_F(PickViewTest, ClickAddsAndShiftClickRemoves)
{
    auto view = show(u"TEXT,*LINE");
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, at(*view, 30, 0));
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, at(*view, 40, 15));
    EXPECT_EQ(view->picked().ids, (std::vector<std::int32_t>{2, 3}));
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::ShiftModifier, at(*view, 30, 0));
    EXPECT_EQ(view->picked().ids, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(view->pickedCount(), 1);
}

TEST_F(PickViewTest, EntitiesTheFilterRefusesCannotBePicked)
{
    auto view = show(u"TEXT");
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, at(*view, 30, 0));
    EXPECT_TRUE(view->picked().ids.empty());
    drag(*view, at(*view, -2, 60), at(*view, 62, -2));
    EXPECT_EQ(view->picked().ids, (std::vector<std::int32_t>{1, 2}));
}

TEST_F(PickViewTest, WheelZoomsAboutTheCursor)
{
    auto view = show(u"TEXT,*LINE");
    QPoint cursor = at(*view, 40, 15);
    QPointF before = view->toScreen({40, 15});
    QPointF far = view->toScreen({0, 0});
    QWheelEvent wheel(cursor, view->mapToGlobal(cursor), {}, {0, 240}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &wheel);
    QPointF after = view->toScreen({40, 15});
    EXPECT_NEAR(after.x(), before.x(), 1.0);
    EXPECT_NEAR(after.y(), before.y(), 1.0);
    EXPECT_GT(std::abs(view->toScreen({0, 0}).x() - after.x()), std::abs(far.x() - before.x()) * 1.3);
}

// Zoomed in, a picked text is still its letters, on a highlight.
TEST_F(PickViewTest, ZoomedInAPickedTextIsDrawnAsTextOnItsHighlight)
{
    auto view = show(u"TEXT,*LINE");
    const QPoint middle = at(*view, 40, 15);
    QWheelEvent wheel(middle, view->mapToGlobal(middle), {}, {0, 4 * 120}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &wheel);
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, at(*view, 40, 15));
    ASSERT_EQ(view->picked().ids, (std::vector<std::int32_t>{2}));
    const QRectF box = QRectF(view->toScreen({37.5, 16.25}), view->toScreen({42.5, 13.75})).adjusted(4, 4, -4, -4);
    ASSERT_GT(box.height(), 30);
    const QImage image = view->grab().toImage();
    int letters = 0, highlight = 0;
    for (int y = static_cast<int>(box.top()); y < box.bottom(); ++y)
        for (int x = static_cast<int>(box.left()); x < box.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            letters += nearColour(pixel, pickedColour);
            highlight += pixel.red() > 60 && pixel.red() < 130;
        }
    EXPECT_GT(letters, 20);
    EXPECT_GT(highlight, box.width() * box.height() / 3);
}

TEST_F(PickViewTest, MiddleButtonPans)
{
    auto view = show(u"TEXT,*LINE");
    QPointF before = view->toScreen({30, 0});
    QPoint start(300, 250);
    QTest::mousePress(view.get(), Qt::MiddleButton, {}, start);
    QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(50, 20)), view->mapToGlobal(QPointF(start + QPoint(50, 20))),
                     Qt::NoButton, Qt::MiddleButton, {});
    QApplication::sendEvent(view.get(), &move);
    QTest::mouseRelease(view.get(), Qt::MiddleButton, {}, start + QPoint(50, 20));
    QPointF after = view->toScreen({30, 0});
    EXPECT_NEAR(after.x() - before.x(), 50, 1.0);
    EXPECT_NEAR(after.y() - before.y(), 20, 1.0);
}

// Each gesture the view takes, as its hint line names it.
TEST_F(PickViewTest, TheHintNamesEveryGesture)
{
    auto view = show(u"TEXT,*LINE");
    for (const char* gesture : {"右へドラッグ: 窓選択", "左へドラッグ: 交差選択", "クリック: 追加", "表の中の空所をクリック: 表全体",
                                "Shift: 除外", "ホイール: 拡大縮小", "中ボタンドラッグ: 移動", "Enter・右クリック: 確定", "Esc: 中止"})
        EXPECT_TRUE(view->statusText().contains(QString::fromUtf8(gesture))) << gesture;
}

TEST_F(PickViewTest, EnterAndRightClickFinishEscAndClosingCancel)
{
    auto pickWith = [&](const std::function<void(QWidget*)>& finish) {
        QTimer::singleShot(0, [&] {
            auto* view = qobject_cast<PickView*>(QApplication::activeModalWidget());
            ASSERT_NE(view, nullptr);
            QTest::mouseClick(view, Qt::LeftButton, {}, at(*view, 30, 0));
            finish(view);
        });
        const std::optional<DxfPicked> picked = PickView::pick(nullptr, *drawing, EntityFilter(u"TEXT,*LINE"));
        return picked ? std::optional(picked->ids) : std::nullopt;
    };
    EXPECT_EQ(pickWith([](QWidget* v) { QTest::keyClick(v, Qt::Key_Return); }), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(pickWith([](QWidget* v) { QTest::mouseClick(v, Qt::RightButton, {}, QPoint(5, 5)); }),
              (std::vector<std::int32_t>{3}));
    EXPECT_EQ(pickWith([](QWidget* v) { QTest::keyClick(v, Qt::Key_Escape); }), std::nullopt);
    EXPECT_EQ(pickWith([](QWidget* v) { v->close(); }), std::nullopt);
    EXPECT_EQ(pickWith([](QWidget* v) {
                  QTest::mouseClick(v, Qt::LeftButton, Qt::ShiftModifier, at(*qobject_cast<PickView*>(v), 30, 0));
                  QTest::keyClick(v, Qt::Key_Return);
              }),
              std::vector<std::int32_t>{});
}

// Shown whole, the text is far under a pixel: a mark shows where it is, in
// the picked colour once picked, and the frame's rules are drawn.
TEST(PickViewZoom, AtTheFitZoomATextUnderAPixelIsAMarkAmongTheRules)
{
    startApplication();
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "qorvel-pickview-tiny-text.dxf";
    std::ofstream(path, std::ios::binary) << frameWithATinyText();
    const auto drawing = DxfDrawing::open(path.string());
    std::filesystem::remove(path);
    PickView view(*drawing, EntityFilter(u"TEXT,*LINE"));
    view.resize(600, 500);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_LT(view.toScreen({0, 0}).y() - view.toScreen({0, 1}).y(), 0.1);  // pixels a unit
    QImage image = view.grab().toImage();
    EXPECT_FALSE(paintedAround(view, image, 5000.3, 5000.5).empty());
    for (const auto& [x, y] : {std::pair{5000, 0}, {10000, 5000}, {5000, 10000}, {0, 5000}})
        EXPECT_FALSE(paintedAround(view, image, x, y).empty()) << x << ", " << y;
    EXPECT_TRUE(paintedAround(view, image, 2500, 2500).empty());

    const QPoint from = view.toScreen({-100, 10100}).toPoint(), to = view.toScreen({10100, -100}).toPoint();
    QTest::mousePress(&view, Qt::LeftButton, {}, from);
    QTest::mouseMove(&view, to);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
    ASSERT_EQ(view.pickedCount(), 5);
    image = view.grab().toImage();
    const std::vector<QColor> mark = paintedAround(view, image, 5000.3, 5000.5);
    EXPECT_TRUE(std::any_of(mark.begin(), mark.end(), [](const QColor& c) { return nearColour(c, pickedColour); }));
}

// The sheet of three tables (tests/cli/sheet_drawing.py): a click on an empty
// spot inside a table takes its rules, frame included, and its texts.
TEST(PickViewTables, AClickOnAnEmptySpotInsideATablePicksItAndShiftRemovesIt)
{
    startApplication();
    const auto drawing = DxfDrawing::open(std::string(QORVEL_DXF_FIXTURES) + "/sheet_tables.dxf");
    PickView view(*drawing, EntityFilter(u"TEXT,*LINE"));
    view.resize(1200, 900);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_TRUE(view.statusText().contains(QStringLiteral("表の中の空所をクリック: 表全体")));
    auto click = [&](double x, double y, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(&view, Qt::LeftButton, modifiers, view.toScreen({x, y}).toPoint());
    };
    click(200, 150);  // the drawing area: no table
    EXPECT_EQ(view.pickedCount(), 0);
    click(405, 275);  // the revision table's merged heading
    // Its polyline, three lines and five texts.
    EXPECT_EQ(view.pickedCount(), 9);
    click(315, 12);  // the empty cell of the title block, beside a symbol
    const int withTitleBlock = view.pickedCount();
    // The frame, 10 rules and 16 texts of the title block.
    EXPECT_EQ(withTitleBlock, 9 + 1 + 10 + 16);
    click(405, 275, Qt::ShiftModifier);
    EXPECT_EQ(view.pickedCount(), withTitleBlock - 9);
}

// Sheets whose title block shares the frame's lines, shown whole: a click on
// an empty spot in a cell of the title block picks the title block alone,
// its frame lines cut at its outline, and the outline is drawn before Enter,
// above the hint. A1 at 1:50 with the title block in the frame's corner
// (tests/cli/title_block_sheet.py) and with a title strip along its whole
// bottom side, rows ruled the frame's full width (title_strip_sheet.py); a
// real A3 sheet whose title strip is a block reference.
TEST(PickViewTables, AtTheZoomThatFitsTheSheetAClickInACellPicksItsTableAlone)
{
    struct Case {
        const char* fixture;
        double width, height;  // of the sheet, from the origin
        double x, y;           // an empty spot in a cell
        double ruleX;          // the rule a few pixels from it
        std::vector<double> outline;
        std::size_t texts;
    };
    for (const Case& c : {Case{"title_block_sheet.dxf", 42000, 29700, 32700, 2500, 32000, {32000, 1000, 41000, 4000}, 9},
                          Case{"title_strip_sheet.dxf", 42000, 29700, 10700, 2500, 10000, {1000, 1000, 41000, 4000}, 13},
                          // site_plan_02's 福 stands on the outline, its box inside.
                          Case{"real_sheets/site_plan_02.dxf", 410, 287, 14, 13.5, 11, {11, 11, 409, 31}, 62}}) {
        startApplication();
        const auto drawing = DxfDrawing::open(std::string(QORVEL_DXF_FIXTURES) + "/" + c.fixture);
        PickView view(*drawing, EntityFilter(u"TEXT,MTEXT,*LINE"));
        view.resize(900, 650);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        // The whole sheet lies in the drawing area, above the hint.
        const QRect area = view.drawingArea();
        EXPECT_LT(area.bottom(), view.height() - view.fontMetrics().height());
        EXPECT_TRUE(area.contains(view.toScreen({0, 0}).toPoint()));
        EXPECT_TRUE(area.contains(view.toScreen({c.width, c.height}).toPoint()));
        const QPoint click = view.toScreen({c.x, c.y}).toPoint();
        EXPECT_LT(std::abs(click.x() - view.toScreen({c.ruleX, 0}).toPoint().x()), 20) << c.fixture;
        QTest::mouseClick(&view, Qt::LeftButton, {}, click);
        ASSERT_EQ(view.tableOutlines().size(), 1u) << c.fixture;
        const DxfBox outline = view.tableOutlines().front();
        EXPECT_EQ((std::vector<double>{outline.minX, outline.minY, outline.maxX, outline.maxY}), c.outline) << c.fixture;
        const DxfPicked picked = view.picked();
        EXPECT_EQ(picked.ids.size(), c.texts) << c.fixture;
        for (const DxfPiece& piece : picked.pieces)
            for (const HostPoint& end : {piece.st, piece.ed}) {
                EXPECT_GE(end[0], c.outline[0] - 0.1);
                EXPECT_GE(end[1], c.outline[1] - 0.1);
                EXPECT_LE(end[0], c.outline[2] + 0.1);
                EXPECT_LE(end[1], c.outline[3] + 0.1);
            }
        QTest::mouseClick(&view, Qt::LeftButton, Qt::ShiftModifier, click);
        EXPECT_EQ(view.pickedCount(), 0);
        EXPECT_TRUE(view.tableOutlines().empty());
    }
}

}  // namespace
