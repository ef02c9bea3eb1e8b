#include "app/ErrorReport.h"
#include "app/QtTranslation.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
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
        drawing = dir_.filePath(QStringLiteral("部品表.dxf"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QORVEL_SAMPLE_DXF), drawing));
        form = std::make_unique<MainWindow>(dir_.filePath(QStringLiteral("qorvel.ini")));
    }
    void TearDown() override
    {
        poll_.reset();
        qorvel::setErrorSink(previousSink_);
    }

    // Runs answer on the next file dialog that comes up while the test runs.
    void whenFileDialogShows(std::function<void(QFileDialog&)> answer)
    {
        poll_ = std::make_unique<QTimer>();
        QObject::connect(poll_.get(), &QTimer::timeout, [this, answer = std::move(answer)] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            poll_->stop();
            answer(*dialog);
        });
        poll_->start(10);
    }

    void showActive()
    {
        form->show();
        form->activateWindow();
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
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->drawingHost.isOpen());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Qorvel [部品表.dxf]"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(OpenDrawingTest, CtrlOOpensNothingWhileACommandRuns)
{
    int dialogs = 0;
    form->drawingHost.setPickFunction([&](const qorvel::DxfDrawing&, const qorvel::EntityFilter&) {
        whenFileDialogShows([&](QFileDialog& dialog) {
            ++dialogs;
            dialog.reject();
        });
        QShortcut* open = form->findChild<QShortcut*>();
        EXPECT_NE(open, nullptr);
        if (open) emit open->activated();
        return std::vector<std::int32_t>{};
    });
    ASSERT_TRUE(form->openDrawing(drawing));
    form->captureButton->click();
    EXPECT_EQ(dialogs, 0);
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
    for (const Case& c : cases)
        EXPECT_EQ(qorvel::programLocale(c.system).name(), c.expected.name()) << c.system.name().toStdString();
}

TEST_F(OpenDrawingTest, TheFileDialogSpeaksJapanese)
{
    std::unique_ptr<QTranslator> japanese(
        qorvel::installQtTranslation(*QCoreApplication::instance(), QLocale(QLocale::Japanese, QLocale::Japan)));
    ASSERT_TRUE(japanese) << "qtbase_ja.qm (qt6-translations-l10n) in " << qorvel::qtTranslationsPath().toStdString();
    showActive();
    QStringList buttons;
    QStringList labels;
    whenFileDialogShows([&](QFileDialog& dialog) {
        for (const QPushButton* button : dialog.findChild<QDialogButtonBox*>()->findChildren<QPushButton*>())
            buttons << button->text();
        for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
        dialog.reject();
    });
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_TRUE(buttons.contains(QStringLiteral("キャンセル"))) << buttons.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(labels.contains(QStringLiteral("Look in:"))) << labels.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(form->drawingHost.isOpen());
}

}  // namespace
