/*
 * Drives the TnTextTikanForm replace dialog under a real QApplication, checking its fixed layout,
 * its Tab order, keys that must not close it, what cancel and OK return, and where it opens over a
 * parent. execute and ask both run a modal loop. So each interaction is queued on a zero-delay
 * timer that fires inside that loop and must end by closing the dialog. The last OK test reuses
 * one form, so texts and the check box carry from one run to the next.
 */
#include "app/QorvelTikanUnit.h"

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
    // QApplication keeps argc by reference and argv by pointer, so both are members that live as
    // long as app_.
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    // Twelve chars hold the eleven of the name plus the terminating null; argv_ ends in nullptr,
    // as argv does.
    char name_[12] = "tikan_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// Registered during static initialisation, so it is set up before any test runs; googletest takes
// ownership of the object.
testing::Environment* const qtApplication = testing::AddGlobalTestEnvironment(new QtApplication);

class TikanForm : public testing::Test {
protected:
    // Runs what while the modal dialog is open; it must close the dialog.
    bool executeWhile(TnTextTikanForm& form, const QString& searchText, std::function<void()> what)
    {
        // With the form as context, the slot runs once execute's modal loop spins; the isVisible
        // check skips what if the dialog is not showing by then.
        QTimer::singleShot(0, &form, [&form, what] {
            if (form.isVisible()) what();
        });
        return form.execute(searchText);
    }
};

}  // namespace

TEST_F(TikanForm, HasItsControlsWhereTheyBelong)
{
    TnTextTikanForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("文字列置換"));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::Tool));
    // Equal minimum and maximum fix the size at 203 by 128.
    EXPECT_EQ(form.minimumSize(), QSize(203, 128));
    EXPECT_EQ(form.maximumSize(), QSize(203, 128));

    EXPECT_EQ(form.CheckBox1->geometry(), QRect(74, 8, 137, 17));
    EXPECT_EQ(form.CheckBox1->text(), QStringLiteral("大文字/小文字を無視"));
    EXPECT_TRUE(form.CheckBox1->isChecked());
    EXPECT_EQ(form.Label1->geometry(), QRect(8, 34, 60, 13));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("検索文字列"));
    EXPECT_EQ(form.Edit1->geometry(), QRect(74, 31, 121, 22));
    EXPECT_EQ(form.Label2->geometry(), QRect(8, 61, 60, 13));
    EXPECT_EQ(form.Label2->text(), QStringLiteral("置換文字列"));
    EXPECT_EQ(form.Edit2->geometry(), QRect(74, 58, 121, 22));
    EXPECT_EQ(form.Button1->geometry(), QRect(23, 95, 75, 25));
    EXPECT_EQ(form.Button1->text(), QStringLiteral("実行"));
    EXPECT_EQ(form.Button2->geometry(), QRect(104, 95, 75, 25));
    EXPECT_EQ(form.Button2->text(), QStringLiteral("取り消し"));
    for (const QLineEdit* edit : {form.Edit1, form.Edit2}) {
        EXPECT_TRUE(edit->text().isEmpty());
        EXPECT_TRUE(edit->font().bold());
        EXPECT_EQ(edit->font().pixelSize(), 12);
    }
    for (const QPushButton* button : {form.Button1, form.Button2}) {
        // No button is default or auto-default, so Return in an edit has no button to press.
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
}

TEST_F(TikanForm, TabsThroughEditsButtonsThenTheCheckBox)
{
    TnTextTikanForm form;
    std::vector<QWidget*> order;
    QWidget* widget = form.Edit1;
    do {
        // The walk runs the whole chain back to Edit1 and keeps only widgets that take Tab focus,
        // so the labels drop out.
        if (widget->focusPolicy() & Qt::TabFocus) order.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != form.Edit1);
    const std::vector<QWidget*> expected{form.Edit1, form.Edit2, form.Button1, form.Button2, form.CheckBox1};
    EXPECT_EQ(order, expected);
}

TEST_F(TikanForm, EnterAndEscDoNotCloseIt)
{
    TnTextTikanForm form;
    bool stillOpen = false;
    const bool ok = executeWhile(form, QStringLiteral("abc"), [&] {
        QTest::keyClick(form.Edit1, Qt::Key_Return);
        QTest::keyClick(form.Edit2, Qt::Key_Enter);
        QTest::keyClick(&form, Qt::Key_Escape);
        QTest::keyClick(form.Edit1, Qt::Key_Escape);
        // Read before Button2 is clicked, because that cancel click closes the dialog and makes
        // execute return false.
        stillOpen = form.isVisible();
        form.Button2->click();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(ok);
}

TEST_F(TikanForm, CloseBoxCountsAsCancel)
{
    TnTextTikanForm form;
    EXPECT_FALSE(executeWhile(form, QStringLiteral("abc"), [&] { form.close(); }));
    // Armed before ask, so it fires inside ask's modal loop; closing the dialog there leaves ask
    // with no value.
    QTimer::singleShot(0, &form, [&form] { form.close(); });
    EXPECT_FALSE(form.ask(u"abc").has_value());
}

TEST_F(TikanForm, OkHandsBackTheTextsAndTheReplacementIsOfferedAgain)
{
    TnTextTikanForm form;
    const auto first = [&] {
        QTimer::singleShot(0, &form, [&form] {
            form.Edit2->setText(QStringLiteral("置換後"));
            form.CheckBox1->setChecked(false);
            QTest::mouseClick(form.Button1, Qt::LeftButton);
        });
        return form.ask(u"ABC");
    }();
    ASSERT_TRUE(first.has_value());
    // search is the text ask was given, since only Edit2 and the check box were changed.
    EXPECT_EQ(first->search, u"ABC");
    EXPECT_EQ(first->replacement, u"置換後");
    EXPECT_FALSE(first->ignoreCase);

    QString shownSearch;
    QString shownReplacement;
    // Starts true so that the false expected below can only come from the check box.
    bool shownIgnoreCase = true;
    const bool ok = executeWhile(form, QStringLiteral("xyz"), [&] {
        shownSearch = form.Edit1->text();
        shownReplacement = form.Edit2->text();
        shownIgnoreCase = form.CheckBox1->isChecked();
        form.Button1->click();
    });
    EXPECT_TRUE(ok);
    // The new search text replaces the old one, while the replacement and the unchecked box carry
    // over from the first run.
    EXPECT_EQ(shownSearch, QStringLiteral("xyz"));
    EXPECT_EQ(shownReplacement, QStringLiteral("置換後"));
    EXPECT_FALSE(shownIgnoreCase);
}

TEST_F(TikanForm, OpensCentredOverItsParent)
{
    QWidget owner;
    owner.setGeometry(100, 120, 640, 480);
    owner.show();
    TnTextTikanForm form(&owner);
    QPoint formCentre;
    executeWhile(form, QString(), [&] {
        formCentre = form.frameGeometry().center();
        form.Button2->click();
    });
    const QPoint ownerCentre = owner.frameGeometry().center();
    // The two centres may differ by up to 4 pixels, summed over x and y.
    EXPECT_LE((formCentre - ownerCentre).manhattanLength(), 4);
}
