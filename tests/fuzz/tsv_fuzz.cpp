// Any table text is either refused with TsvError or read into rows that the
// writer gives back unchanged, but for a CR inside a cell: a quoted cell's
// CR LF or lone CR reads back as a line break.
#include "table/Tsv.h"

#include <cstdlib>
#include <string>

namespace {

std::u16string crAsLineBreak(const std::u16string& cell)
{
    std::u16string out;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == u'\r') {
            if (i + 1 < cell.size() && cell[i + 1] == u'\n') ++i;
            out += u'\n';
        } else {
            out += cell[i];
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::u16string text(reinterpret_cast<const char16_t*>(data), size / 2);
    qorvel::TsvRows rows;
    try {
        rows = qorvel::parseTsv(text);
    } catch (const qorvel::TsvError&) {
        return 0;
    }
    const qorvel::TsvRows again = qorvel::parseTsv(qorvel::formatTsv(rows));
    for (auto& row : rows)
        for (auto& cell : row) cell = crAsLineBreak(cell);
    if (again != rows) std::abort();
    return 0;
}
