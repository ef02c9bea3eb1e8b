// A drawing read once lets go of the records its reader is done with: what
// it still holds reads as before, and what it let go of is refused, never
// read as whatever the memory now holds.

#include "TestFiles.h"
#include "host/HostError.h"
#include "host/dxf/DxfDrawing.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

using namespace qorvel;
using namespace qorvel::test;

namespace {

constexpr int kTexts = 400;  // some 30 KB: whole pages inside the first half

std::string drawingOfTexts()
{
    std::string entities;
    for (int i = 1; i <= kTexts; ++i)
        entities += "  0\nTEXT\n  8\n0\n 10\n" + std::to_string(i) + ".0\n 20\n0.0\n 40\n2.5\n  1\ntext " + std::to_string(i) +
                    " of a table drawn to be read once\n";
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n  0\nEOF\n";
}

std::vector<std::int32_t> firstHalf()
{
    std::vector<std::int32_t> ids(kTexts / 2);
    std::iota(ids.begin(), ids.end(), 1);
    return ids;
}

}  // namespace

TEST(ReadOnce, RefusesWhatItLetGoOfAndReadsTheRest)
{
    ScratchFolder folder;
    writeBytes(folder / "t.dxf", drawingOfTexts());
    const auto drawing = DxfDrawing::open((folder / "t.dxf").string());
    drawing->readOnce();
    EXPECT_EQ(drawing->string(kTexts / 4, 1), u"text 100 of a table drawn to be read once");
    drawing->doneWith(firstHalf());

    // Also the record this thread read last.
    EXPECT_THROW(drawing->string(kTexts / 4, 1), HostError);
    EXPECT_EQ(drawing->string(kTexts / 2 + 1, 1), u"text 201 of a table drawn to be read once");
    EXPECT_EQ(drawing->point(kTexts, 10)->at(0), kTexts);
    // The text as read is no longer whole: nothing is compared or written from it.
    EXPECT_THROW(drawing->contentHash(), HostError);
    EXPECT_THROW(drawing->changedOnDisk(), HostError);
    EXPECT_THROW(drawing->saveAs((folder / "copy.dxf").string()), HostError);
    EXPECT_EQ(readBytes(folder / "t.dxf"), drawingOfTexts());
}

TEST(ReadOnce, ADrawingNotReadOnceKeepsEverything)
{
    ScratchFolder folder;
    writeBytes(folder / "t.dxf", drawingOfTexts());
    const auto drawing = DxfDrawing::open((folder / "t.dxf").string());
    const std::uint64_t hash = drawing->contentHash();
    drawing->doneWith(firstHalf());

    EXPECT_EQ(drawing->string(kTexts / 4, 1), u"text 100 of a table drawn to be read once");
    EXPECT_EQ(drawing->contentHash(), hash);
}
