#include "TableAround.h"

#include "RectangleSet.h"
#include "RuleGroups.h"
#include "RunningMedian.h"
#include "TextBox.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <utility>

namespace qorvel {

namespace {

constexpr double drawingAreaRatio = 40;   // a cell this many times the table's middle one is no cell of it
constexpr double frameCentreShare = 0.5;  // the middle cell of a sheet frame holds more than this much of it
constexpr double frameLineShare = 0.9;     // a frame line runs at least this much of the frame's length

enum Side { left, right, bottom, top };

std::vector<HostPoint> basesOf(const std::vector<TQorvelText>& texts)
{
    std::vector<HostPoint> bases;
    bases.reserve(texts.size());
    for (const TQorvelText& text : texts) bases.push_back(text.base);
    return bases;
}

// The middles of the boxes of the texts whose placement point lies on the
// line of a rule, within the tolerance; the others no point.
std::vector<HostPoint> middlesOnRules(const std::vector<TQorvelText>& texts, const std::vector<AnchoredRule>& rules,
                                      double tolerance)
{
    std::vector<double> at[2];  // of the verticals, of the horizontals
    for (const AnchoredRule& anchored : rules) at[anchored.rule.vertical ? 0 : 1].push_back(anchored.rule.at);
    for (std::vector<double>& positions : at) std::sort(positions.begin(), positions.end());
    auto near = [&](const std::vector<double>& positions, double v) {
        const auto k = std::lower_bound(positions.begin(), positions.end(), v - tolerance);
        return k != positions.end() && *k <= v + tolerance;
    };
    std::vector<HostPoint> middles;
    middles.reserve(texts.size());
    for (const TQorvelText& text : texts)
        middles.push_back(near(at[0], text.base[0]) || near(at[1], text.base[1])
                              ? textBoxMiddle(text)
                              : HostPoint{HUGE_VAL, HUGE_VAL, 0});
    return middles;
}

}  // namespace

struct TableLocator::Group {
    std::vector<int> verticals;    // indexes into rules_, by position
    std::vector<int> horizontals;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double touch = 0;       // how near counts as touching on its sheet
    double step = 0;        // how far beyond a wall the next cell is looked for
    double middleArea = 0;  // of the cell at its middle; 0 where there is none
    std::vector<int> frameLines;  // indexes into rules_, ascending: the frame's sides where it is a sheet frame

    bool holds(double x, double y) const { return minX < x && x < maxX && minY < y && y < maxY; }
    double area() const { return (maxX - minX) * (maxY - minY); }
};

struct TableLocator::Cell {
    double side[4] = {};
    int wall[4] = {};  // the rule found on each side

    double area() const { return (side[right] - side[left]) * (side[top] - side[bottom]); }
    bool holds(double x, double y) const
    {
        return side[left] < x && x < side[right] && side[bottom] < y && y < side[top];
    }
    RectangleSet::Sides key() const { return {side[left], side[right], side[bottom], side[top]}; }
};

// The sides of cells that run one way, by position and then by start: whether
// a rule lies along one of them for more than the tolerance is a couple of
// binary searches, however many cells there are.
class TableLocator::CellSides {
public:
    CellSides(const std::vector<Cell>& cells, bool vertical)
    {
        const Side low = vertical ? left : bottom, high = vertical ? right : top;
        const Side from = vertical ? bottom : left, to = vertical ? top : right;
        for (const Cell& cell : cells)
            for (Side side : {low, high}) sides_.push_back(Stretch{cell.side[side], cell.side[from], cell.side[to], 0});
        std::sort(sides_.begin(), sides_.end(),
                  [](const Stretch& a, const Stretch& b) { return a.at != b.at ? a.at < b.at : a.from < b.from; });
        for (std::size_t k = 0; k < sides_.size(); ++k)
            sides_[k].furthest = k > 0 && sides_[k - 1].at == sides_[k].at ? std::max(sides_[k - 1].furthest, sides_[k].to)
                                                                           : sides_[k].to;
    }

