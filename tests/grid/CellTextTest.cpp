/*
 * Checks that shownCellText shows each line break as a spaced return sign and leaves everything
 * else unchanged.
 */
#include "grid/CellText.h"

#include <gtest/gtest.h>

using namespace qorvel;

TEST(ShownCellText, LinesAreJoinedByAReturnSign)
{
    EXPECT_EQ(shownCellText(u"one line"), u"one line");
    EXPECT_EQ(shownCellText(u"上段\n下段"), u"上段 ⏎ 下段");
    EXPECT_EQ(shownCellText(u"a\n\nb\n"), u"a ⏎  ⏎ b ⏎ ");
    EXPECT_EQ(shownCellText(u""), u"");
}
