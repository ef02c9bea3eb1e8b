#include "RecordingWindow.h"
#include "host/dxf/DxfHostLink.h"
#include "table/Capture.h"
#include "table/DrawingRecords.h"
#include "table/WriteBack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

using namespace qorvel;
using namespace qorvel::testing;

namespace {

// An R2010 sheet: block TABLE holds the rules of two rows of two cells
// (x 0, 30, 60; y 0, 10, 20) and the label "品名" of the top-left cell;
// model space inserts it (handle 70) and holds the value "旧" of the cell
// beside it (71). Their version first inserts block FAR, whose text lies
// far away.
std::string sheet(bool theirs)
{
    auto line = [](const std::string& handle, double x0, double y0, double x1, double y1) {
        return "  0\nLINE\n  5\n" + handle + "\n  8\n0\n 10\n" + std::to_string(x0) + "\n 20\n" + std::to_string(y0) +
               "\n 30\n0.0\n 11\n" + std::to_string(x1) + "\n 21\n" + std::to_string(y1) + "\n 31\n0.0\n";
    };
    auto text = [](const std::string& handle, double x, double y, const std::string& s) {
        return "  0\nTEXT\n  5\n" + handle + "\n  8\n0\n 10\n" + std::to_string(x) + "\n 20\n" + std::to_string(y) +
               "\n 30\n0.0\n 40\n2.5\n  1\n" + s + "\n";
    };
    auto block = [](const std::string& name, const std::string& handle, const std::string& entities) {
        return "  0\nBLOCK\n  5\n" + handle + "\n  8\n0\n  2\n" + name + "\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n" +
               entities + "  0\nENDBLK\n  5\n" + handle + "F\n  8\n0\n";
    };
    auto insert = [](const std::string& name, const std::string& handle) {
        return "  0\nINSERT\n  5\n" + handle + "\n  8\n0\n  2\n" + name + "\n 10\n0.0\n 20\n0.0\n 30\n0.0\n";
    };
    const std::string table = line("51", 0, 0, 60, 0) + line("52", 0, 10, 60, 10) + line("53", 0, 20, 60, 20) +
                              line("54", 0, 0, 0, 20) + line("55", 30, 0, 30, 20) + line("56", 60, 0, 60, 20) +
                              text("57", 2, 12, "品名");
    return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1024\n  9\n$DWGCODEPAGE\n  3\nANSI_932\n"
           "  9\n$HANDSEED\n  5\n90\n  0\nENDSEC\n"
           "  0\nSECTION\n  2\nBLOCKS\n" + block("TABLE", "50", table) +
           block("FAR", "60", text("61", 500, 500, "遠く")) + "  0\nENDSEC\n"
           "  0\nSECTION\n  2\nENTITIES\n" + (theirs ? insert("FAR", "72") : "") + insert("TABLE", "70") +
           text("71", 32, 12, "旧") + "  0\nENDSEC\n  0\nEOF\n";
}

// A folder of the test's own, gone with it.
struct ScratchFolder {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("qorvel-block-refresh-" + std::to_string(std::random_device{}()));
    ScratchFolder() { std::filesystem::create_directories(path); }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
};

void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

}  // namespace

// After a write-back whose save took in their INSERT, read in before the
// table's, the block's label is read again from the same text: the cell
// keeps it, and no cell is said to have changed.
TEST(BlockTableRefresh, ABlocksTextsAreReadAgainFromTheSameEntities)
{
    const ScratchFolder folder;
    const std::filesystem::path path = folder.path / "sheet.dxf";
    writeBytes(path, sheet(false));
    std::unique_ptr<DxfDrawing> drawing = DxfDrawing::open(path.string());
    DxfHostLink link(*drawing, pickTableAround(15, 5, 0.1));
    TableData data;
    StringGrid grid;
    StringGrid snapshot;
    RecordingWindow window;
    const TableCommandContext context{link, data, grid, snapshot, window};
    CaptureEnvironment environment;
    environment.textWidth = [](const std::u16string& s) { return static_cast<int>(s.size()) * 6; };
    environment.tickCount = [] { return 0u; };
    ASSERT_EQ(captureTable(context, environment), CommandOutcome::Completed);
    ASSERT_EQ(grid.cell(1, 1), u"品名");
    ASSERT_EQ(grid.cell(2, 1), u"旧");

    grid.setCell(2, 1, u"新");
    writeBytes(path, sheet(true));
    window.log.clear();
    EXPECT_EQ(writeBackTable(context), CommandOutcome::Completed);
    EXPECT_EQ(window.log, (std::vector<std::u16string>{u"変更 1 件、削除 0 件、新規 0 件", u"保存しました: sheet.dxf"}));
    EXPECT_EQ(grid.cell(1, 1), u"品名");
    EXPECT_EQ(grid.cell(2, 1), u"新");
    EXPECT_EQ(snapshot.cell(1, 1), u"品名");
}
