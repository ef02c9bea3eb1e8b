/*
 * Exercises ReplaceDialog through its public child widgets: its fixed layout and texts, its tab
 * order, that Enter and Esc leave it open, that closing it cancels, what ask hands back and shows
 * again, and where it opens. A single QApplication is set up as a gtest global environment before
 * any test runs. Tests that need the dialog open queue their actions on a zero-delay timer. That
 * timer fires only once execute or ask is running its modal loop, and the queued code must close
 * the dialog or the call never returns.
 */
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
    // QApplication keeps references to argc and argv, so both are members that outlive app_.
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    // 20 letters plus the terminating null fill the 21 chars.
    char name_[21] = "replace_dialog_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// Registered during static initialisation. gtest takes ownership of the environment and calls
// SetUp before the first test and TearDown after the last.
testing::Environment* const qtApplication = testing::AddGlobalTestEnvironment(new QtApplication);

class ReplaceDialogTest : public testing::Test {
protected:
    // Runs what while the modal dialog is open; it must close the dialog.
    bool executeWhile(ReplaceDialog& form, const QString& searchText, std::function<void()> what)
    {
        // With form as the timer's context, the call is dropped if the dialog is destroyed first.
        // The visibility check skips what if the dialog is not shown when the timer fires.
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
    // Equal minimum and maximum sizes keep the dialog at 203 by 128.
    EXPECT_EQ(form.minimumSize(), QSize(203, 128));
    EXPECT_EQ(form.maximumSize(), QSize(203, 128));

    EXPECT_EQ(form.ignoreCaseBox->geometry(), QRect(74, 8, 137, 17));
    EXPECT_EQ(form.ignoreCaseBox->text(), QStringLiteral("大文字/小文字を無視"));
    EXPECT_TRUE(form.ignoreCaseBox->isChecked());
    EXPECT_EQ(form.searchLabel->geometry(), QRect(8, 34, 60, 13));
    EXPECT_EQ(form.searchLabel->text(), QStringLiteral("検索文字列"));
    EXPECT_EQ(form.searchEdit->geometry(), QRect(74, 31, 121, 22));
    EXPECT_EQ(form.replacementLabel->geometry(), QRect(8, 61, 60, 13));
    EXPECT_EQ(form.replacementLabel->text(), QStringLiteral("置換文字列"));
    EXPECT_EQ(form.replacementEdit->geometry(), QRect(74, 58, 121, 22));
    EXPECT_EQ(form.runButton->geometry(), QRect(23, 95, 75, 25));
    EXPECT_EQ(form.runButton->text(), QStringLiteral("実行"));
    EXPECT_EQ(form.cancelButton->geometry(), QRect(104, 95, 75, 25));
    // Named for what they are, not after the main window's controls.
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("searchEdit")), form.searchEdit);
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("replacementEdit")), form.replacementEdit);
    EXPECT_EQ(form.findChild<QCheckBox*>(QStringLiteral("ignoreCaseBox")), form.ignoreCaseBox);
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("runButton")), form.runButton);
    EXPECT_EQ(form.findChild<QPushButton*>(QStringLiteral("cancelButton")), form.cancelButton);
    EXPECT_EQ(form.cancelButton->text(), QStringLiteral("取り消し"));
    for (const QLineEdit* edit : {form.searchEdit, form.replacementEdit}) {
        EXPECT_TRUE(edit->text().isEmpty());
        EXPECT_TRUE(edit->font().bold());
        EXPECT_EQ(edit->font().pixelSize(), 12);
    }
    // No default button, so Enter in an edit cannot trigger run; EnterAndEscDoNotCloseIt depends
    // on this as well.
    for (const QPushButton* button : {form.runButton, form.cancelButton}) {
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
}

TEST_F(ReplaceDialogTest, TabsThroughEditsButtonsThenTheCheckBox)
{
    ReplaceDialog form;
    std::vector<QWidget*> order;
    QWidget* widget = form.searchEdit;
    // Walks the focus chain once around, from searchEdit back to itself, keeping only widgets that
    // take focus by Tab, so the labels drop out.
    do {
        if (widget->focusPolicy() & Qt::TabFocus) order.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != form.searchEdit);
    const std::vector<QWidget*> expected{form.searchEdit, form.replacementEdit, form.runButton, form.cancelButton, form.ignoreCaseBox};
    EXPECT_EQ(order, expected);
}

TEST_F(ReplaceDialogTest, EnterAndEscDoNotCloseIt)
{
    ReplaceDialog form;
    bool stillOpen = false;
    const bool ok = executeWhile(form, QStringLiteral("abc"), [&] {
        QTest::keyClick(form.searchEdit, Qt::Key_Return);
        QTest::keyClick(form.replacementEdit, Qt::Key_Enter);
        QTest::keyClick(&form, Qt::Key_Escape);
        QTest::keyClick(form.searchEdit, Qt::Key_Escape);
        // Recorded before the cancel click, which closes the dialog and makes execute return
        // false.
        stillOpen = form.isVisible();
        form.cancelButton->click();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(ok);
}

TEST_F(ReplaceDialogTest, CloseBoxCountsAsCancel)
{
    ReplaceDialog form;
    EXPECT_FALSE(executeWhile(form, QStringLiteral("abc"), [&] { form.close(); }));
    // The timer must be queued before ask, which does not return until the dialog closes.
    QTimer::singleShot(0, &form, [&form] { form.close(); });
    EXPECT_FALSE(form.ask(u"abc").has_value());
}

TEST_F(ReplaceDialogTest, OkHandsBackTheTextsAndTheReplacementIsOfferedAgain)
{
    ReplaceDialog form;
    // Called at once, so first holds ask's result; the search text given to ask comes back
    // unchanged in search.
    const auto first = [&] {
        QTimer::singleShot(0, &form, [&form] {
            form.replacementEdit->setText(QStringLiteral("置換後"));
            form.ignoreCaseBox->setChecked(false);
            QTest::mouseClick(form.runButton, Qt::LeftButton);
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
    // The second run opens with the new search text but keeps the replacement and the unchecked
    // box from the first run.
    const bool ok = executeWhile(form, QStringLiteral("xyz"), [&] {
        shownSearch = form.searchEdit->text();
        shownReplacement = form.replacementEdit->text();
        shownIgnoreCase = form.ignoreCaseBox->isChecked();
        form.runButton->click();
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
    // Opened with an empty search text, since only the position matters here.
    executeWhile(form, QString(), [&] {
        formCentre = form.frameGeometry().center();
        form.cancelButton->click();
    });
    const QPoint ownerCentre = owner.frameGeometry().center();
    // The two centres may differ by up to 4 pixels, summed over x and y.
    EXPECT_LE((formCentre - ownerCentre).manhattanLength(), 4);
}
