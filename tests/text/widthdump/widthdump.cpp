// Writes the system width mapping of every BMP code point but the surrogates,
// one line each: "XXXX<TAB>half<TAB>full", where half and full are the UTF-16
// units of zenToHan and hanToZen of that one character, as 4-digit upper-case
// hex separated by spaces. Built natively it shows our own mapping; built for
// Windows, LCMapStringW's. The two outputs must be equal.
#include "text/zenHanUtil.h"

#include <cstdio>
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

}  // namespace

int main()
{
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);  // LF line ends on every platform
#endif
    for (unsigned c = 0; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        std::u16string half(1, static_cast<char16_t>(c));
        std::u16string full = half;
        qorvel::zenToHan(half);
        qorvel::hanToZen(full);
        std::printf("%04X\t", c);
        printUnits(half);
        std::printf("\t");
        printUnits(full);
        std::printf("\n");
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
