#pragma once

#include "Rules.h"

#include <vector>

namespace qorvel {

// A rule as far as rules across it hold it: collinear rules that overlap or
// meet within touch form a run, and a run keeps only its stretch between the
// first and the last rule across it (within touch of them), and past them
// to an end that stops in line with another rule across (a stub closing a
// cell); a run held so over no length is dropped, and what it held is looked
// at again. Left out so: the overshoot of a line past the last rule it crosses, a line from the
// drawing area that ends on a table's rule, stray strokes in a cell.
// Touching is judged at the scale of each rule's sheet (RuleSheet::touch).
struct AnchoredRule {
    Rule rule;       // from .. to: its part inside its run's held stretch
    double runFrom;  // the held stretch of its run
    double runTo;
    double touch;    // of its sheet
};

// In the order of the rules given.
std::vector<AnchoredRule> anchoredRules(const std::vector<Rule>& rules, double tolerance);

}  // namespace qorvel
