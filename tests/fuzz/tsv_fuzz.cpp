// Any table text is either refused with TsvError or read into rows that the
// writer gives back unchanged.
#include "table/Tsv.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::u16string text(reinterpret_cast<const char16_t*>(data), size / 2);
    qorvel::TsvRows rows;
    try {
        rows = qorvel::parseTsv(text);
    } catch (const qorvel::TsvError&) {
        return 0;
    }
    if (qorvel::parseTsv(qorvel::formatTsv(rows)) != rows) std::abort();
    return 0;
}
