#pragma once

#include "host/dxf/DxfCodePage.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qorvel {

// Bad usage of the command line; the message says what is wrong.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

// The arguments of `export` and `apply` after the command name.
struct TableArguments {
    std::vector<std::string> files;  // DRAWING, then TABLE.tsv for apply
    std::u16string toleranceText = u"0.1";
    std::optional<std::array<double, 4>> window;  // x1, y1, x2, y2
    std::optional<std::array<double, 2>> at;      // --at X Y: the table around that point
    std::string output;                            // -o; empty: the drawing itself
    std::optional<std::size_t> table;              // --table N, counted from 1
    bool all = false;                              // --all: every rule and text as one grid
    DxfEncoding encoding;  // --codepage: for drawings that name none; --encoding: whatever they name
};

// Throws UsageError. fileCount: how many file names the command takes;
// allowOutput: whether -o is accepted.
TableArguments parseTableArguments(const std::vector<std::string>& args, std::size_t fileCount, bool allowOutput);

}  // namespace qorvel
