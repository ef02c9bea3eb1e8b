/*
 * Parses clipboard tab text into rows and writes cells for it. Both directions go through the
 * delimited-text helpers, with TAB between cells and LF between records.
 */
#include "TabText.h"

#include "DelimitedText.h"

#include <algorithm>

namespace qorvel {

namespace {

bool blank(std::u16string_view line)
{
    return std::all_of(line.begin(), line.end(), [](char16_t c) { return c <= u' '; });
}

}  // namespace

void appendTabTextCell(std::u16string& text, std::u16string_view cell) { appendQuotedDelimited(text, cell, u'\t'); }

TabRows readTabText(std::u16string_view text)
{
    std::vector<std::u16string_view> lines = splitRecords(text, u'\n', u'\t');
    // Text that ends in CR LF leaves an empty piece after its last LF, and dropping it avoids a
    // spurious empty row.
    if (!lines.empty() && blank(lines.back())) lines.pop_back();
    TabRows rows;
    rows.reserve(lines.size());
    for (std::u16string_view line : lines)
        rows.push_back(splitDelimited(std::u16string_view(eraseUnquoted(line, u'\t', u'\n', u'\r')), u'\t'));
    return rows;
}

}  // namespace qorvel
