// Drawings other programs wrote (LibreCAD's part library, from Debian's
// librecad-data): every one opens and saves byte for byte, and none has
// its code page in doubt.
#include "TestFiles.h"
#include "host/dxf/DxfDrawing.h"

#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::test;

namespace {

TEST(RealDrawings, LibreCadLibraryOpensAndRoundTrips)
{
    const std::filesystem::path library = QORVEL_REAL_DRAWINGS;
    if (!std::filesystem::is_directory(library)) GTEST_SKIP() << library << " is not installed";
    ScratchFolder folder;
    int opened = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(library)) {
        std::string extension = entry.path().extension().string();
        if (extension != ".dxf" && extension != ".DXF") continue;
        try {
            auto drawing = DxfDrawing::open(entry.path().string());
            EXPECT_EQ(drawing->codec().likelyCodePage(), std::nullopt) << entry.path() << ": " << drawing->codec().doubt();
            drawing->saveAs((folder / "copy.dxf").string());
            EXPECT_EQ(readBytes(folder / "copy.dxf"), readBytes(entry.path())) << entry.path();
            ++opened;
        } catch (const DxfError& e) {
            ADD_FAILURE() << entry.path() << ": " << e.what();
        }
    }
    EXPECT_GT(opened, 1000);
}

}  // namespace
