#include "SmallDrawing.h"
#include "TestFiles.h"
#include "host/dxf/DxfDrawing.h"
#include "host/dxf/DxfText.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

using namespace qorvel;
using namespace qorvel::test;

namespace {

class SaveFailure : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder / "drawings");
        writeBytes(path(), smallDrawing());
        drawing = DxfDrawing::open(path().string());
        putTextString(*drawing, 1, u"編集済み");
    }
    std::filesystem::path path() const { return folder / "drawings" / "small.dxf"; }
    void expectEditsKept()
    {
        EXPECT_TRUE(drawing->modified());
        EXPECT_EQ(textString(*drawing, 1), u"編集済み");
    }
    ScratchFolder folder;
    std::unique_ptr<DxfDrawing> drawing;
};

// Windows folders have no write permission bit to take away.
#ifndef _WIN32
TEST_F(SaveFailure, ReadOnlyFolderSaysWhyAndKeepsFileAndEdits)
{
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    std::filesystem::permissions(folder / "drawings", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    try {
        drawing->save();
        FAIL() << "saved into a read-only folder";
    } catch (const HostSaveError& e) {
        EXPECT_EQ(e.path(), path().string());
        EXPECT_FALSE(e.reason().empty());
    }
    std::filesystem::permissions(folder / "drawings", std::filesystem::perms::owner_all);
    EXPECT_EQ(readBytes(path()), smallDrawing());
    expectEditsKept();
}
#endif

TEST_F(SaveFailure, VanishedFolderSaysWhyAndASecondTrySucceeds)
{
    std::filesystem::rename(folder / "drawings", folder / "moved");
    try {
        drawing->save();
        FAIL() << "saved into a missing folder";
    } catch (const HostSaveError& e) {
        EXPECT_EQ(e.path(), path().string());
        EXPECT_NE(e.reason().find("No such file"), std::string::npos) << e.reason();
    }
    expectEditsKept();
    std::filesystem::rename(folder / "moved", folder / "drawings");
    drawing->save();
    EXPECT_FALSE(drawing->modified());
    EXPECT_EQ(readBytes(folder / "drawings" / "small.bak"), smallDrawing());
    EXPECT_NE(readBytes(path()).find("編集済み"), std::string::npos);
}

TEST_F(SaveFailure, SaveAsIntoAMissingFolderLeavesNoFileBehind)
{
    std::filesystem::path target = folder / "nowhere" / "out.dxf";
    EXPECT_THROW(drawing->saveAs(target.string()), HostSaveError);
    EXPECT_FALSE(std::filesystem::exists(target));
    expectEditsKept();
}

TEST_F(SaveFailure, NoTemporaryFileIsLeftAfterASave)
{
    drawing->save();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "drawings"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"small.bak", "small.dxf"}));
}

}  // namespace
