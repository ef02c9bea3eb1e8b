#pragma once

// Strings of a DXF file: the code page of $DWGCODEPAGE before R2007 (or the
// one assumed where it names none), UTF-8 from R2007 on, and in both the
// escapes \U+XXXX and \M+nXXXX for characters the file's own encoding cannot
// hold.

#include "DxfCodePage.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qorvel {

// Where the code page a drawing is read in comes from.
enum class DxfEncodingSource {
    Declared,  // the header ($DWGCODEPAGE, or UTF-8 from R2007 on)
    Setting,   // the header names none, or one Qorvel does not know
    Named,     // the user named it, whatever the header says
    Strings,   // the strings read best in it (DxfEncoding::byStrings)
};

class DxfTextCodec {
public:
    // acadVersion as $ACADVER ("AC1015"), codePage as $DWGCODEPAGE
    // ("ANSI_932"). A file before R2007 whose $DWGCODEPAGE is missing is
    // read and written in encoding.undeclared; one naming a code page
    // dxfCodePage does not know is read so too, and its changed strings
    // hold no byte above 0x7F: every other character becomes \U+XXXX.
    // encoding.named wins over everything.
    DxfTextCodec(std::string_view acadVersion, std::string_view codePage, const DxfEncoding& encoding);

    // Bytes not defined in the file's encoding become U+FFFD.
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

    bool isUtf8() const { return codePage_ == utf8CodePage; }
    int codePage() const { return codePage_; }  // utf8CodePage for UTF-8
    std::string name() const;                   // "UTF-8", "ANSI_932", ...
    DxfEncodingSource source() const { return source_; }

    // Looks at the drawing's strings (its non-ASCII lines): when they read
    // badly in the code page in use and well in another, that one is
    // likelyCodePage() (DxfCodePageGuess); with DxfEncoding::byStrings
    // they are read in it instead.
    void judge(std::span<const std::string_view> strings);
    std::optional<int> likelyCodePage() const { return likely_; }
    // "文字列は図面の宣言（中国語 簡体字 GBK）ではなく Shift-JIS のようです";
    // empty without a likelyCodePage().
    std::string doubt() const;
    // While the strings contradict the code page in use, a string beyond
    // ASCII written in it would leave the file in two encodings: throws
    // HostContradictedCodePage saying which code page to read it in.
    void checkWritable(std::u16string_view text) const;
    // The log's lines on the code page in use: "文字コード: ANSI_932 (図面の宣言)",
    // and a word on a header naming a code page Qorvel does not know.
    std::vector<std::string> logLines() const;

private:
    std::string encodeText(std::u16string_view text, bool escapeBackslashes) const;

    int codePage_;
    DxfEncodingSource source_;
    std::string unknownName_;  // a $DWGCODEPAGE not known
    bool readable_ = true;     // the platform converts the code page
    bool asciiOnly_ = false;   // an unknown name or an unreadable code page: only ASCII is written
    std::optional<int> likely_;
    bool byStrings_ = false;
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
// Whether the platform converts the code page at all (ICU lacks Johab).
bool isCodePageAvailable(int codePage);

}  // namespace qorvel
