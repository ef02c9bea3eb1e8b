#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qorvel {

// Rows of cells as tab-separated text: TAB between cells, CR LF after every
// row; a cell that begins with a double quote or holds a TAB, CR or LF is
// written in double quotes with its inner quotes doubled.
using TsvRows = std::vector<std::vector<std::u16string>>;

class TsvError : public std::runtime_error {
public:
    explicit TsvError(const std::string& message) : std::runtime_error(message) {}
};

std::u16string formatTsv(const TsvRows& rows);

// Reads what formatTsv writes. Rows may also end with a bare LF; a final row
// end adds no row. Throws TsvError, naming the line, for a quote never closed
// or text right after a closing quote.
TsvRows parseTsv(std::u16string_view text);

}  // namespace qorvel
