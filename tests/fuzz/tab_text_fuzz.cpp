// Any clipboard text is read without failing, and cells written back as the
// copy writes them are read again unchanged.
#include "grid/TabText.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::u16string text(reinterpret_cast<const char16_t*>(data), size / 2);
    const qorvel::TabRows rows = qorvel::readTabText(text);
    // One row of cells with a non-blank last cell survives the round trip.
    if (rows.empty() || rows.front().empty()) return 0;
    std::vector<std::u16string> cells = rows.front();
    cells.push_back(u"end");
    std::u16string written;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        if (c > 0) written += u'\t';
        qorvel::appendTabTextCell(written, cells[c]);
    }
    written += u"\r\n";
    const qorvel::TabRows back = qorvel::readTabText(written);
    if (back.size() != 1 || back.front() != cells) std::abort();
    return 0;
}
