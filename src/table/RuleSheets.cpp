/*
 * Gathers rules into sheets. groupRules joins rules that touch or cross, and each group gets a box
 * around its rules, widened by touchShare of its larger side. Groups whose widened boxes meet are
 * merged by a union-find, found in one sweep along x. Each sheet then gets its rules in ascending
 * order and a touch distance taken from the spread of its rule positions.
 */
#include "RuleSheets.h"

#include "RuleGroups.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace qorvel {

namespace {

// Used both to widen group boxes and to scale a sheet's touch distance.
constexpr double touchShare = 0.004;

struct Outline {
    // Starts inverted, so the first add sets every bound.
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;

    void add(const Rule& rule)
    {
        const double x1 = rule.vertical ? rule.at : rule.from, x2 = rule.vertical ? rule.at : rule.to;
        const double y1 = rule.vertical ? rule.from : rule.at, y2 = rule.vertical ? rule.to : rule.at;
        minX = std::min(minX, x1);
        maxX = std::max(maxX, x2);
        minY = std::min(minY, y1);
        maxY = std::max(maxY, y2);
    }
    Outline widened(double share) const
    {
        // Example: a box 200 wide and 100 high gets a margin of 0.8 on every side.
        const double margin = share * std::max(maxX - minX, maxY - minY);
        return Outline{minX - margin, minY - margin, maxX + margin, maxY + margin};
    }
    bool meets(const Outline& other) const
    {
        // The intervals are closed, so boxes that only share an edge meet.
        return minX <= other.maxX && other.minX <= maxX && minY <= other.maxY && other.minY <= maxY;
    }
};

int rootOf(std::vector<int>& parent, int k)
{
    while (parent[static_cast<std::size_t>(k)] != k) {
        int& p = parent[static_cast<std::size_t>(k)];
        p = parent[static_cast<std::size_t>(p)];
        k = p;
    }
    return k;
}

}  // namespace

std::vector<RuleSheet> ruleSheets(const std::vector<Rule>& rules, double tolerance)
{
    const std::vector<RuleGroup> groups = groupRules(rules, tolerance);
    std::vector<Outline> outlines(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        Outline drawn;
        for (int k : groups[g].rules) drawn.add(rules[static_cast<std::size_t>(k)]);
        outlines[g] = drawn.widened(touchShare);
    }
    // Groups whose widened outlines meet join, found in one sweep along x.
    std::vector<int> byLeft(groups.size()), parent(groups.size());
    std::iota(byLeft.begin(), byLeft.end(), 0);
    std::iota(parent.begin(), parent.end(), 0);
    std::sort(byLeft.begin(), byLeft.end(), [&](int a, int b) {
        return outlines[static_cast<std::size_t>(a)].minX < outlines[static_cast<std::size_t>(b)].minX;
    });
    // With boxes sorted by left edge, the inner loop can stop at the first box that starts right
    // of a's right edge; meets then checks y as well.
    for (std::size_t i = 0; i < byLeft.size(); ++i) {
        const Outline& a = outlines[static_cast<std::size_t>(byLeft[i])];
        for (std::size_t j = i + 1; j < byLeft.size() && outlines[static_cast<std::size_t>(byLeft[j])].minX <= a.maxX; ++j)
            if (a.meets(outlines[static_cast<std::size_t>(byLeft[j])])) {
                const int p = rootOf(parent, byLeft[i]), q = rootOf(parent, byLeft[j]);
                // The smaller index becomes the root, so each set's root is its least group index.
                parent[static_cast<std::size_t>(std::max(p, q))] = std::min(p, q);
            }
    }

    std::vector<RuleSheet> sheets;
    std::vector<int> sheetOfRoot(groups.size(), -1);
    // Sheets are numbered in the order of their first group.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto root = static_cast<std::size_t>(rootOf(parent, static_cast<int>(g)));
        if (sheetOfRoot[root] < 0) {
            sheetOfRoot[root] = static_cast<int>(sheets.size());
            sheets.emplace_back();
        }
        RuleSheet& sheet = sheets[static_cast<std::size_t>(sheetOfRoot[root])];
        sheet.rules.insert(sheet.rules.end(), groups[g].rules.begin(), groups[g].rules.end());
    }
    for (RuleSheet& sheet : sheets) {
        std::sort(sheet.rules.begin(), sheet.rules.end());
        // Only positions count here, not lengths: a vertical's at is an x, a horizontal's a y.
        double spread[2][2] = {{HUGE_VAL, -HUGE_VAL}, {HUGE_VAL, -HUGE_VAL}};  // of x, of y: least, most
        for (int k : sheet.rules) {
            const Rule& rule = rules[static_cast<std::size_t>(k)];
            double* of = spread[rule.vertical ? 0 : 1];
            of[0] = std::min(of[0], rule.at);
            of[1] = std::max(of[1], rule.at);
        }
        double scale = 0;
        for (const double* of : spread)
            if (of[0] <= of[1]) scale = std::max(scale, of[1] - of[0]);
        const double touch = touchShare * scale;
        // Example: verticals at x 0..500 give touch 2, raised to the tolerance when that is
        // larger; a spread that overflows to infinity falls back to the tolerance.
        sheet.touch = std::isfinite(touch) ? std::max(tolerance, touch) : tolerance;
    }
    return sheets;
}

}  // namespace qorvel
