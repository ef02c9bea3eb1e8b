#include "TableFinder.h"

#include "Bounds.h"
#include "CellSeparations.h"
#include "RuleAnchors.h"
#include "RuleGroups.h"
#include "TextBox.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace qorvel {

namespace {

// A group with at least two rule positions each way.
struct Candidate {
    RuleGroup group;
    TDblAry colPos;
    TDblAry rowPos;
    double area = 0;
    std::vector<int> texts;

    bool holds(const HostPoint& p) const
    {
        return colPos.front() < p[0] && p[0] < colPos.back() && rowPos.back() < p[1] && p[1] < rowPos.front();
    }
    bool hasOnOutline(const HostPoint& p, double tolerance) const
    {
        const bool acrossX = colPos.front() - tolerance <= p[0] && p[0] <= colPos.back() + tolerance;
        const bool acrossY = rowPos.back() - tolerance <= p[1] && p[1] <= rowPos.front() + tolerance;
        const bool onSide = std::abs(p[0] - colPos.front()) <= tolerance || std::abs(p[0] - colPos.back()) <= tolerance;
        const bool onEnd = std::abs(p[1] - rowPos.back()) <= tolerance || std::abs(p[1] - rowPos.front()) <= tolerance;
        return (onSide && acrossY) || (onEnd && acrossX);
    }
};

// Groups of the rules as drawn; their bounds and runs from the rules as held
// (a stroke in a cell, or the end of a line a window cut, makes no bound).
std::vector<Candidate> candidatesOf(const std::vector<Rule>& rules, double tolerance)
{
    std::vector<Candidate> candidates;
    // Both in the order of the segments, so the held rules line up with the others.
    const std::vector<AnchoredRule> anchored = anchoredRules(rules, tolerance);
    std::vector<const Rule*> held(rules.size(), nullptr);
    for (std::size_t k = 0, next = 0; k < rules.size() && next < anchored.size(); ++k)
        if (anchored[next].rule.line == rules[k].line) held[k] = &anchored[next++].rule;
    for (RuleGroup& group : groupRules(rules, tolerance)) {
        TableData bounds;
        std::vector<Rule> heldRules;
        for (int k : group.rules) {
            const Rule* rule = held[static_cast<std::size_t>(k)];
            if (!rule) continue;
            heldRules.push_back(*rule);
            (rule->vertical ? bounds.colPos : bounds.rowPos).push_back(rule->at);
        }
        group.runs.clear();
        for (RuleGroup& part : groupRules(heldRules, tolerance))
            group.runs.insert(group.runs.end(), part.runs.begin(), part.runs.end());
        sortAndMergeBounds(bounds, tolerance);
        if (bounds.colPos.size() < 2 || bounds.rowPos.size() < 2) continue;
        Candidate c;
        c.group = std::move(group);
        c.colPos = std::move(bounds.colPos);
        c.rowPos = std::move(bounds.rowPos);
        c.area = (c.colPos.back() - c.colPos.front()) * (c.rowPos.front() - c.rowPos.back());
        candidates.push_back(std::move(c));
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.area < b.area; });
    return candidates;
}

// Each text to the smallest outline that holds it, or, for a text on the
// outline (within the tolerance), the middle of its box; a text whose
// outline is no table (a box around a note) belongs to no table.
void assignTexts(std::vector<Candidate>& candidates, const std::vector<TQorvelText>& texts, double tolerance)
{
    for (std::size_t t = 0; t < texts.size(); ++t) {
        const HostPoint& p = texts[t].base;
        if (!std::isfinite(p[0]) || !std::isfinite(p[1])) continue;
        for (Candidate& c : candidates) {
            if (!c.holds(p) && !(c.hasOnOutline(p, tolerance) && c.holds(textBoxMiddle(texts[t])))) continue;
            c.texts.push_back(static_cast<int>(t));
            break;
        }
    }
}

// Intervals of the bounds that hold v, or both beside a bound it lies on.
void markIntervals(std::vector<char>& has, const TDblAry& bounds, double v, bool ascending)
{
    const auto beyond = ascending ? std::upper_bound(bounds.begin(), bounds.end(), v)
                                  : std::upper_bound(bounds.begin(), bounds.end(), v, std::greater<double>());
    const auto k = beyond - bounds.begin();
    if (k == 0) return;
    if (k < static_cast<std::ptrdiff_t>(bounds.size())) has[static_cast<std::size_t>(k - 1)] = 1;
    if (bounds[static_cast<std::size_t>(k - 1)] == v && k >= 2) has[static_cast<std::size_t>(k - 2)] = 1;
}

