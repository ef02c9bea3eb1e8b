/*
 * Tests opening DXF drawings in MainWindow: the title, the Ctrl+O file dialog, the code page menu,
 * the question asked about a drawing whose strings do not fit its header, and the language of Qt's
 * dialogs. Each fixture test works on a copy of the sample under a non-ASCII name in a temporary
 * folder, and a swapped error sink collects messages into errors. Modal dialogs are answered from
 * outside their own event loop: whenFileDialogShows polls for the active file dialog, and
 * answering is given a button text plus an action and returns the texts of the message boxes that
 * action shows. mislabelledDrawing writes a one-cell drawing and sets a pick that takes all of
 * model space.
 */
#include "AnsweredBoxes.h"
#include "app/ErrorReport.h"
#include "app/QtTranslation.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class OpenDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousSink_ = qorvel::setErrorSink([this](const QString& text) { errors.push_back(text); });
        // The non-ASCII file name checks that titles and messages carry such names.
        drawing = dir_.filePath(QStringLiteral("部品表.dxf"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QORVEL_SAMPLE_DXF), drawing));
        // If the copy fails, the ASSERT ends SetUp before the window is built, and gtest skips the
        // test body.
        form = std::make_unique<MainWindow>(dir_.filePath(QStringLiteral("qorvel.ini")));
    }
    void TearDown() override
    {
        // Stopping the poll first keeps its lambda, which captures this and test locals, from
        // firing after they are gone.
        poll_.reset();
        qorvel::setErrorSink(previousSink_);
    }

    // Shift-JIS strings under a header that says GBK: one cell, 20 wide and 10 high.
    QString mislabelledDrawing()
    {
        // Written beside the copied sample, in the same temporary folder.
        const QString mislabelled = QFileInfo(drawing).dir().filePath(QStringLiteral("mislabelled.dxf"));
        QFile file(mislabelled);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // One group code and one value per line: a header declaring ANSI_936, then the entities
        // section.
        file.write("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$DWGCODEPAGE\n3\nANSI_936\n0\nENDSEC\n"
                   "0\nSECTION\n2\nENTITIES\n");
        // x1 y1 x2 y2 of its four rules.
        for (const char* rule : {"0\n20\n0\n11\n20\n21\n0", "0\n20\n10\n11\n20\n21\n10",
                                 "0\n20\n0\n11\n0\n21\n10", "20\n20\n0\n11\n20\n21\n10"})
            file.write(QByteArray("0\nLINE\n8\n0\n10\n") + rule + "\n");
        // A single TEXT at (2, 2), height 2.5, inside the cell; its string is raw bytes that the
        // declared code page does not fit.
        file.write("0\nTEXT\n8\n0\n10\n2\n20\n2\n40\n2.5\n1\n\x90\xBB\x95\x69\x8B\x4C\x8D\x86\n0\nENDSEC\n0\nEOF\n");
        file.close();
        // Taking all of model space lets capture find the cell without a click.
        form->drawingHost.setPickFunction([](const qorvel::DxfDrawing& picked, const qorvel::EntityFilter&) {
            return std::optional<std::vector<std::int32_t>>(picked.modelSpace());
        });
        return mislabelled;
    }

    // Runs answer on the next file dialog that comes up while the test runs.
    void whenFileDialogShows(std::function<void(QFileDialog&)> answer)
    {
        // Replacing poll_ deletes any earlier timer, so only the latest answer stays pending.
        poll_ = std::make_unique<QTimer>();
        QObject::connect(poll_.get(), &QTimer::timeout, [this, answer = std::move(answer)] {
            // QFileDialog runs its own modal loop, which blocks the test; the timer still fires
            // inside that loop and finds the dialog there.
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            // Stopped before answering, so the answer runs once even if it spins the event loop.
            poll_->stop();
            answer(*dialog);
        });
        poll_->start(10);
    }

    void showActive()
    {
        form->show();
        form->activateWindow();
        // Shortcuts such as Ctrl+O reach the window only while it is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    QString drawing;
    QStringList errors;
    std::unique_ptr<MainWindow> form;

private:
    QTemporaryDir dir_;
    std::unique_ptr<QTimer> poll_;
    qorvel::ErrorSink previousSink_;
};

