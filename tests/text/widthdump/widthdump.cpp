// Writes the system width mapping of every BMP code point but the surrogates,
// one line each: "XXXX<TAB>half<TAB>full", where half and full are the UTF-16
// units of zenToHan and hanToZen of that one character, as 4-digit upper-case
// hex separated by spaces. With --marks it writes instead every kana, symbol
// and half-width form followed by a half-width sound mark (ﾞ or ﾟ), the
// input's two units in the first column. Built natively it shows our own
// mapping; built for Windows, LCMapStringW's. The two outputs must be equal.
#include "text/zenHanUtil.h"

#include <cstdio>
#include <cstring>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

void printUnits(const std::u16string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        std::printf(i == 0 ? "%04X" : " %04X", static_cast<unsigned>(text[i]));
}

void printLine(const std::u16string& input)
{
    std::u16string half = input;
    std::u16string full = input;
    qorvel::zenToHan(half);
    qorvel::hanToZen(full);
    printUnits(input);
    std::printf("\t");
    printUnits(half);
    std::printf("\t");
    printUnits(full);
    std::printf("\n");
}

bool inKanaOrHalfWidthBlocks(unsigned c) { return (c >= 0x3000 && c <= 0x30FF) || c >= 0xFF00; }

}  // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);  // LF line ends on every platform
#endif
    const bool marks = argc > 1 && std::strcmp(argv[1], "--marks") == 0;
    for (unsigned c = 0; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        if (!marks) {
            printLine(std::u16string(1, static_cast<char16_t>(c)));
        } else if (inKanaOrHalfWidthBlocks(c)) {
            for (const char16_t mark : {u'ﾞ', u'ﾟ'}) printLine({static_cast<char16_t>(c), mark});
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
