/*
 * Trims each sheet's rules to the stretches that crossing rules hold. anchoredRules splits the
 * rules with ruleSheets. For each sheet, anchoredOnSheet merges collinear rules into runs with
 * buildRuns, then calls settle on every kept run until none changes or mostPasses runs out. settle
 * reads the current held stretches and kept flags of the runs across, so one run being dropped or
 * shrunk can change others. Each surviving rule is then cut to its run's held stretch, and the
 * results go back into the order of the rules given.
 */
#include "RuleAnchors.h"

#include "RuleSheets.h"

#include <algorithm>

namespace qorvel {

namespace {

// A cap on settle passes; if runs still change after this many, the stretches from the last pass
// are used.
constexpr int mostPasses = 16;

// A merged stretch of collinear rules. at is its bucket's smallest position, from..to the union of
// its rules' spans, and heldFrom..heldTo the part held by runs across. kept turns false once
// settle drops the run and never turns back.
struct Run {
    bool vertical = false;
    double at = 0;
    double from = 0;
    double to = 0;
    double heldFrom = 0;
    double heldTo = 0;
    bool kept = true;
};

// Runs of one direction; runOf maps each of its rules to its run.
void buildRuns(const std::vector<Rule>& rules, bool vertical, double tolerance, double touch, std::vector<Run>& runs,
               std::vector<int>& runOf)
{
    std::vector<int> members;
    for (std::size_t k = 0; k < rules.size(); ++k)
        if (rules[k].vertical == vertical) members.push_back(static_cast<int>(k));
    std::sort(members.begin(), members.end(), [&](int a, int b) {
        return rules[static_cast<std::size_t>(a)].at < rules[static_cast<std::size_t>(b)].at;
    });
    std::size_t first = 0;
    while (first < members.size()) {
        const double key = rules[static_cast<std::size_t>(members[first])].at;
        std::size_t last = first;
        while (last < members.size() && rules[static_cast<std::size_t>(members[last])].at - key <= tolerance) ++last;
        std::sort(members.begin() + static_cast<std::ptrdiff_t>(first), members.begin() + static_cast<std::ptrdiff_t>(last),
                  [&](int a, int b) { return rules[static_cast<std::size_t>(a)].from < rules[static_cast<std::size_t>(b)].from; });
        for (std::size_t m = first; m < last; ++m) {
            const Rule& rule = rules[static_cast<std::size_t>(members[m])];
            // A new run starts with each bucket and wherever a rule begins more than touch past
            // the run so far; the sort by from makes this enough.
            if (m == first || rule.from > runs.back().to + touch) runs.push_back(Run{vertical, key, rule.from, rule.to, rule.from, rule.to});
            runs.back().to = std::max(runs.back().to, rule.to);
            // heldTo follows to while building; heldFrom stays at the first rule's from, which is
            // the run's least from.
            runs.back().heldTo = runs.back().to;
            runOf[static_cast<std::size_t>(members[m])] = static_cast<int>(runs.size()) - 1;
        }
        first = last;
    }
}

bool holds(const Run& across, double at, double touch)
{
    return across.kept && across.heldFrom - touch <= at && at <= across.heldTo + touch;
}

// Shrinks the run to the stretch the runs across it hold; false once it changed.
bool settle(Run& run, const std::vector<Run>& runs, const std::vector<int>& acrossByAt, double tolerance, double touch)
{
    auto atOf = [&](int k) { return runs[static_cast<std::size_t>(k)].at; };
    // Needs acrossByAt ascending by at. It takes the runs across within touch of the run's full
    // span from..to, not of its held stretch, so shrinking never compounds from pass to pass.
    const auto begin = std::lower_bound(acrossByAt.begin(), acrossByAt.end(), run.from - touch,
                                        [&](int k, double v) { return atOf(k) < v; });
    const auto end = std::upper_bound(acrossByAt.begin(), acrossByAt.end(), run.to + touch,
                                      [&](double v, int k) { return v < atOf(k); });
    auto first = begin;
    while (first != end && !holds(runs[static_cast<std::size_t>(*first)], run.at, touch)) ++first;
    auto last = end;
    while (last != first && !holds(runs[static_cast<std::size_t>(*(last - 1))], run.at, touch)) --last;
    if (first == last) {
        run.kept = false;
        return false;
    }
    // Clamped into the span: a run across at run.from - touch/2 still gives heldFrom = run.from.
    double heldFrom = std::clamp(atOf(*first), run.from, run.to);
    double heldTo = std::clamp(atOf(*(last - 1)), run.from, run.to);
    // An end past the last rule across that stops in line with another rule
    // across (a stub closing a cell) is held there too.
    auto inLine = [&](double v) {
        auto k = std::lower_bound(acrossByAt.begin(), acrossByAt.end(), v - touch, [&](int m, double x) { return atOf(m) < x; });
        for (; k != acrossByAt.end() && atOf(*k) <= v + touch; ++k)
            if (runs[static_cast<std::size_t>(*k)].kept) return true;
        return false;
    };
    // Example: take a run 0..100 at y = 50 with touch 1; held runs across at x = 5 and 90 give
    // 5..90, and a kept run across at x = 100.5 that does not reach y = 50 lifts heldTo to 100.
    if (run.from < heldFrom && inLine(run.from)) heldFrom = run.from;
    if (run.to > heldTo && inLine(run.to)) heldTo = run.to;
    if (heldTo - heldFrom <= tolerance) {
        run.kept = false;
        return false;
    }
    // The comparison is exact: true only when neither end moved, which is what ends the passes.
    const bool same = heldFrom == run.heldFrom && heldTo == run.heldTo;
    run.heldFrom = heldFrom;
    run.heldTo = heldTo;
    return same;
}

// The rules of one sheet, in their order.
std::vector<AnchoredRule> anchoredOnSheet(const std::vector<Rule>& rules, double tolerance, double touch)
{
    std::vector<Run> runs;
    std::vector<int> runOf(rules.size(), -1);
    buildRuns(rules, true, tolerance, touch, runs, runOf);
    const std::size_t firstHorizontal = runs.size();
    buildRuns(rules, false, tolerance, touch, runs, runOf);
    // Runs of each direction, by position: built so already.
    std::vector<int> verticalByAt, horizontalByAt;
    for (std::size_t k = 0; k < runs.size(); ++k) (k < firstHorizontal ? verticalByAt : horizontalByAt).push_back(static_cast<int>(k));

    for (int pass = 0; pass < mostPasses; ++pass) {
        bool settled = true;
        for (Run& run : runs)
            if (run.kept && !settle(run, runs, run.vertical ? horizontalByAt : verticalByAt, tolerance, touch)) settled = false;
        if (settled) break;
    }

    std::vector<AnchoredRule> anchored;
    for (std::size_t k = 0; k < rules.size(); ++k) {
        const Run& run = runs[static_cast<std::size_t>(runOf[k])];
        if (!run.kept) continue;
        Rule rule = rules[k];
        rule.from = std::max(rule.from, run.heldFrom);
        rule.to = std::min(rule.to, run.heldTo);
        if (rule.to > rule.from) anchored.push_back(AnchoredRule{rule, run.heldFrom, run.heldTo, touch});
    }
    return anchored;
}

}  // namespace

std::vector<AnchoredRule> anchoredRules(const std::vector<Rule>& rules, double tolerance)
{
    std::vector<std::pair<int, AnchoredRule>> held;  // the place of the rule given, and it held
    std::vector<Rule> onSheet;
    for (const RuleSheet& sheet : ruleSheets(rules, tolerance)) {
        onSheet.clear();
        for (int k : sheet.rules) onSheet.push_back(rules[static_cast<std::size_t>(k)]);
        const std::vector<AnchoredRule> anchored = anchoredOnSheet(onSheet, tolerance, sheet.touch);
        // Both in the order of the sheet's rules: the held ones are found by their segment.
        for (std::size_t k = 0, next = 0; k < onSheet.size() && next < anchored.size(); ++k)
            if (anchored[next].rule.line == onSheet[k].line) held.emplace_back(sheet.rules[k], anchored[next++]);
    }
    // Sheets interleave the given indexes, so sorting by them restores the order of the rules
    // given.
    std::sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<AnchoredRule> ordered;
    ordered.reserve(held.size());
    for (const auto& [place, rule] : held) ordered.push_back(rule);
    return ordered;
}

}  // namespace qorvel