TEST_F(OpenDrawingTest, TheTitleNamesTheDrawingFromTheMomentItIsOpened)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Qorvel"));
    ASSERT_TRUE(form->openDrawing(drawing));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Qorvel [部品表.dxf]"));

    const QString broken = drawing + QStringLiteral(".broken.dxf");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot-a-number\n");
    file.close();
    // A LINE with a non-numeric coordinate fails to load; the title keeps the name of the drawing
    // already open, and exactly one error is reported.
    EXPECT_FALSE(form->openDrawing(broken));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Qorvel [部品表.dxf]"));
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(OpenDrawingTest, CtrlOOpensADrawingThroughTheFileDialog)
{
    showActive();
    whenFileDialogShows([&](QFileDialog& dialog) {
        dialog.selectFile(drawing);
        static_cast<QDialog&>(dialog).accept();  // QFileDialog hides it
    });
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    // Lets anything queued after the dialog closes run before the checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->drawingHost.isOpen());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Qorvel [部品表.dxf]"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(OpenDrawingTest, CtrlOOpensNothingWhileACommandRuns)
{
    int dialogs = 0;
    // The pick runs in the middle of the capture command; from there the test fires the open
    // shortcut and watches for a file dialog, so a dialog opened during the command would be
    // counted.
    form->drawingHost.setPickFunction([&](const qorvel::DxfDrawing&, const qorvel::EntityFilter&) {
        whenFileDialogShows([&](QFileDialog& dialog) {
            ++dialogs;
            dialog.reject();
        });
        // findChild returns the first QShortcut found among the window's children.
        QShortcut* open = form->findChild<QShortcut*>();
        EXPECT_NE(open, nullptr);
        if (open) emit open->activated();
        return std::vector<std::int32_t>{};
    });
    ASSERT_TRUE(form->openDrawing(drawing));
    form->captureButton->click();
    // No dialog came up: the shortcut opens nothing while a command runs.
    EXPECT_EQ(dialogs, 0);
}

// Shift-JIS strings under a header that says GBK: the code page menu opens
// the drawing again in Shift-JIS, and the log says which code page reads it.
TEST_F(OpenDrawingTest, TheCodePageMenuOpensTheDrawingAgainInTheCodePageChosen)
{
    const QString mislabelled = mislabelledDrawing();
    // The drawing's code page, above the line that says what to do next.
    auto codePageLine = [&] {
        const QStringList log = form->logView->toPlainText().split(QLatin1Char('\n'));
        EXPECT_EQ(log.last(), QStringLiteral("「取得」を押して、表の中をクリックしてください。"));
        // The line before the last, or an empty string when the log has fewer than two lines.
        return log.size() < 2 ? QString() : log[log.size() - 2];
    };

    // The menu stays disabled until a drawing is open.
    EXPECT_FALSE(form->encodingMenu->isEnabled());
    // Answering いいえ to the question keeps the declared code page.
    answering(QStringLiteral("いいえ"), [&] { ASSERT_TRUE(form->openDrawing(mislabelled)); });
    EXPECT_TRUE(form->encodingMenu->isEnabled());
    EXPECT_TRUE(form->declaredEncodingAction->isChecked());
    EXPECT_TRUE(form->logView->toPlainText().contains(QStringLiteral("文字コード: ANSI_936 (図面の宣言)")));
    form->captureButton->click();
    EXPECT_NE(form->grid->grid().cell(1, 1), u"製品記号");

    // Choosing Shift-JIS opens the same drawing again: the title keeps its name and the capture
    // now reads the cell as expected.
    form->shiftJisAction->trigger();
    EXPECT_TRUE(form->shiftJisAction->isChecked());
    EXPECT_EQ(codePageLine(), QStringLiteral("文字コード: ANSI_932 (指定)"));
    form->captureButton->click();
    EXPECT_EQ(form->grid->grid().cell(1, 1), u"製品記号");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Qorvel [mislabelled.dxf]"));

    form->declaredEncodingAction->trigger();
    EXPECT_TRUE(form->declaredEncodingAction->isChecked());
    EXPECT_EQ(codePageLine(), QStringLiteral("文字コード: ANSI_936 (図面の宣言)"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// A drawing whose strings read as another code page than its header's asks
// once whether to read them so: はい does what the code page menu would,
// いいえ keeps the header's and refuses writing beyond ASCII; the log says which.
TEST_F(OpenDrawingTest, AMislabelledDrawingAsksOnceWhetherToReadItsStringsAsTheyRead)
{
    const QString mislabelled = mislabelledDrawing();
    const QString question = QStringLiteral("文字列は図面の宣言（中国語 簡体字 GBK）ではなく Shift-JIS のようです。Shift-JIS として読みますか？");
    auto lastLogLine = [&] { return form->logView->toPlainText().split(QLatin1Char('\n')).last(); };

    // value(0) gives an empty string when no box was shown, so a missing question fails the
    // comparison without indexing out of range.
    EXPECT_EQ(answering(QStringLiteral("はい"), [&] { ASSERT_TRUE(form->openDrawing(mislabelled)); }).value(0), question);
    EXPECT_TRUE(form->shiftJisAction->isChecked());
    EXPECT_EQ(lastLogLine(), QStringLiteral("文字列を Shift-JIS として読みます"));
    form->captureButton->click();
    EXPECT_EQ(form->grid->grid().cell(1, 1), u"製品記号");

    // The sample is read correctly as declared, so opening it asks nothing; the mislabelled
    // drawing then asks again.
    ASSERT_TRUE(form->openDrawing(drawing));  // the sample reads right: no question
    EXPECT_EQ(answering(QStringLiteral("いいえ"), [&] { ASSERT_TRUE(form->openDrawing(mislabelled)); }).value(0), question);
    EXPECT_TRUE(form->declaredEncodingAction->isChecked());
    EXPECT_EQ(lastLogLine(), QStringLiteral("文字コードはそのままです: 文字列は図面の宣言（中国語 簡体字 GBK）ではなく "
                                            "Shift-JIS のようです。ASCII 以外の文字は書き込めません"));
    form->captureButton->click();
    ASSERT_NE(form->grid->grid().cell(1, 1), u"製品記号");
    form->grid->grid().setCell(1, 1, u"承認");
    // The write-back shows a box, answered with OK, and the log names row 1, column 1.
    answering(QStringLiteral("OK"), [&] { form->writeBackButton->click(); });
    EXPECT_TRUE(form->logView->toPlainText().contains(
        QStringLiteral("Row= 1, Col= 1 : ASCII 以外の文字は書き込めません: ")));
    QFile written(mislabelled);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The original bytes are still in the file, so the non-ASCII value was not written.
    EXPECT_TRUE(written.readAll().contains("\x90\xBB\x95\x69\x8B\x4C\x8D\x86"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

// Where the system's language has no translation of Qt's dialogs (or is no
// language at all), the program speaks Japanese.
TEST(QtTranslation, TheProgramSpeaksTheSystemsLanguageWhereQtHasItElseJapanese)
{
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    struct Case {
        QLocale system;
        QLocale expected;
    } const cases[] = {
        {QLocale::c(), japanese},
        {QLocale(QLocale::Esperanto), japanese},
        {QLocale(QLocale::Swahili, QLocale::Kenya), japanese},
        {japanese, japanese},
        {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::German, QLocale::Germany)},
    };
    // The C locale, Esperanto and Swahili fall back to Japanese, while German keeps German;
    // locales are compared by name().
    for (const Case& c : cases)
        EXPECT_EQ(qorvel::programLocale(c.system).name(), c.expected.name()) << c.system.name().toStdString();
}

TEST_F(OpenDrawingTest, TheFileDialogSpeaksJapanese)
{
    // The test takes ownership of the returned translator, which is null when the translation file
    // cannot be loaded.
    std::unique_ptr<QTranslator> japanese(
        qorvel::installQtTranslation(*QCoreApplication::instance(), QLocale(QLocale::Japanese, QLocale::Japan)));
    ASSERT_TRUE(japanese) << "qtbase_ja.qm (qt6-translations-l10n) in " << qorvel::qtTranslationsPath().toStdString();
    showActive();
    QStringList buttons;
    QStringList labels;
    whenFileDialogShows([&](QFileDialog& dialog) {
        // Texts are read while the dialog is still open, before it is rejected.
        for (const QPushButton* button : dialog.findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
            buttons << button->text();
        for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
        dialog.reject();
    });
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(buttons.contains(QStringLiteral("キャンセル"))) << buttons.join(QLatin1Char('|')).toStdString();
    // If "Look in:" were present, some of the dialog's labels would still be in English.
    EXPECT_FALSE(labels.contains(QStringLiteral("Look in:"))) << labels.join(QLatin1Char('|')).toStdString();
    // Rejecting the dialog leaves no drawing open.
    EXPECT_FALSE(form->drawingHost.isOpen());
}

}  // namespace