    // Whether a side within the tolerance of at shares more than the
    // tolerance with from .. to. Every side is longer than the tolerance, so
    // one that starts inside the stretch, short of its end by more than it,
    // shares enough; of those that start before, the one reaching furthest.
    bool meets(double at, double from, double to, double tolerance) const
    {
        auto k = std::lower_bound(sides_.begin(), sides_.end(), at - tolerance,
                                  [](const Stretch& s, double v) { return s.at < v; });
        while (k != sides_.end() && k->at <= at + tolerance) {
            const auto end = std::upper_bound(k, sides_.end(), k->at, [](double v, const Stretch& s) { return v < s.at; });
            const auto first = std::lower_bound(k, end, from, [](const Stretch& s, double v) { return s.from < v; });
            if (first != end && to - first->from > tolerance) return true;
            if (first != k && std::min(to, (first - 1)->furthest) - from > tolerance) return true;
            k = end;
        }
        return false;
    }

private:
    struct Stretch {
        double at, from, to;
        double furthest;  // the furthest end of the sides at this position up to this one
    };
    std::vector<Stretch> sides_;
};

TableLocator::TableLocator(const std::vector<TQorvelLine>& lines, const std::vector<TQorvelText>& texts,
                           double tolerance)
    : lines_(lines), textBases_(basesOf(texts)), textIndex_(textBases_), middleIndex_({}),
      tolerance_(std::max(tolerance, 0.0))
{
    rules_ = anchoredRules(rulesOf(lines_, tolerance_), tolerance_);
    middleIndex_ = PointIndex(middlesOnRules(texts, rules_, tolerance_));

    std::vector<Rule> held;
    held.reserve(rules_.size());
    for (const AnchoredRule& anchored : rules_) held.push_back(anchored.rule);
    for (const RuleGroup& found : groupRules(held, tolerance_)) {
        Group& group = groups_.emplace_back();
        group.touch = rules_[static_cast<std::size_t>(found.rules.front())].touch;
        group.step = std::max(2 * tolerance_, group.touch / 4);
        bool first = true;
        for (int k : found.rules) {
            const Rule& rule = held[static_cast<std::size_t>(k)];
            (rule.vertical ? group.verticals : group.horizontals).push_back(k);
            const double x1 = rule.vertical ? rule.at : rule.from, x2 = rule.vertical ? rule.at : rule.to;
            const double y1 = rule.vertical ? rule.from : rule.at, y2 = rule.vertical ? rule.to : rule.at;
            group.minX = first ? x1 : std::min(group.minX, x1);
            group.maxX = first ? x2 : std::max(group.maxX, x2);
            group.minY = first ? y1 : std::min(group.minY, y1);
            group.maxY = first ? y2 : std::max(group.maxY, y2);
            first = false;
        }
        for (std::vector<int>* list : {&group.verticals, &group.horizontals})
            std::sort(list->begin(), list->end(), [&](int a, int b) {
                return rules_[static_cast<std::size_t>(a)].rule.at < rules_[static_cast<std::size_t>(b)].rule.at;
            });
        if (group.verticals.size() < 2 || group.horizontals.size() < 2) {
            groups_.pop_back();
            continue;
        }
        const std::optional<Cell> middle = cellAt(group, (group.minX + group.maxX) / 2, (group.minY + group.maxY) / 2);
        if (middle) group.middleArea = middle->area();
        group.frameLines = frameLinesOf(group);
    }
}

TableLocator::~TableLocator() = default;
TableLocator::TableLocator(TableLocator&&) noexcept = default;
TableLocator& TableLocator::operator=(TableLocator&&) noexcept = default;

// The rules running 90 % of the group's length whose ends are corners: a
// title strip's rules run as long but end on the frame's sides, which go on
// past them. An end meets the nearest rule across that reaches it, so the
// lines of a frame drawn thick as several close ones each turn at their own.
std::vector<int> TableLocator::frameLinesOf(const Group& group) const
{
    auto ruleOf = [&](int k) -> const AnchoredRule& { return rules_[static_cast<std::size_t>(k)]; };
    auto passesAt = [&](const std::vector<int>& across, double end, double at) {
        auto k = std::lower_bound(across.begin(), across.end(), end - group.touch,
                                  [&](int m, double v) { return ruleOf(m).rule.at < v; });
        double nearest = group.touch;
        bool passes = false;
        for (; k != across.end() && ruleOf(*k).rule.at <= end + group.touch; ++k) {
            const AnchoredRule& met = ruleOf(*k);
            const double distance = std::abs(met.rule.at - end);
            if (met.runFrom - group.touch > at || at > met.runTo + group.touch || distance > nearest + tolerance_) continue;
            const bool through = met.runFrom < at - group.step && met.runTo > at + group.step;
            passes = distance < nearest - tolerance_ ? through : passes || through;
            nearest = std::min(nearest, distance);
        }
        return passes;
    };
    std::vector<int> frame;
    for (bool vertical : {true, false}) {
        const double length = vertical ? group.maxY - group.minY : group.maxX - group.minX;
        const std::vector<int>& across = vertical ? group.horizontals : group.verticals;
        for (int k : vertical ? group.verticals : group.horizontals) {
            const AnchoredRule& anchored = ruleOf(k);
            if (anchored.runTo - anchored.runFrom >= frameLineShare * length &&
                !passesAt(across, anchored.runFrom, anchored.rule.at) && !passesAt(across, anchored.runTo, anchored.rule.at))
                frame.push_back(k);
        }
    }
    std::sort(frame.begin(), frame.end());
    return frame;
}

bool TableLocator::holdsText(const Cell& cell) const
{
    return !textIndex_.forEachInside(cell.side[left], cell.side[bottom], cell.side[right], cell.side[top],
                                     [](int) { return false; });
}

// The nearest rule of the group on each side of the point that reaches past
// it; none where a side is open.
std::optional<TableLocator::Cell> TableLocator::cellAt(const Group& group, double x, double y) const
{
    Cell cell;
    auto atOf = [&](int k) { return rules_[static_cast<std::size_t>(k)].rule.at; };
    auto reaches = [&](int k, double v) {
        const Rule& rule = rules_[static_cast<std::size_t>(k)].rule;
        return rule.from - tolerance_ <= v && v <= rule.to + tolerance_;
    };
    auto cast = [&](const std::vector<int>& byAt, double from, double along, Side lower, Side upper) {
        const auto split = std::lower_bound(byAt.begin(), byAt.end(), from, [&](int k, double v) { return atOf(k) < v; });
        auto below = split;
        while (below != byAt.begin() && !reaches(*(below - 1), along)) --below;
        auto above = split;
        while (above != byAt.end() && !reaches(*above, along)) ++above;
        if (below == byAt.begin() || above == byAt.end()) return false;
        cell.wall[lower] = *(below - 1);
        cell.wall[upper] = *above;
        cell.side[lower] = atOf(*(below - 1));
        cell.side[upper] = atOf(*above);
        return cell.side[upper] - cell.side[lower] > tolerance_;
    };
    if (!cast(group.verticals, x, y, left, right) || !cast(group.horizontals, y, x, bottom, top)) return std::nullopt;
    return cell;
}

std::optional<TableAround> TableLocator::around(double x, double y) const
{
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    std::vector<const Group*> holding;
    for (const Group& group : groups_)
        if (group.holds(x, y)) holding.push_back(&group);
    std::stable_sort(holding.begin(), holding.end(), [](const Group* a, const Group* b) { return a->area() < b->area(); });
    for (const Group* group : holding)
        if (std::optional<TableAround> table = aroundIn(*group, x, y)) return table;
    return std::nullopt;
}

std::optional<TableAround> TableLocator::aroundIn(const Group& group, double x, double y) const
{
    const std::optional<Cell> start = cellAt(group, x, y);
    if (!start) return std::nullopt;
    // A sheet frame: its middle is one cell, the drawing area, holding most
    // of it and far larger than the cell clicked.
    const bool framed = group.middleArea > frameCentreShare * group.area() &&
                        group.middleArea > drawingAreaRatio * start->area();
    auto isFrameLine = [&](int k) {
        return framed && std::binary_search(group.frameLines.begin(), group.frameLines.end(), k);
    };
    // Two rules closer than touching, with no text between, are one line drawn double (a thick frame, a
    // title strip's heavy top rule): no cell.
    auto isDoubleLineGap = [&](const Cell& cell) {
        return std::min(cell.side[right] - cell.side[left], cell.side[top] - cell.side[bottom]) < group.touch && !holdsText(cell);
    };
    // Smallest first: the area and the place among the cells met.
    using Waiting = std::pair<double, std::size_t>;
    std::priority_queue<Waiting, std::vector<Waiting>, std::greater<Waiting>> waiting;
    std::vector<Cell> met{*start};
    RectangleSet seen;
    seen.insert(start->key());
    waiting.emplace(start->area(), 0);
    std::vector<Cell> cells;
    RunningMedian areas;  // of the cells
    auto meet = [&](const Cell& next) {
        if (!seen.insert(next.key())) return;
        waiting.emplace(next.area(), met.size());
        met.push_back(next);
    };
    std::vector<double> cuts;
    // The cells beyond one side: one for each stretch between the rules that
    // meet that side from outside.
    auto beyond = [&](const Cell& cell, Side side) {
        const bool vertical = side == left || side == right;
        const double wall = cell.side[side];
        const bool down = side == left || side == bottom;
        const double out = down ? wall - group.step : wall + group.step;
        // Past the ends of the rules that stop on the wall.
        const double beside = down ? std::min(wall - 2 * tolerance_, std::nextafter(wall, -HUGE_VAL))
                                   : std::max(wall + 2 * tolerance_, std::nextafter(wall, HUGE_VAL));
        const double from = cell.side[vertical ? bottom : left], to = cell.side[vertical ? top : right];
        const std::vector<int>& across = vertical ? group.horizontals : group.verticals;
        cuts.assign({from, to});
        auto atOf = [&](int k) { return rules_[static_cast<std::size_t>(k)].rule.at; };
        auto first = std::upper_bound(across.begin(), across.end(), from + tolerance_, [&](double v, int k) { return v < atOf(k); });
        for (auto k = first; k != across.end() && atOf(*k) < to - tolerance_; ++k) {
            const Rule& rule = rules_[static_cast<std::size_t>(*k)].rule;
            if (rule.from <= out && out <= rule.to) cuts.push_back(rule.at);
        }
        std::sort(cuts.begin(), cuts.end());
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
            const double mid = (cuts[i] + cuts[i + 1]) / 2;
            const std::optional<Cell> next = vertical ? cellAt(group, beside, mid) : cellAt(group, mid, beside);
            if (next) meet(*next);
            // A step out jumps a line drawn double; cells narrower than the
            // step, beside the wall and beyond it, are met on the way.
            if (next && (down ? next->side[side] <= out : next->side[side] >= out)) continue;
            if (const std::optional<Cell> past = vertical ? cellAt(group, out, mid) : cellAt(group, mid, out)) meet(*past);
        }
    };
    while (!waiting.empty()) {
        const Cell cell = met[waiting.top().second];
        waiting.pop();
        if (!areas.empty() && (cell.area() > drawingAreaRatio * areas.middle() || isDoubleLineGap(cell))) continue;
        cells.push_back(cell);
        areas.add(cell.area());
        for (Side side : {left, right, bottom, top})
            if (!isFrameLine(cell.wall[side])) beyond(cell, side);
    }
    if (cells.size() < 2 || start->area() > drawingAreaRatio * areas.middle()) return std::nullopt;
    TableAround table = outlined(group, cells);
    if (table.texts.empty()) return std::nullopt;
    return table;
}

