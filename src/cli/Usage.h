#pragma once

#include <string_view>

namespace qorvel {

// What `qorvel-table --help` prints.
extern const std::string_view kTableToolUsage;

}  // namespace qorvel
