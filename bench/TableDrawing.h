/*
 * Builds the whole DXF text of a ruled table in memory and returns it. The output has a header,
 * then an ENTITIES section holding every horizontal rule, then every vertical rule, then one TEXT
 * per cell in row-major order. Handles are numbered in that same order. TableSize changes the
 * table's dimensions without changing its layout. The encoding switches both the version string
 * and the bytes placed around each cell number.
 */
#pragma once

// The drawing the large-table benchmarks measure: a 1 000 x 50 table, 1 001
// horizontal and 51 vertical LINEs on layer RULES and 50 000 TEXTs on layer
// TEXTS, every other column centred on its alignment point. R2010 in UTF-8
// (about 8.6 MB) or R2000 in Shift-JIS, as most older Japanese drawings are.

#include <cstdio>
#include <string>

namespace qorvel::bench {

constexpr int kTableRows = 1000;
constexpr int kTableCols = 50;
constexpr double kCellWidth = 30.0;
constexpr double kCellHeight = 8.0;

enum class TableEncoding { utf8, shiftJis };

// Every coordinate is written with four fixed decimals, so 13.5 becomes "13.5000"; snprintf
// truncates rather than overrunning the 32-byte buffer.
inline std::string decimalNumber(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
}

// The text of cell (r, c), both from 0, as UTF-8.
inline std::string tableCellText(int r, int c) { return "品番" + std::to_string(r * kTableCols + c) + "号"; }

struct TableSize {
    int rows = kTableRows;
    int cols = kTableCols;
};

inline std::string tableDrawing(TableEncoding encoding = TableEncoding::utf8, TableSize size = {})
{
    const bool shiftJis = encoding == TableEncoding::shiftJis;
    const std::string cellPrefix = shiftJis ? "\x95\x69\x94\xD4" : "品番";
    const std::string cellSuffix = shiftJis ? "\x8D\x86" : "号";
    std::string out;
    // Reserves about 180 bytes per cell plus 64 KiB for the header and rules, which is 9 065 536
    // bytes for 1 000 x 50, so the string seldom has to grow.
    out.reserve(static_cast<std::size_t>(size.rows) * size.cols * 180 + (1 << 16));
    out += "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n";
    out += shiftJis ? "AC1015" : "AC1024";
    out += "\n  9\n$DWGCODEPAGE\n  3\nANSI_932\n"
           "  9\n$HANDSEED\n  5\nFFFFF\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
    // Handles start at 0x100 and rise by one per entity, written in hex, whatever the size;
    // $HANDSEED above stays a fixed value.
    unsigned handle = 0x100;
    // Writes the part shared by every entity: the type, the handle (group 5), owner 1F (group
    // 330), AcDbEntity, the layer (group 8) and the subclass marker.
    auto head = [&](const char* type, const char* layer, const char* subclass) {
        char h[16];
        std::snprintf(h, sizeof h, "%X", handle++);
        out += std::string("  0\n") + type + "\n  5\n" + h + "\n330\n1F\n100\nAcDbEntity\n  8\n" + layer + "\n100\n" +
               subclass + "\n";
    };
    auto line = [&](double x1, double y1, double x2, double y2) {
        head("LINE", "RULES", "AcDbLine");
        out += " 10\n" + decimalNumber(x1) + "\n 20\n" + decimalNumber(y1) + "\n 30\n0.0\n 11\n" + decimalNumber(x2) +
               "\n 21\n" + decimalNumber(y2) + "\n 31\n0.0\n";
    };
    // There are rows + 1 horizontal rules, from y = 0 down to -rows * 8, each as wide as cols *
    // 30; 1 000 rows end at -8000.
    for (int r = 0; r <= size.rows; ++r)
        line(0, -r * kCellHeight, size.cols * kCellWidth, -r * kCellHeight);
    for (int c = 0; c <= size.cols; ++c)
        line(c * kCellWidth, 0, c * kCellWidth, -size.rows * kCellHeight);
    for (int r = 0; r < size.rows; ++r)
        for (int c = 0; c < size.cols; ++c) {
            // A text sits 1.5 right of its cell's left rule and 2.0 above its bottom rule, so cell
            // (0, 0) is at (1.5, -6.0).
            const double x = c * kCellWidth + 1.5;
            const double y = -(r + 1) * kCellHeight + 2.0;
            head("TEXT", "TEXTS", "AcDbText");
            out += " 10\n" + decimalNumber(x) + "\n 20\n" + decimalNumber(y) + "\n 30\n0.0\n 40\n2.5\n  1\n" +
                   cellPrefix + std::to_string(r * size.cols + c) + cellSuffix + "\n";
            // Odd columns get group 72 = 1 and group 73 = 2 with an alignment point at x + 13.5, y
            // + 2.0, the horizontal middle of the 30-wide cell: for c = 1 that is x = 45.0.
            if (c % 2)
                out += " 72\n     1\n 11\n" + decimalNumber(x + 13.5) + "\n 21\n" + decimalNumber(y + 2.0) +
                       "\n 31\n0.0\n100\nAcDbText\n 73\n     2\n";
            else
                out += "100\nAcDbText\n";
        }
    out += "  0\nENDSEC\n  0\nEOF\n";
    return out;
}

}  // namespace qorvel::bench
