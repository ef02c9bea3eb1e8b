#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace qorvel {

// A DXF file that cannot be read; the message (UTF-8) names the line.
class DxfError : public std::runtime_error {
public:
    DxfError(std::size_t line, const std::string& detail)
        : std::runtime_error(std::to_string(line) + " 行目: " + detail), line_(line), detail_(detail) {}
    explicit DxfError(const std::string& detail) : std::runtime_error(detail), line_(0), detail_(detail) {}
    // 1-based; 0 when the fault is not on a line (the file cannot be read at all).
    std::size_t line() const { return line_; }
    const std::string& detail() const { return detail_; }

private:
    std::size_t line_;
    std::string detail_;
};

}  // namespace qorvel
