/*
 * Checks, through a private headless X server, that the grid's clipboard commands exchange text
 * with a separate X client, xclip. Text the grid copies is what the client reads, text the client
 * puts is what paste fills in, and Ctrl+C and Ctrl+V in the main window do the same. The fixture
 * starts one Xvfb and one QApplication for the whole suite. It skips every test when either tool
 * is missing or the server reports no display. runClient keeps this process handling events while
 * xclip runs, since this process owns the clipboard and must answer the client.
 */
#include "app/QtClipboard.h"
#include "app/StringGridWidget.h"
#include "app/MainWindow.h"
#include "grid/ClipboardCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QProcess>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace qorvel;

namespace {

// Stands in for the window: keeps the last log text and message so a test can check them, and
// ignores undo.
class NoWindow : public ClipboardWindow {
public:
    void replaceLog(const std::u16string& text) override { log = text; }
    void showMessage(const std::u16string& text) override { message = text; }
    void undo() override {}
    std::u16string log;
    std::u16string message;
};

// One Xvfb for the test program, and the application on it.
class X11Clipboard : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty()) {
            skipReason_ = "Xvfb or xclip is not installed";
            return;
        }
        xvfb_ = std::make_unique<QProcess>();
        // -displayfd 1 has Xvfb pick a free display number and write it to standard output, ended
        // by a newline, which the loop below waits for.
        xvfb_->start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                              QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                              QStringLiteral("-screen"), QStringLiteral("0"),
                                              QStringLiteral("640x480x24")});
        QByteArray display;
        const QDeadlineTimer deadline(10000);
        // Ends on a whole line, after ten seconds, or as soon as Xvfb has exited.
        while (!display.contains('\n') && !deadline.hasExpired() && xvfb_->state() != QProcess::NotRunning) {
            xvfb_->waitForReadyRead(100);
            display += xvfb_->readAllStandardOutput();
        }
        if (!display.contains('\n')) {
            skipReason_ = "Xvfb did not start";
            return;
        }
        // Set before the QApplication is built, so the xcb platform connects to this server and no
        // other.
        qputenv("DISPLAY", ":" + display.trimmed());
        qputenv("QT_QPA_PLATFORM", "xcb");
        // Static, because QApplication requires argc and argv to stay valid for its whole life.
        static int argc = 1;
        static char name[] = "editing_x11_tests";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }

    static void TearDownTestSuite()
    {
        // The application is destroyed before the server it is connected to is stopped.
        app_.reset();
        if (xvfb_) {
            xvfb_->terminate();
            xvfb_->waitForFinished(5000);
            xvfb_.reset();
        }
    }

    void SetUp() override
    {
        if (!app_) GTEST_SKIP() << skipReason_;
    }

    // Runs an X client while this program answers the clipboard requests.
    static QByteArray runClient(const QStringList& args, const QByteArray& input = {})
    {
        QProcess client;
        client.start(QStringLiteral("xclip"), args);
        client.waitForStarted();
        // A null input leaves the client's stdin untouched, as for xclip -o. xclip -i gets the
        // text and then end of input once the channel closes.
        if (!input.isNull()) {
            client.write(input);
            client.closeWriteChannel();
        }
        const QDeadlineTimer deadline(10000);
        // Events run in 20 ms slices because xclip -o blocks until this process answers its
        // request; waiting without processing events would never let it finish.
        while (client.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            client.waitForFinished(20);
        }
        return client.readAllStandardOutput();
    }

    static std::unique_ptr<QProcess> xvfb_;
    static std::unique_ptr<QApplication> app_;
    static std::string skipReason_;
};

std::unique_ptr<QProcess> X11Clipboard::xvfb_;
std::unique_ptr<QApplication> X11Clipboard::app_;
std::string X11Clipboard::skipReason_;

