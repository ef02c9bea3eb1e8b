#pragma once

#include "Rules.h"

#include <vector>

namespace qorvel {

// Rules that touch or cross within the tolerance, transitively, form one
// group. Its runs are its collinear rules that overlap or meet within the
// tolerance, joined: one stretch of ruling each (line unused).
struct RuleGroup {
    std::vector<int> rules;  // indexes into the rules given, ascending
    std::vector<Rule> runs;
};

// Groups in the order of their first rule.
std::vector<RuleGroup> groupRules(const std::vector<Rule>& rules, double tolerance);

}  // namespace qorvel
