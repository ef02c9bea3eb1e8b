#include "app/ReplaceDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace qorvel;

namespace {

// The application lives from before the first test to after the last, and
// goes before the program's static objects do.
class QtApplication : public testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[21] = "replace_dialog_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

testing::Environment* const qtApplication = testing::AddGlobalTestEnvironment(new QtApplication);

class ReplaceDialogTest : public testing::Test {
protected:
    // Runs what while the modal dialog is open; it must close the dialog.
    bool executeWhile(ReplaceDialog& form, const QString& searchText, std::function<void()> what)
    {
        QTimer::singleShot(0, &form, [&form, what] {
            if (form.isVisible()) what();
        });
        return form.execute(searchText);
    }
};

}  // namespace

TEST_F(ReplaceDialogTest, HasItsControlsWhereTheyBelong)
{
    ReplaceDialog form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("文字列置換"));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(form.minimumSize(), QSize(203, 128));
    EXPECT_EQ(form.maximumSize(), QSize(203, 128));

    EXPECT_EQ(form.fixFirstRowBox->geometry(), QRect(74, 8, 137, 17));
    EXPECT_EQ(form.fixFirstRowBox->text(), QStringLiteral("大文字/小文字を無視"));
    EXPECT_TRUE(form.fixFirstRowBox->isChecked());
    EXPECT_EQ(form.toleranceLabel->geometry(), QRect(8, 34, 60, 13));
    EXPECT_EQ(form.toleranceLabel->text(), QStringLiteral("検索文字列"));
    EXPECT_EQ(form.toleranceEdit->geometry(), QRect(74, 31, 121, 22));
    EXPECT_EQ(form.Label2->geometry(), QRect(8, 61, 60, 13));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("置換文字列"));
    EXPECT_EQ(form.Edit2->geometry(), QRect(74, 58, 121, 22));
    EXPECT_EQ(form.captureButton->geometry(), QRect(23, 95, 75, 25));
    EXPECT_EQ(form.captureButton->text(), QStringLiteral("実行"));
    EXPECT_EQ(form.writeBackButton->geometry(), QRect(104, 95, 75, 25));
    EXPECT_EQ(form.writeBackButton->text(), QStringLiteral("取り消し"));
    for (const QLineEdit* edit : {form.toleranceEdit, form.Edit2}) {
        EXPECT_TRUE(edit->text().isEmpty());
        EXPECT_TRUE(edit->font().bold());
        EXPECT_EQ(edit->font().pixelSize(), 12);
    }
    for (const QPushButton* button : {form.captureButton, form.writeBackButton}) {
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
}

TEST_F(ReplaceDialogTest, TabsThroughEditsButtonsThenTheCheckBox)
{
    ReplaceDialog form;
    std::vector<QWidget*> order;
    QWidget* widget = form.toleranceEdit;
    do {
        if (widget->focusPolicy() & Qt::TabFocus) order.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != form.toleranceEdit);
    const std::vector<QWidget*> expected{form.toleranceEdit, form.Edit2, form.captureButton, form.writeBackButton, form.fixFirstRowBox};
    EXPECT_EQ(order, expected);
}

TEST_F(ReplaceDialogTest, EnterAndEscDoNotCloseIt)
{
    ReplaceDialog form;
    bool stillOpen = false;
    const bool ok = executeWhile(form, QStringLiteral("abc"), [&] {
        QTest::keyClick(form.toleranceEdit, Qt::Key_Return);
        QTest::keyClick(form.Edit2, Qt::Key_Enter);
        QTest::keyClick(&form, Qt::Key_Escape);
        QTest::keyClick(form.toleranceEdit, Qt::Key_Escape);
        stillOpen = form.isVisible();
        form.writeBackButton->click();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(ok);
}

TEST_F(ReplaceDialogTest, CloseBoxCountsAsCancel)
{
    ReplaceDialog form;
    EXPECT_FALSE(executeWhile(form, QStringLiteral("abc"), [&] { form.close(); }));
    QTimer::singleShot(0, &form, [&form] { form.close(); });
    EXPECT_FALSE(form.ask(u"abc").has_value());
}

TEST_F(ReplaceDialogTest, OkHandsBackTheTextsAndTheReplacementIsOfferedAgain)
{
    ReplaceDialog form;
    const auto first = [&] {
        QTimer::singleShot(0, &form, [&form] {
            form.Edit2->setText(QStringLiteral("置換後"));
            form.fixFirstRowBox->setChecked(false);
            QTest::mouseClick(form.captureButton, Qt::LeftButton);
        });
        return form.ask(u"ABC");
    }();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->search, u"ABC");
    EXPECT_EQ(first->replacement, u"置換後");
    EXPECT_FALSE(first->ignoreCase);

    QString shownSearch;
    QString shownReplacement;
    bool shownIgnoreCase = true;
    const bool ok = executeWhile(form, QStringLiteral("xyz"), [&] {
        shownSearch = form.toleranceEdit->text();
        shownReplacement = form.Edit2->text();
        shownIgnoreCase = form.fixFirstRowBox->isChecked();
        form.captureButton->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(shownSearch, QStringLiteral("xyz"));
    EXPECT_EQ(shownReplacement, QStringLiteral("置換後"));
    EXPECT_FALSE(shownIgnoreCase);
}

TEST_F(ReplaceDialogTest, OpensCentredOverItsParent)
{
    QWidget owner;
    owner.setGeometry(100, 120, 640, 480);
    owner.show();
    ReplaceDialog form(&owner);
    QPoint formCentre;
    executeWhile(form, QString(), [&] {
        formCentre = form.frameGeometry().center();
        form.writeBackButton->click();
    });
    const QPoint ownerCentre = owner.frameGeometry().center();
    EXPECT_LE((formCentre - ownerCentre).manhattanLength(), 4);
}
