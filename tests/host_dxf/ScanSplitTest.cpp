// A large drawing is scanned from its middle on a second thread too; what
// comes out must be what one scan from the start finds, whatever lies in
// the middle.

#include "host/dxf/DxfError.h"
#include "host/dxf/DxfLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qorvel;

namespace {

// Big enough to be split.
constexpr int kRecords = 90000;

std::string text(int i)
{
    return "  0\nTEXT\n  5\n" + std::to_string(100 + i) + "\n  8\n0\n 10\n" + std::to_string(i) + ".5\n 20\n2.0\n 40\n2.5\n  1\n0\n";
}

std::string insertWithAttribute(int i)
{
    return "  0\nINSERT\n  5\nA" + std::to_string(i) + "\n  2\nB\n 66\n1\n 10\n0\n 20\n0\n"
           "  0\nATTRIB\n  5\nB" + std::to_string(i) + "\n 10\n0\n 20\n0\n 40\n1\n  1\nv\n  2\nTAG\n 70\n0\n"
           "  0\nSEQEND\n  5\nC" + std::to_string(i) + "\n";
}

std::string polyline(int i)
{
    return "  0\nPOLYLINE\n  5\nD" + std::to_string(i) + "\n 66\n1\n"
           "  0\nVERTEX\n 10\n0\n 20\n0\n  0\nSEQEND\n";
}

struct Drawing {
    std::string entities;  // records of the ENTITIES section
    std::string blocks;    // records of one block definition
    std::string tail = "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nFF\n330\n0\n  0\nENDSEC\n  0\nEOF\n";

    std::string text() const
    {
        return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\nFFFF\n  0\nENDSEC\n"
               "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nB\n 10\n0\n 20\n0\n" +
               blocks + "  0\nENDBLK\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n" + entities + tail;
    }
};

void expectSameLayout(const DxfLayout& a, const DxfLayout& b)
{
    ASSERT_EQ(a.units.size(), b.units.size());
    for (std::size_t i = 0; i < a.units.size(); ++i) {
        ASSERT_EQ(a.units[i].begin, b.units[i].begin) << i;
        ASSERT_EQ(a.units[i].end, b.units[i].end) << i;
        ASSERT_EQ(a.typeNames[a.units[i].type], b.typeNames[b.units[i].type]) << i;
        ASSERT_EQ(a.units[i].attribute, b.units[i].attribute) << i;
    }
    ASSERT_EQ(a.blockUnits.size(), b.blockUnits.size());
    ASSERT_EQ(a.blocks.size(), b.blocks.size());
    ASSERT_EQ(a.objects.size(), b.objects.size());
    EXPECT_EQ(a.entitiesBegin, b.entitiesBegin);
    EXPECT_EQ(a.entitiesEnd, b.entitiesEnd);
    EXPECT_EQ(a.highestHandle, b.highestHandle);
    EXPECT_EQ(a.handSeedBegin, b.handSeedBegin);
}

std::size_t errorLine(const std::string& dxf, DxfLayout (*scan)(std::string_view))
{
    try {
        scan(dxf);
    } catch (const DxfError& e) {
        return e.line();
    }
    return 0;
}

}  // namespace

TEST(ScanSplit, FindsWhatOneScanFinds)
{
    Drawing plain;
    for (int i = 0; i < kRecords; ++i) plain.entities += text(i);

    Drawing mixed;  // followers of every kind around the middle
    for (int i = 0; i < kRecords; ++i) mixed.entities += i % 3 == 0 ? insertWithAttribute(i) : i % 3 == 1 ? polyline(i) : text(i);

    Drawing bigBlock;  // the middle lies in a block definition, not among the entities
    for (int i = 0; i < kRecords; ++i) bigBlock.blocks += text(i);
    bigBlock.entities = text(0) + text(1);

    Drawing headerAfter;  // header variables behind the entities count as the last word
    for (int i = 0; i < kRecords; ++i) headerAfter.entities += text(i);
    headerAfter.tail = "  0\nENDSEC\n  9\n$HANDSEED\n  5\n1FFFF\n  0\nEOF\n";

    for (const Drawing* drawing : {&plain, &mixed, &bigBlock, &headerAfter}) {
        const std::string dxf = drawing->text();
        ASSERT_GT(dxf.size(), std::size_t(4) << 20);
        expectSameLayout(scanDxf(dxf), scanDxfInOneThread(dxf));
    }
}

TEST(ScanSplit, ABrokenSecondHalfIsNamedByItsLine)
{
    Drawing drawing;
    for (int i = 0; i < kRecords; ++i) drawing.entities += text(i);
    const std::string whole = drawing.text();

    std::string badNumber = whole;
    const std::size_t at = badNumber.find(" 10\n70000.5\n");
    badNumber.replace(at, 12, " 10\n7x000.5\n");

    std::string cut = whole.substr(0, whole.find("  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS"));  // no ENDSEC, no EOF

    for (const std::string& dxf : {badNumber, cut}) {
        const std::size_t line = errorLine(dxf, scanDxfInOneThread);
        ASSERT_GT(line, 500000u);
        EXPECT_EQ(errorLine(dxf, scanDxf), line);
    }
}
