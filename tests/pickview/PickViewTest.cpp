#include "SmallDrawing.h"
#include "app/PickView.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
                          Case{"real_sheets/site_plan_02.dxf", 410, 287, 14, 13.5, 11, {11, 11, 409, 31}, 61}}) {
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