// The outline of the cells, the rules along their sides cut at it, and the texts inside them.
TableAround TableLocator::outlined(const Group& group, const std::vector<Cell>& cells) const
{
    TableAround table;
    table.left = cells.front().side[left];
    table.right = cells.front().side[right];
    table.bottom = cells.front().side[bottom];
    table.top = cells.front().side[top];
    for (const Cell& cell : cells) {
        table.left = std::min(table.left, cell.side[left]);
        table.right = std::max(table.right, cell.side[right]);
        table.bottom = std::min(table.bottom, cell.side[bottom]);
        table.top = std::max(table.top, cell.side[top]);
    }
    std::vector<std::pair<int, TQorvelLine>> cut;  // segment, its stretch inside
    const CellSides verticalSides(cells, true), horizontalSides(cells, false);
    auto onASide = [&](const Rule& rule) {
        return (rule.vertical ? verticalSides : horizontalSides).meets(rule.at, rule.from, rule.to, tolerance_);
    };
    for (const std::vector<int>* byAt : {&group.verticals, &group.horizontals}) {
        for (int k : *byAt) {
            const Rule& rule = rules_[static_cast<std::size_t>(k)].rule;
            const double low = rule.vertical ? table.left : table.bottom, high = rule.vertical ? table.right : table.top;
            if (rule.at < low - tolerance_ || rule.at > high + tolerance_ || !onASide(rule)) continue;
            const double from = std::max(rule.from, rule.vertical ? table.bottom : table.left);
            const double to = std::min(rule.to, rule.vertical ? table.top : table.right);
            if (to - from <= tolerance_) continue;
            // The stretch of the segment itself, which may lean within the tolerance.
            const TQorvelLine& line = lines_[static_cast<std::size_t>(rule.line)];
            const int axis = rule.vertical ? 1 : 0;
            const double span = line.ed[axis] - line.st[axis];
            auto point = [&](double v) {
                const double t = span != 0 ? (v - line.st[axis]) / span : 0;
                return HostPoint{line.st[0] + t * (line.ed[0] - line.st[0]), line.st[1] + t * (line.ed[1] - line.st[1]),
                                 line.st[2] + t * (line.ed[2] - line.st[2])};
            };
            const bool forward = span >= 0;
            cut.emplace_back(rule.line, TQorvelLine{point(forward ? from : to), point(forward ? to : from)});
        }
    }
    std::sort(cut.begin(), cut.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [line, piece] : cut) {
        table.lines.push_back(line);
        table.pieces.push_back(piece);
    }
    // A text may lie in two cells where cells overlap: taken once, in order.
    // One on a cell's side (within the tolerance) is in the cell its box lies in.
    std::vector<char> inside(textBases_.size(), 0);
    for (const Cell& cell : cells) {
        const double l = cell.side[left], b = cell.side[bottom], r = cell.side[right], t = cell.side[top];
        textIndex_.forEachInside(l, b, r, t, [&](int k) {
            inside[static_cast<std::size_t>(k)] = 1;
            return true;
        });
        middleIndex_.forEachInside(l, b, r, t, [&](int k) {
            const HostPoint& p = textBases_[static_cast<std::size_t>(k)];
            const bool near = l - tolerance_ <= p[0] && p[0] <= r + tolerance_ && b - tolerance_ <= p[1] && p[1] <= t + tolerance_;
            const bool onSide = std::min({p[0] - l, r - p[0], p[1] - b, t - p[1]}) <= tolerance_;
            if (near && onSide) inside[static_cast<std::size_t>(k)] = 1;
            return true;
        });
    }
    for (std::size_t t = 0; t < inside.size(); ++t)
        if (inside[t]) table.texts.push_back(static_cast<int>(t));
    return table;
}

}  // namespace qorvel
