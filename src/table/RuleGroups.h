#pragma once

#include "Rules.h"

#include <vector>

namespace qorvel {

// Rules that touch or cross within the tolerance, transitively, form one
// group; each group lists indexes into rules, ascending. Groups come in the
// order of their first rule.
std::vector<std::vector<int>> groupRules(const std::vector<Rule>& rules, double tolerance);

}  // namespace qorvel
