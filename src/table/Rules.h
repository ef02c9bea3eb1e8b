#pragma once

#include "TableData.h"

#include <vector>

namespace qorvel {

// A segment taken as a rule: vertical when its x changes less than the
// tolerance (tested first, as classifyLines does), horizontal when its y
// does; at is the start point's x (vertical) or y (horizontal), from..to the
// span along the rule. Oblique segments and ones with a NaN are no rules.
struct Rule {
    bool vertical = false;
    double at = 0;
    double from = 0;
    double to = 0;
    int line = 0;  // index into the segments given
};

std::vector<Rule> rulesOf(const std::vector<TQorvelLine>& lines, double tolerance);

}  // namespace qorvel
