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
struct AnchoredRule {
    Rule rule;       // from .. to: its part inside its run's held stretch
    double runFrom;  // the held stretch of its run
    double runTo;
};

std::vector<AnchoredRule> anchoredRules(const std::vector<Rule>& rules, double tolerance, double touch);

// How near counts as touching at the drawing's scale: a rule that stops a
// hair short of the frame line still meets it. The tolerance, or 0.4 % of
// the larger side of the rules' extent where that is more.
double sheetTouch(const std::vector<Rule>& rules, double tolerance);

}  // namespace qorvel
