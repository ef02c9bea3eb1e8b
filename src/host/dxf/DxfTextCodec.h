#pragma once

// Strings of a DXF file: the code page of $DWGCODEPAGE before R2007, UTF-8
// from R2007 on, and in both the escapes \U+XXXX and \M+nXXXX for characters
// the file's own encoding cannot hold.

#include <string>
#include <string_view>

namespace qorvel {

class DxfTextCodec {
public:
    // acadVersion as $ACADVER ("AC1015"), codePage as $DWGCODEPAGE ("ANSI_932").
    DxfTextCodec(std::string_view acadVersion, std::string_view codePage);

    std::u16string decode(std::string_view bytes) const;
    // Characters the file cannot hold, and control characters that would
    // break the line structure, become \U+XXXX.
    std::string encode(std::u16string_view text) const;

    bool isUtf8() const { return codePage_ == 0; }
    int codePage() const { return codePage_; }  // 0 for UTF-8

private:
    int codePage_;
};

// The platform's conversion between a Windows code page and UTF-16.
std::u16string codePageToUtf16(int codePage, std::string_view bytes);
// False when a character has no exact counterpart in the code page.
bool utf16ToCodePage(int codePage, std::u16string_view text, std::string& out);

std::u16string utf8ToUtf16(std::string_view bytes);
std::string utf16ToUtf8(std::u16string_view text);

}  // namespace qorvel
