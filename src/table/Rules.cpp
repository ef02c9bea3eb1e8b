/*
 * Turns nearly vertical or horizontal segments into rules that keep their segment's index,
 * skipping oblique segments and ones with a non-finite coordinate.
 */
#include "Rules.h"

#include <algorithm>
#include <cmath>

namespace qorvel {

std::vector<Rule> rulesOf(const std::vector<TQorvelLine>& lines, double tolerance)
{
    std::vector<Rule> rules;
    rules.reserve(lines.size());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const TQorvelLine& line = lines[k];
        const double x1 = line.st[0], y1 = line.st[1], x2 = line.ed[0], y2 = line.ed[1];
        if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) continue;
        Rule rule;
        rule.line = static_cast<int>(k);
        // Tested first, so a segment shorter than the tolerance in both directions becomes
        // vertical.
        if (std::abs(x1 - x2) < tolerance) {
            rule.vertical = true;
            // at is the start point's x; the end point's x may differ by up to the tolerance.
            rule.at = x1;
            rule.from = std::min(y1, y2);
            rule.to = std::max(y1, y2);
        } else if (std::abs(y1 - y2) < tolerance) {
            rule.at = y1;
            rule.from = std::min(x1, x2);
            rule.to = std::max(x1, x2);
        } else {
            continue;
        }
        rules.push_back(rule);
    }
    return rules;
}

}  // namespace qorvel
