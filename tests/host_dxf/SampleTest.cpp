/*
 * Opens the sample drawing, expects it read as code page 932 rather than UTF-8, then walks the
 * texts and polylines the filter picks. It collects the text alignments and strings and counts
 * closed LWPOLYLINEs, then expects a saved copy to match the file byte for byte.
 */
#include "TestFiles.h"
#include "host/dxf/DxfPick.h"
#include "host/dxf/DxfText.h"

#include <gtest/gtest.h>

#include <set>

using namespace qorvel;
using namespace qorvel::test;

TEST(SampleDrawing, HoldsAJapaneseTableAmongOtherEntitiesAndSurvivesARoundTrip)
{
    ScratchFolder folder;
    auto drawing = DxfDrawing::open(QORVEL_SAMPLE_DRAWING);
    EXPECT_FALSE(drawing->codec().isUtf8());
    EXPECT_EQ(drawing->codec().codePage(), 932);

    std::set<std::int32_t> codes;
    std::set<std::u16string> strings;
    int closedFrames = 0;
    for (std::int32_t id : pickAll(*drawing, EntityFilter(u"TEXT,*LINE"))) {
        if (drawing->typeName(id) == "TEXT") {
            codes.insert(textAlignment(*drawing, id));
            strings.insert(textString(*drawing, id));
        } else if (drawing->typeName(id) == "LWPOLYLINE") {
            // Bit 1 of group 70 marks the polyline closed; a missing 70 counts as open.
            closedFrames += (drawing->integer(id, 70).value_or(0) & 1) != 0;
        }
    }
    EXPECT_EQ(closedFrames, 1);
    EXPECT_GE(codes.size(), 3u);
    EXPECT_TRUE(codes.count(1));
    EXPECT_TRUE(strings.count(u"ベースプレート"));
    EXPECT_TRUE(strings.count(u"六角ボルト M12×40"));
    // Model space must hold entities of kinds the filter does not pick.
    EXPECT_GT(drawing->modelSpace().size(), pickAll(*drawing, EntityFilter(u"TEXT,*LINE")).size());

    drawing->saveAs((folder / "copy.dxf").string());
    EXPECT_EQ(readBytes(folder / "copy.dxf"), readBytes(QORVEL_SAMPLE_DRAWING));
}
