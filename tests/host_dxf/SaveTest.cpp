/*
 * Breaks saves of an edited drawing in several ways and checks what survives. Each SaveFailure
 * test writes the small drawing into a drawings folder, opens it and edits text 1 before the save
 * is tried. A failed save must throw HostSaveError naming the path and the system's reason, leave
 * the file and its backup as they were, and keep the edits with modified() still true. A further
 * test saves through a symbolic link.
 */
#include "SmallDrawing.h"
#include "TestFiles.h"
#include "host/dxf/DxfDrawing.h"
#include "host/dxf/DxfText.h"

#include <gtest/gtest.h>

#include <cstdlib>

#ifndef _WIN32
#include <unistd.h>
#endif

using namespace qorvel;
using namespace qorvel::test;

namespace {

class SaveFailure : public ::testing::Test {
protected:
    // The edit is made before each test, so modified() is true and save() has something to write.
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

// Root writes into read-only folders; the save then runs in a child process
// that has given up root for nobody. Windows folders have no write
// permission bit to take away.
#ifndef _WIN32
TEST_F(SaveFailure, ReadOnlyFolderSaysWhyAndKeepsFileAndEdits)
{
    // Owner read and exec only: the folder can be listed and its file read, but nothing can be
    // created or renamed in it.
    std::filesystem::permissions(folder / "drawings", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // EXPECT_EXIT runs the block in a child process, so dropping root there leaves the test
    // process as it was. Exit 3 means root could not be given up, 1 that the save succeeded, and 2
    // that the error lacked its path or reason or the edits were lost.
    EXPECT_EXIT(
        {
            constexpr uid_t nobody = 65534;
            if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) std::_Exit(3);
            try {
                drawing->save();
                std::_Exit(1);
            } catch (const HostSaveError& e) {
                bool told = e.path() == path().string() && e.reason().find("Permission denied") != std::string::npos;
                bool kept = drawing->modified() && textString(*drawing, 1) == u"編集済み";
                std::_Exit(told && kept ? 0 : 2);
            }
        },
        ::testing::ExitedWithCode(0), "");
    // ScratchFolder resets only its own top folder's permissions, so this one must be writable
    // again before cleanup can remove its file.
    std::filesystem::permissions(folder / "drawings", std::filesystem::perms::owner_all);
    EXPECT_EQ(readBytes(path()), smallDrawing());
    // No backup is written when the save fails.
    EXPECT_FALSE(std::filesystem::exists(folder / "drawings" / "small.bak"));
    expectEditsKept();
}
#endif

TEST_F(SaveFailure, VanishedFolderSaysWhyAndASecondTrySucceeds)
{
    // Moving the folder away makes the drawing's path point nowhere.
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
    // Once the folder is back, the retry succeeds and writes the backup then as well.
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

// After a successful save, only the drawing and its backup may remain in the folder. The names are
// sorted because directory_iterator gives no order.
TEST_F(SaveFailure, NoTemporaryFileIsLeftAfterASave)
{
    drawing->save();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "drawings"))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"small.bak", "small.dxf"}));
}

// A drawing opened through a symbolic link: the file it leads to is saved,
// its backup and temporary file go beside that file, the link stays.
#ifndef _WIN32
TEST(SaveThroughLink, SavesTheFileTheLinkLeadsTo)
{
    ScratchFolder folder;
    std::filesystem::create_directories(folder / "drawings");
    std::filesystem::create_directories(folder / "links");
    const std::filesystem::path target = folder / "drawings" / "small.dxf";
    const std::filesystem::path link = folder / "links" / "link.dxf";
    writeBytes(target, smallDrawing());
    std::filesystem::create_symlink(target, link);
    std::unique_ptr<DxfDrawing> drawing = DxfDrawing::open(link.string());
    putTextString(*drawing, 1, u"編集済み");
    drawing->save();

    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // The link still leads to the same target and has not been replaced by a regular file.
    EXPECT_EQ(std::filesystem::read_symlink(link), target);
    EXPECT_NE(readBytes(target).find("編集済み"), std::string::npos);
    // The backup lies beside the target, and the links folder below holds nothing but the link.
    EXPECT_EQ(readBytes(folder / "drawings" / "small.bak"), smallDrawing());
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "links"))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"link.dxf"});
    // The drawing does not take its own write for a change made by another program.
    EXPECT_FALSE(drawing->changedOnDisk());
}
#endif

}  // namespace
