#pragma once

#include <stdexcept>
#include <string>

namespace qorvel {

// A request the grid refuses; the text (UTF-8) is meant for the user.
class GridError : public std::runtime_error {
public:
    explicit GridError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace qorvel
