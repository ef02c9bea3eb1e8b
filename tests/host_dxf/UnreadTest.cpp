/*
 * Writes R12 drawings with only HEADER and ENTITIES into a scratch folder and checks what opening
 * them reports as unread. That report covers the layouts whose texts are not read, here paper
 * space, and the count of ACAD_TABLE entities. It also checks that linearPrecision comes from
 * $LUPREC when the header holds it and is empty otherwise.
 */
#include "TestFiles.h"
#include "host/dxf/DxfDrawing.h"

#include <gtest/gtest.h>

using namespace qorvel;
using namespace qorvel::test;

namespace {

// A drawing without BLOCKS or OBJECTS, as R12 writers make it: paper space
// is the entities marked 67 = 1.
std::string r12Drawing(const std::string& header, const std::string& entities)
{
    return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n" + header + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
           entities + "0\nENDSEC\n0\nEOF\n";
}

const std::string kModelText = "0\nTEXT\n8\n0\n10\n1\n20\n1\n30\n0\n40\n2.5\n1\nA\n";
const std::string kPaperText = "0\nTEXT\n8\n0\n67\n1\n10\n1\n20\n1\n30\n0\n40\n2.5\n1\nB\n";
const std::string kPaperLine = "0\nLINE\n8\n0\n67\n1\n10\n0\n20\n0\n30\n0\n11\n5\n21\n0\n31\n0\n";
const std::string kTableObject = "0\nACAD_TABLE\n8\n0\n2\n*T1\n10\n0\n20\n0\n30\n0\n";

// Each call writes the same d.dxf over again; the drawing is opened before the next call rewrites
// it.
std::unique_ptr<DxfDrawing> opened(const ScratchFolder& folder, const std::string& text)
{
    const std::filesystem::path path = folder / "d.dxf";
    writeBytes(path, text);
    return DxfDrawing::open(path.string());
}

}  // namespace

TEST(Unread, PaperSpaceTextsAndModelSpaceTableObjects)
{
    ScratchFolder folder;
    struct Case {
        std::string entities;
        std::vector<std::u16string> layouts;
        std::size_t tableObjects;
    };
    // A line alone in paper space names no layout, a text there names *Paper_Space, and both
    // tables are counted.
    const Case cases[] = {
        {kModelText, {}, 0},
        {kModelText + kPaperLine, {}, 0},  // lines alone in paper space hold no text
        {kModelText + kPaperText, {u"*Paper_Space"}, 0},
        {kTableObject + kPaperText + kTableObject, {u"*Paper_Space"}, 2},
    };
    for (const Case& c : cases) {
        const DxfDrawing::Unread unread = opened(folder, r12Drawing("", c.entities))->unread();
        EXPECT_EQ(unread.layouts, c.layouts) << c.entities;
        EXPECT_EQ(unread.tableObjects, c.tableObjects) << c.entities;
        // The report is empty exactly when it names no layout and counts no table.
        EXPECT_EQ(unread.empty(), c.layouts.empty() && c.tableObjects == 0);
    }
}

TEST(Header, LinearPrecisionWhereTheHeaderNamesIt)
{
    ScratchFolder folder;
    // The padded value "     2" under group 70 reads as 2.
    EXPECT_EQ(opened(folder, r12Drawing("9\n$LUPREC\n70\n     2\n", kModelText))->linearPrecision(), 2);
    EXPECT_EQ(opened(folder, r12Drawing("", kModelText))->linearPrecision(), std::nullopt);
}
