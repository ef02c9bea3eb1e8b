#pragma once

// A small R2010 drawing written by hand, so that tests can state exactly which
// bytes an edit may change. Entities in file order (ids 1 to 4):
//   1 TEXT 20 "old", left on the baseline, with extension dictionary 25
//     (holding XRECORD 26), reactors and extended data
//   2 TEXT 21 "中央", middle centre, alignment point (40, 15)
//   3 LINE 22
//   4 LWPOLYLINE 23, closed, in paper space

#include <string>

namespace qorvel::test {

inline std::string smallDrawing(const std::string& handSeed = "30")
{
    return "  0\nSECTION\n  2\nHEADER\n"
           "  9\n$ACADVER\n  1\nAC1024\n"
           "  9\n$DWGCODEPAGE\n  3\nANSI_1252\n"
           "  9\n$HANDSEED\n  5\n" + handSeed + "\n"
           "  0\nENDSEC\n"
           "  0\nSECTION\n  2\nENTITIES\n"
           "  0\nTEXT\n  5\n20\n102\n{ACAD_XDICTIONARY\n360\n25\n102\n}\n102\n{ACAD_REACTORS\n330\n27\n102\n}\n"
           "330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n5.0\n 20\n47.5\n 30\n0.0\n 40\n2.5\n  1\nold\n"
           "100\nAcDbText\n1001\nQORVEL\n1000\nnote\n"
           "  0\nTEXT\n  5\n21\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n37.0\n 20\n13.75\n 30\n0.0\n"
           " 40\n2.5\n  1\n中央\n 72\n     1\n 11\n40.0\n 21\n15.0\n 31\n0.0\n100\nAcDbText\n 73\n     2\n"
           "  0\nLINE\n  5\n22\n330\n1F\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
           " 11\n60.0\n 21\n0.0\n 31\n0.0\n"
           "  0\nLWPOLYLINE\n  5\n23\n330\n1E\n100\nAcDbEntity\n 67\n1\n  8\n0\n100\nAcDbPolyline\n 90\n3\n 70\n1\n"
           " 10\n0.0\n 20\n0.0\n 10\n10.0\n 20\n0.0\n 10\n10.0\n 20\n5.0\n"
           "  0\nENDSEC\n"
           "  0\nSECTION\n  2\nOBJECTS\n"
           "  0\nDICTIONARY\n  5\n25\n330\n20\n100\nAcDbDictionary\n280\n1\n  3\nQORVEL_REC\n360\n26\n"
           "  0\nXRECORD\n  5\n26\n102\n{ACAD_REACTORS\n330\n25\n102\n}\n330\n25\n100\nAcDbXrecord\n  1\nkept away\n"
           "  0\nDICTIONARY\n  5\n27\n330\n0\n100\nAcDbDictionary\n"
           "  0\nENDSEC\n"
           "  0\nEOF\n";
}

}  // namespace qorvel::test
