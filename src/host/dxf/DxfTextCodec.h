#pragma once

// Strings of a DXF file: the code page of $DWGCODEPAGE before R2007 (or the
// one assumed where it names none), UTF-8 from R2007 on, and in both the
// escapes \U+XXXX and \M+nXXXX for characters the file's own encoding cannot
// hold.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qorvel {

class DxfTextCodec {
public:
    // acadVersion as $ACADVER ("AC1015"), codePage as $DWGCODEPAGE
    // ("ANSI_932"); undeclaredCodePage for a file before R2007 whose
    // $DWGCODEPAGE is missing or names no code page dxfCodePage knows.
    DxfTextCodec(std::string_view acadVersion, std::string_view codePage, int undeclaredCodePage);

    // Bytes not valid in the file's encoding become U+FFFD (on Windows
    // whatever the system substitutes).
    std::u16string decode(std::string_view bytes) const;
    // Whether decode reads the bytes without substituting anything.
    bool isWellFormed(std::string_view bytes) const;
    // Characters the file cannot hold, control characters that would break
    // the line structure, and a backslash that would start an escape
    // ("\U+", "\M+") become \U+XXXX.
    std::string encode(std::u16string_view text) const;

    // The same without the rules for backslashes, for MTEXT, whose own
    // reader takes \U+ and \M+ among its codes and whose backslashes are
    // escaped by its writer.
    std::u16string decodeCharacters(std::string_view bytes) const;
    std::string encodeCharacters(std::u16string_view text) const;

    bool isUtf8() const { return codePage_ == 0; }
    int codePage() const { return codePage_; }  // 0 for UTF-8
    std::string name() const;                   // "UTF-8", "ANSI_932", ...

private:
    std::string encodeText(std::u16string_view text, bool escapeBackslashes) const;

    int codePage_;
};

// A \U+XXXX or \M+nXXXX escape at the start of a text: the character it
// stands for and how many code units it takes; none for anything else.
struct DxfEscape {
    std::u16string character;
    std::size_t length = 0;
};
std::optional<DxfEscape> readDxfEscape(std::u16string_view text);

// The platform's conversion between a Windows code page and UTF-16.
std::u16string codePageToUtf16(int codePage, std::string_view bytes);
// False when the bytes hold a sequence the code page does not define.
bool isValidInCodePage(int codePage, std::string_view bytes);
// False when a character has no exact counterpart in the code page.
bool utf16ToCodePage(int codePage, std::u16string_view text, std::string& out);

}  // namespace qorvel
