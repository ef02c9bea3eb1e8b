#include <QCoreApplication>
#include <QString>

#include <gtest/gtest.h>

// Qt's own texts (here a message box's standard button) are Japanese like
// the window's: the application loads Qt's Japanese translation.
TEST(QtTexts, StandardButtonsAreJapanese)
{
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
}
