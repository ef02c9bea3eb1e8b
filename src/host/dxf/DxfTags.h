#pragma once

// The lowest DXF layer: text to (group code, value) pairs, each with its exact
// place in the text, so that untouched tags are written back byte for byte.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qorvel {

struct DxfTag {
    int code = 0;
    std::string_view value;     // the value line without its line ending
    std::size_t begin = 0;      // first byte of the group code line
    std::size_t valueBegin = 0; // first byte of the value line
    std::size_t end = 0;        // one past the value line's ending
    std::size_t line = 0;       // 1-based line number of the group code line

    std::size_t valueEnd() const { return valueBegin + value.size(); }
};

// Reads tags one after another and rejects what no DXF holds: a group code
// that is not a number, a numeric value that is not a number, a group code
// without its value line, a line of absurd length. Lines end in LF or CR LF,
// or, where the text's first line ends in a lone CR, in CR.
class DxfTagReader {
public:
    // validate false skips the checks of numeric values, for text read before.
    explicit DxfTagReader(std::string_view text, std::size_t firstLine = 1, bool validate = true);
    // Goes on from the tag at byte start, with the line endings of the whole
    // text; line numbers go on counting from where they stood.
    void skipTo(std::size_t start) { pos_ = std::max(pos_, start); }
    // False at the end of the text; throws DxfError on a broken tag.
    bool next(DxfTag& tag);
    std::size_t line() const { return line_; }

private:
    std::string_view readLine(std::size_t& lineEnd);
    bool readPlainCode(int& code, std::size_t& lineEnd) const;

    std::string_view text_;
    char lineEnd_ = '\n';
    std::size_t pos_ = 0;
    std::size_t line_;
    bool validate_;
};

// Numeric values as DXF writers spell them: surrounding blanks, a sign,
// digits with an optional fraction and exponent.
bool isDxfNumber(std::string_view value);
double dxfReal(std::string_view value);
std::int64_t dxfInteger(std::string_view value);
std::optional<std::uint64_t> dxfHandle(std::string_view value);
std::string_view trimBlanks(std::string_view value);
// Whether the value, without surrounding blanks and in any letter case, is
// the name written in capitals: "section " is "SECTION".
bool isName(std::string_view value, std::string_view name);

}  // namespace qorvel
