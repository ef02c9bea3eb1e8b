#pragma once

// The code pages a drawing names in $DWGCODEPAGE ("ANSI_932", "DOS850",
// "ISO8859-1", "BIG5" …), and the one assumed for drawings that name none:
// Japanese CAD programs write R12 in Shift-JIS without saying so.

#include <optional>
#include <string>
#include <string_view>

namespace qorvel {

constexpr int defaultUndeclaredCodePage = 932;
// The code page number that stands for UTF-8.
constexpr int utf8CodePage = 0;

// The Windows code page a $DWGCODEPAGE value stands for, in any letter case
// (every value AutoCAD-family programs write; "UTF8" is utf8CodePage); none
// for any other name.
std::optional<int> dxfCodePage(std::string_view name);

// What a user may name: the values of dxfCodePage and "UTF-8".
std::optional<int> namedCodePage(std::string_view name);

// The name DXF files use for a code page dxfCodePage knows: 932 -> "ANSI_932",
// 28591 -> "ISO8859-1"; utf8CodePage -> "UTF-8".
std::string dxfCodePageName(int codePage);

// How a drawing's strings are read and written: a code page the user named
// wins over the header's, and the setting serves a header that names none.
// byStrings: the strings are read in the code page they read best in when
// that is clearly not the header's (or the setting's).
struct DxfEncoding {
    int undeclared = defaultUndeclaredCodePage;
    std::optional<int> named;
    bool byStrings = false;
};

}  // namespace qorvel
