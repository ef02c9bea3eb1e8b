#pragma once

#include "Rules.h"

#include <vector>

namespace qorvel {

// Rules by the sheet they are drawn on: rules that touch or cross, and
// the groups of them whose outlines overlap or lie within 0.4 % of their
// size of each other (a frame and what is drawn inside it). Sheets laid side
// by side in model space, or a stray line far off, are sheets of their own.
struct RuleSheet {
    std::vector<int> rules;  // indexes into the rules given, ascending
    // How near counts as touching at the sheet's scale: a rule that stops a
    // hair short of the frame line still meets it. The tolerance, or 0.4 %
    // of the larger spread of the sheet's rule positions where that is more;
    // a line's length does not count, so one running across all of model
    // space leaves the scale to the rules across it.
    double touch = 0;
};

std::vector<RuleSheet> ruleSheets(const std::vector<Rule>& rules, double tolerance);

}  // namespace qorvel