// The cells left once the outer rows and columns that are one empty region are cut away.
CellRegion trimmedWindow(const Candidate& c, const CellSeparations& separations, const std::vector<TQorvelText>& texts)
{
    std::vector<char> colHasText(static_cast<std::size_t>(separations.cols()), 0);
    std::vector<char> rowHasText(static_cast<std::size_t>(separations.rows()), 0);
    for (int t : c.texts) {
        const HostPoint& p = texts[static_cast<std::size_t>(t)].base;
        markIntervals(colHasText, c.colPos, p[0], true);
        markIntervals(rowHasText, c.rowPos, p[1], false);
    }
    CellRegion w{0, 0, separations.cols(), separations.rows()};
    auto rowIsOneEmptyRegion = [&](int row) {
        if (rowHasText[static_cast<std::size_t>(row)]) return false;
        for (int k = w.col + 1; k < w.col + w.cols; ++k)
            if (separations.acrossRow(k, row)) return false;
        return true;
    };
    auto colIsOneEmptyRegion = [&](int col) {
        if (colHasText[static_cast<std::size_t>(col)]) return false;
        for (int k = w.row + 1; k < w.row + w.rows; ++k)
            if (separations.acrossCol(k, col)) return false;
        return true;
    };
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        if (w.rows > 1 && rowIsOneEmptyRegion(w.row)) ++w.row, --w.rows, trimmed = true;
        if (w.rows > 1 && rowIsOneEmptyRegion(w.row + w.rows - 1)) --w.rows, trimmed = true;
        if (w.cols > 1 && colIsOneEmptyRegion(w.col)) ++w.col, --w.cols, trimmed = true;
        if (w.cols > 1 && colIsOneEmptyRegion(w.col + w.cols - 1)) --w.cols, trimmed = true;
    }
    return w;
}

TDblAry slice(const TDblAry& bounds, int first, int intervals)
{
    return TDblAry(bounds.begin() + first, bounds.begin() + first + intervals + 1);
}

}  // namespace

std::vector<FoundTable> findTables(const std::vector<TQorvelLine>& lines, const std::vector<TQorvelText>& texts,
                                   double tolerance)
{
    const std::vector<Rule> rules = rulesOf(lines, tolerance);
    std::vector<Candidate> candidates = candidatesOf(rules, tolerance);
    std::vector<FoundTable> tables;
    assignTexts(candidates, texts, tolerance);
    for (const Candidate& c : candidates) {
        if (c.texts.empty()) continue;
        const CellSeparations separations(c.colPos, c.rowPos, c.group.runs);
        const CellRegion w = trimmedWindow(c, separations, texts);
        if (w.cols * w.rows < 2) continue;
        FoundTable& table = tables.emplace_back();
        // Rules come in the order of their segments, so the indexes ascend.
        table.lines.reserve(c.group.rules.size());
        for (int m : c.group.rules) table.lines.push_back(rules[static_cast<std::size_t>(m)].line);
        table.texts = c.texts;
        table.colPos = slice(c.colPos, w.col, w.cols);
        table.rowPos = slice(c.rowPos, w.row, w.rows);
        table.regions = mergedRegions(separations, w);
    }
    std::sort(tables.begin(), tables.end(), [](const FoundTable& a, const FoundTable& b) {
        if (a.top() != b.top()) return a.top() > b.top();
        return a.left() < b.left();
    });
    return tables;
}

namespace {

// Keeps the items at the given places, in that order. Places in ascending
// order move down within the list: a large table needs no second copy.
template <class T>
void keepOnly(std::vector<T>& list, const std::vector<int>& places)
{
    if (std::is_sorted(places.begin(), places.end()) &&
        std::adjacent_find(places.begin(), places.end()) == places.end()) {
        for (std::size_t i = 0; i < places.size(); ++i)
            if (static_cast<std::size_t>(places[i]) != i) list[i] = std::move(list[static_cast<std::size_t>(places[i])]);
        list.resize(places.size());
        return;
    }
    std::vector<T> kept;
    kept.reserve(places.size());
    for (int k : places) kept.push_back(list[static_cast<std::size_t>(k)]);
    list = std::move(kept);
}

}  // namespace

void useFoundTable(TableData& data, const FoundTable& table, double tolerance)
{
    keepOnly(data.lineList, table.lines);
    keepOnly(data.textList, table.texts);
    data.colPos = table.colPos;
    data.rowPos = table.rowPos;
    data.regions = table.regions;
    markTextsOnRules(data, tolerance);
}

}  // namespace qorvel