TEST_F(X11Clipboard, CopiedTextIsWhatAnotherClientReads)
{
    StringGrid grid(4, 3);
    grid.setCell(1, 1, u"表の見出し");
    grid.setCell(2, 1, u"a\"b");
    grid.setCell(3, 1, u"\"引用\"");
    grid.setCell(1, 2, u"改行\nあり");
    grid.setSelection({1, 1, 3, 2});
    QtClipboard clipboard;
    NoWindow window;
    GridRect undoRect;
    ClipboardCommands commands(clipboard, window, undoRect);
    commands.copySelection(grid);
    ASSERT_EQ(window.message, u"");
    // Cells are joined by tabs and rows end in CR LF. a"b stays bare, a cell starting with a quote
    // is quoted with its quotes doubled, and a cell holding a line break is quoted. The three
    // selected columns leave two empty cells after the second row's first.
    const std::u16string expected = u"表の見出し\ta\"b\t\"\"\"引用\"\"\"\r\n\"改行\nあり\"\t\t\r\n";
    EXPECT_EQ(window.log, expected);
    const QByteArray read = runClient({QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    EXPECT_EQ(QString::fromUtf8(read).toStdU16String(), expected);
}

TEST_F(X11Clipboard, TextAnotherClientPutsIsWhatPasteReads)
{
    const QString put = QStringLiteral("全角\t\"x\ty\"\r\nｶﾅ\t2\r\n");
    QClipboard* system = QGuiApplication::clipboard();
    // A different text first, so the wait below can tell when the client's text has arrived.
    system->setText(QStringLiteral("before"));
    runClient({QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard")}, put.toUtf8());
    const QDeadlineTimer deadline(10000);
    while (system->text() != put && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    StringGrid grid(4, 4);
    StringGrid snapshot;
    grid.setSelection({1, 1, 1, 1});
    QtClipboard clipboard;
    NoWindow window;
    GridRect undoRect;
    // The quoted "x\ty" pastes as one cell keeping its tab, and the third row stays empty.
    ClipboardCommands(clipboard, window, undoRect).pasteClipboard(grid, snapshot);
    EXPECT_EQ(grid.cell(1, 1), u"全角");
    EXPECT_EQ(grid.cell(2, 1), u"x\ty");
    EXPECT_EQ(grid.cell(1, 2), u"ｶﾅ");
    EXPECT_EQ(grid.cell(2, 2), u"2");
    EXPECT_EQ(grid.cell(1, 3), u"");
}

TEST_F(X11Clipboard, CtrlCAndCtrlVInTheWindowMeetAnotherClient)
{
    QTemporaryDir dir;
    MainWindow form(dir.filePath(QStringLiteral("qorvel.ini")));
    form.show();
    StringGrid& grid = form.grid->grid();
    grid.setCell(1, 1, u"漢字");
    grid.setCell(2, 1, u"x");
    grid.setSelection({1, 1, 2, 1});
    // Sent to the grid widget, so the window's own shortcut handling runs the copy.
    QTest::keyClick(form.grid, Qt::Key_C, Qt::ControlModifier);
    const QByteArray read = runClient({QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    EXPECT_EQ(QString::fromUtf8(read), QStringLiteral("漢字\tx\r\n"));

    const QString put = QStringLiteral("かな\r\n");
    runClient({QStringLiteral("-i"), QStringLiteral("-selection"), QStringLiteral("clipboard")}, put.toUtf8());
    const QDeadlineTimer deadline(10000);
    while (QGuiApplication::clipboard()->text() != put && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // A two-cell selection with one clipboard cell: both cells take the text, as checked below.
    grid.setSelection({3, 2, 3, 3});
    QTest::keyClick(form.grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid.cell(3, 2), u"かな");
    EXPECT_EQ(grid.cell(3, 3), u"かな");
    // The paste leaves the log showing the copied text, with its CR LF shown as a single line
    // break.
    EXPECT_EQ(form.logView->toPlainText(), QStringLiteral("漢字\tx\n"));
}

}  // namespace
