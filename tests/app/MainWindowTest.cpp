/*
 * Exercises MainWindow against a settings file in a fresh temporary folder: each test writes
 * qorvel.ini or leaves it out, builds the window through open(), then checks the widgets it starts
 * with and the bytes that closing writes back. The fixture swaps in an error sink that collects
 * every reported message into errors, so tests check what the user would be told without any
 * dialog, and TearDown restores the previous sink. Later tests cover the Enter-direction boxes
 * that exclude each other, fixing the first grid row, the log placeholder and the control
 * geometry.
 */
#include "app/ErrorReport.h"
#include "app/StringGridWidget.h"
#include "app/MainWindow.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// iniPath points into dir_ unless a test reassigns it before calling open().
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink is swapped before any window exists, so messages raised while a window is built
        // or closed land in errors.
        previousSink_ = qorvel::setErrorSink([this](const QString& text) { errors.push_back(text); });
        iniPath = dir_.filePath(QStringLiteral("qorvel.ini"));
    }
    // Restoring here keeps the collecting lambda, which captures this, from outliving the fixture.
    void TearDown() override { qorvel::setErrorSink(previousSink_); }

    // The bytes are written exactly as given, so tests choose CRLF or LF endings and can include
    // lines the window does not know.
    void writeIni(const QByteArray& bytes)
    {
        QFile file(iniPath);
        // An ASSERT inside a void helper returns only from the helper, and the calling test goes
        // on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray readIni() const
    {
        QFile file(iniPath);
        // A missing or unreadable file reads as an empty array, which then fails byte comparisons.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // iniPath is read when open() is called, so a test that changes it first opens against the new
    // path.
    std::unique_ptr<MainWindow> open() { return std::make_unique<MainWindow>(iniPath); }

    QString iniPath;
    std::vector<QString> errors;

private:
    QTemporaryDir dir_;
    qorvel::ErrorSink previousSink_;
};

TEST_F(MainWindowTest, WithoutSettingsFileStartsCentredWithDefaultsAndClosingWritesAllKeys)
{
    auto form = open();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The window is centred from its frame geometry, title bar and borders included: a 1920-wide
    // screen and a 600-wide frame give x = (1920 - 600) / 2 = 660.
    EXPECT_EQ(form->x(), (screen.width() - form->frameGeometry().width()) / 2);
    EXPECT_EQ(form->y(), (screen.height() - form->frameGeometry().height()) / 2);
    EXPECT_FALSE(form->fixFirstRowBox->isChecked());
    EXPECT_FALSE(form->enterMovesRightBox->isChecked());
    EXPECT_FALSE(form->enterMovesDownBox->isChecked());
    EXPECT_FALSE(form->upperCaseBox->isChecked());
    EXPECT_EQ(form->toleranceEdit->text(), QStringLiteral("0.1"));
    EXPECT_EQ(form->startCol, -1);
    EXPECT_EQ(form->startRow, -1);

    // A negative Left is expected to be written back unchanged.
    form->move(-3, 40);
    EXPECT_TRUE(form->close());
    // With no file, closing writes the Qorvel section with CRLF endings and the keys in this fixed
    // order.
    EXPECT_EQ(readIni(), QByteArray("[Qorvel]\r\nLeft=-3\r\nTop=40\r\nchk2=0\r\nchk3=0\r\nchk4=0\r\nedt1=0.1\r\n"
                                    "Width=584\r\nHeight=349\r\nMaximized=0\r\n"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindowTest, ReadsValuesAsIntegersAndKeepsUnknownLines)
{
    // LF endings, a comment line, a key the window does not read and a second section. Values are
    // read as integers: 0x20 gives 32, "yes" counts as unchecked and 5 as checked.
    writeIni("; mine\n[Qorvel]\nLeft=0x20\nTop=7\nchk2=yes\nchk4=5\nedt1=abc\nextra=1\n[Else]\nq=2\n");
    auto form = open();
    EXPECT_EQ(form->x(), 32);
    EXPECT_EQ(form->y(), 7);
    EXPECT_FALSE(form->enterMovesRightBox->isChecked());
    EXPECT_TRUE(form->upperCaseBox->isChecked());
    // edt1 is kept as text, even when it is not a number.
    EXPECT_EQ(form->toleranceEdit->text(), QStringLiteral("abc"));

    // A full-width digit, a kanji and a space check that the tolerance text goes round through
    // UTF-8 unchanged.
    form->toleranceEdit->setText(QStringLiteral("１点5 x"));
    form->close();
    // Known keys are rewritten in place (0x20 becomes 32, 5 becomes 1). Keys that were missing are
    // appended at the end of the Qorvel section, before [Else], and the comment, the unknown key
    // and the LF endings stay.
    EXPECT_EQ(readIni(), QStringLiteral("; mine\n[Qorvel]\nLeft=32\nTop=7\nchk2=0\nchk4=1\nedt1=１点5 x\nextra=1\n"
                                        "chk3=0\nWidth=584\nHeight=349\nMaximized=0\n[Else]\nq=2\n")
                             .toUtf8());
    // A second window reading the rewritten file shows the same text.
    EXPECT_EQ(open()->toleranceEdit->text(), QStringLiteral("１点5 x"));
}

// Closed while maximized, the window comes back maximized and returns to the
// place and size it had before; files of Left and Top alone keep working.
TEST_F(MainWindowTest, MaximizedWindowKeepsItsNormalPlaceAndSize)
{
    // With only Left and Top in the file, the window takes that place at the default size and is
    // not maximized.
    writeIni("[Qorvel]\r\nLeft=30\r\nTop=40\r\n");
    auto form = open();
    EXPECT_EQ(form->pos(), QPoint(30, 40));
    EXPECT_EQ(form->size(), QSize(584, 349));
    EXPECT_FALSE(form->isMaximized());
    form->show();
    form->move(50, 60);
    form->resize(700, 500);
    const QRect normal = form->geometry();
    form->showMaximized();
    ASSERT_TRUE(form->isMaximized());
    // The maximized geometry can arrive later through the window system, so the test waits for it
    // to change before closing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->geometry() != normal; }));
    EXPECT_TRUE(form->close());
    const QByteArray written = readIni();
    // What is saved is the normal geometry from before maximizing, plus Maximized=1.
    EXPECT_TRUE(written.contains("Left=50\r\nTop=60\r\n")) << written.constData();
    EXPECT_TRUE(written.contains("Width=700\r\nHeight=500\r\nMaximized=1\r\n")) << written.constData();

    auto again = open();
    again->show();
    EXPECT_TRUE(again->isMaximized());
    again->showNormal();
    // Leaving the maximized state brings back exactly the saved normal rectangle.
    ASSERT_TRUE(QTest::qWaitFor([&] { return again->geometry() == normal; }));
    EXPECT_EQ(again->pos(), QPoint(50, 60));

    // A zero width and a negative height are expected to fall back to the default size.
    writeIni("[Qorvel]\r\nWidth=0\r\nHeight=-5\r\nMaximized=0\r\n");
    EXPECT_EQ(open()->size(), QSize(584, 349));
}

// Set by hand only: the code page of drawings that name none.
TEST_F(MainWindowTest, CodePageKeyChoosesTheCodePageOfUndeclaredDrawings)
{
    // Each settings file is paired with the code page expected for drawings that declare none. A
    // missing key gives 932, and the spellings ANSI_1252, dos850 and Shift-JIS are all recognised.
    const std::pair<const char*, int> cases[] = {
        {"[Qorvel]\ncodepage=ANSI_1252\n", 1252},
        {"[Qorvel]\ncodepage=dos850\n", 850},
        {"[Qorvel]\ncodepage=Shift-JIS\n", 932},
        {"[Qorvel]\nedt1=0.5\n", 932},
    };
    for (const auto& [ini, codePage] : cases) {
        writeIni(ini);
        auto form = open();
        EXPECT_EQ(form->drawingHost.undeclaredCodePage(), codePage) << ini;
        form->close();
        // Closing writes the codepage key only when the file already had one.
        EXPECT_EQ(readIni().contains("codepage="), QByteArray(ini).contains("codepage=")) << ini;
    }
}

TEST_F(MainWindowTest, BothEnterDirectionsSetLeavesDownCheckedAndNextCloseWritesIt)
{
    // With both directions on in the file, the window keeps Down.
    writeIni("[Qorvel]\r\nchk2=1\r\nchk3=1\r\n");
    auto form = open();
    EXPECT_FALSE(form->enterMovesRightBox->isChecked());
    EXPECT_TRUE(form->enterMovesDownBox->isChecked());
    form->close();
    const QByteArray written = readIni();
    // Closing writes the resolved state, so the conflict does not survive a round trip.
    EXPECT_TRUE(written.contains("chk2=0\r\nchk3=1\r\n")) << written.constData();
}

TEST_F(MainWindowTest, ReadOnlySettingsFileIsReportedAndTheWindowClosesAllTheSame)
{
    writeIni("[Qorvel]\r\nLeft=5\r\n");
    // Read-only permissions let reading succeed while the save fails.
    QFile::setPermissions(iniPath, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    auto form = open();
    form->move(9, 9);
    form->show();
    // A failed save does not stop the window from closing.
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
    ASSERT_EQ(errors.size(), 1u);
    // One message is reported: the path with native separators followed by a fixed suffix.
    EXPECT_EQ(errors[0], QDir::toNativeSeparators(iniPath) + QStringLiteral(" に書き込めません"));
    EXPECT_EQ(readIni(), QByteArray("[Qorvel]\r\nLeft=5\r\n"));
}

TEST_F(MainWindowTest, UnwritableFolderIsReportedWithThePath)
{
    // A folder that does not exist; the window still opens, with defaults.
    iniPath = QStringLiteral("/nonexistent-qorvel-folder/qorvel.ini");
    auto form = open();
    EXPECT_TRUE(form->close());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], iniPath + QStringLiteral(" に書き込めません"));
}

TEST_F(MainWindowTest, EnterDirectionBoxesExcludeEachOther)
{
    auto form = open();
    form->enterMovesRightBox->setChecked(true);
    // Checking Down, even from code, unchecks Right.
    form->enterMovesDownBox->setChecked(true);
    EXPECT_FALSE(form->enterMovesRightBox->isChecked());
    form->enterMovesRightBox->click();
    EXPECT_TRUE(form->enterMovesRightBox->isChecked());
    EXPECT_FALSE(form->enterMovesDownBox->isChecked());
    // A click on the checked box clears it, so both directions can be off.
    form->enterMovesRightBox->click();
    EXPECT_FALSE(form->enterMovesRightBox->isChecked());
    EXPECT_FALSE(form->enterMovesDownBox->isChecked());
}

TEST_F(MainWindowTest, FixingTheFirstRowMovesToTheFirstFreeCellWithoutEvents)
{
    auto form = open();
    qorvel::StringGrid& grid = form->grid->grid();
    // Starting at column 3, row 4 shows that the cursor is really moved.
    grid.moveTo(3, 4, false);
    int events = 0;
    // Counts the grid's click signals; fixing rows must move the cursor without emitting any.
    QObject::connect(form->grid, &qorvel::StringGridWidget::click, [&] { ++events; });
    form->fixFirstRowBox->click();
    // Two fixed rows, and the cursor lands on column 1, row 2, the first cell outside the fixed
    // rows and column.
    EXPECT_EQ(grid.fixedRows(), 2);
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(events, 0);
    form->fixFirstRowBox->click();
    EXPECT_EQ(grid.fixedRows(), 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindowTest, FixingTheFirstRowOfATwoRowGridIsReportedAndTheBoxStaysChecked)
{
    auto form = open();
    // With two rows, fixing two would leave no free row, so the request is refused.
    form->grid->grid().setRowCount(2);
    form->fixFirstRowBox->click();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], QStringLiteral("固定行の数は行数より小さくなければなりません"));
    // The box stays checked while the grid keeps one fixed row.
    EXPECT_TRUE(form->fixFirstRowBox->isChecked());
    EXPECT_EQ(form->grid->grid().fixedRows(), 1);
}

// The empty log says how "取得" begins, and once a drawing is open, that it works on it.
TEST_F(MainWindowTest, EmptyLogSaysHowToBegin)
{
    auto form = open();
    EXPECT_EQ(form->logView->toPlainText(), QString());
    EXPECT_EQ(form->logView->placeholderText(),
              QStringLiteral("取得: DXF 図面を開いて表を取り込みます。DXF 図面は Ctrl+O でも開けます。"));
    // Once a drawing is open, the placeholder changes to say that capture works on it.
    ASSERT_TRUE(form->openDrawing(QStringLiteral(QORVEL_SAMPLE_DXF)));
    EXPECT_EQ(form->logView->placeholderText(),
              QStringLiteral("取得: 開いている図面から表を取り込みます。ほかの DXF 図面は Ctrl+O で開きます。"));
}

TEST_F(MainWindowTest, ControlsStartAsDesigned)
{
    auto form = open();
    form->show();
    EXPECT_EQ(form->size(), QSize(584, 349));
    // The grid spans the full width below a 49-pixel band and stretches: at 700×500 its height
    // grows from 210 to 361 while the capture button stays where it is.
    EXPECT_EQ(form->grid->geometry(), QRect(0, 49, 584, 210));
    EXPECT_FALSE(form->snapshotGrid->isVisible());
    EXPECT_FALSE(form->writeBackButton->isEnabled());
    EXPECT_FALSE(form->writeBackAction->isEnabled());
    EXPECT_FALSE(form->undoAction->isEnabled());
    // The popup menu's second entry is a separator.
    EXPECT_TRUE(form->popupMenu->actions().at(1)->isSeparator());
    EXPECT_EQ(form->zenSymbolToHanAction->text(), QStringLiteral("全角記号->半角"));
    EXPECT_EQ(theMainWindow, form.get());

    form->resize(700, 500);
    EXPECT_EQ(form->grid->geometry(), QRect(0, 49, 700, 361));
    EXPECT_EQ(form->captureButton->geometry(), QRect(8, 12, 75, 25));
}

}  // namespace
