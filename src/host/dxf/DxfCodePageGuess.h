#pragma once

// Whether a drawing's strings read as text in the code page they are read
// in, and which code page they read better in. Headers name the wrong code
// page (Shift-JIS strings under ANSI_936), and undeclared drawings are not
// always in the assumed one; the bytes tell.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qorvel {

// The lines of a DXF text that hold a byte above 0x7F (string values: every
// other value is ASCII), up to about byteBudget bytes of them.
std::vector<std::string_view> nonAsciiLines(std::string_view content, std::size_t byteBudget = 256 * 1024);

// How well strings read as text in a code page (utf8CodePage for UTF-8):
// from -3 (all bytes undefined) to 1 (all characters common ones), over the
// characters beyond ASCII; none when there are none.
struct CodePageReading {
    double score = 0;
    std::size_t characters = 0;  // beyond ASCII
    std::size_t undefined = 0;   // sequences the code page does not define
    std::size_t unlikely = 0;    // characters text seldom holds
};
CodePageReading readingOf(int codePage, std::span<const std::string_view> strings);

// The code pages a drawing's strings are tried in: those the 文字コード menu
// offers.
std::span<const int> candidateCodePages();

// A code page of candidateCodePages() the strings read clearly better in than
// in codePage, when codePage reads them badly (bytes it does not define, or
// few common characters and some unlikely ones); none when in doubt, and
// for fewer than four bytes beyond ASCII (counting the second bytes of pairs).
std::optional<int> betterCodePage(std::span<const std::string_view> strings, int codePage);

// How a code page is named to the user: "Shift-JIS", "中国語 簡体字 GBK" …
std::string codePageCaption(int codePage);

}  // namespace qorvel
