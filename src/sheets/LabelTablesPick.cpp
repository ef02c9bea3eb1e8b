/*
 * Builds the pick function that narrows a sheet's shapes to texts and the rule groups of label
 * tables. segmentsAndLabels breaks pickable paths into segments tied to their shapes and collects
 * points of label texts, spelled-out labels included; the returned function groups the segments'
 * rules, boxes each group, keeps groups holding a label point and small groups inside such a box,
 * and maps kept rules back to shape ids.
 */
#include "LabelTablesPick.h"

#include "SpelledOutLines.h"
#include "host/dxf/DxfShapes.h"
#include "table/RuleGroups.h"

#include <algorithm>

namespace qorvel {

namespace {

// A box or symbol inside a title block's cell, not the drawing area.
constexpr std::size_t kSmallGroupRules = 32;

// segments and shapeOfSegment run in parallel: a segment's index is also where its shape's index
// is stored.
struct Picked {
    std::vector<TQorvelLine> segments;
    std::vector<std::size_t> shapeOfSegment;
    std::vector<DxfPoint2> labelPoints;
};

DxfPoint2 middle(const DxfShapeText& text)
{
    // corners[0] and corners[2] are taken as opposite corners of the text's box, so their mean is
    // its centre.
    return {(text.corners[0].x + text.corners[2].x) / 2, (text.corners[0].y + text.corners[2].y) / 2};
}

// Labels spelled out one text per character ("図", "面", "名"): level
// letters on one baseline, close together, whose run is a label.
void addSpelledOutLabels(std::vector<const DxfShapeText*> letters, const FieldLabels& labels,
                         std::vector<DxfPoint2>& points)
{
    // Sorted top down, a line is its first letter and each next one whose baseline lies less than
    // half the smaller height below it.
    std::sort(letters.begin(), letters.end(),
              [](const DxfShapeText* a, const DxfShapeText* b) { return a->origin.y > b->origin.y; });
    for (auto line = letters.begin(); line != letters.end();) {
        const DxfShapeText& first = **line;
        const auto end = std::find_if(line + 1, letters.end(), [&first](const DxfShapeText* other) {
            return !(first.origin.y - other->origin.y < std::min(first.height, other->height) / 2);
        });
        std::sort(line, end, [](const DxfShapeText* a, const DxfShapeText* b) { return a->origin.x < b->origin.x; });
        for (auto run = line; run != end;) {
            std::u16string word = (*run)->string;
            auto next = run + 1;
            for (; next != end; ++next) {
                const DxfShapeText& before = **(next - 1);
                const double gap = (*next)->origin.x - (before.origin.x + before.width);
                // A gap wider than kLetterGap times the smaller height ends the run: with heights
                // 2.5 and 3.0 the limit is kLetterGap × 2.5.
                if (gap > kLetterGap * std::min(before.height, (*next)->height)) break;
                word += (*next)->string;
            }
            // A lone letter never counts here; the point lies midway along the run, at the first
            // letter's centre height.
            if (next - run >= 2 && labels.match(word))
                points.push_back({((*run)->corners[0].x + (*(next - 1))->corners[2].x) / 2, middle(**run).y});
            run = next;
        }
        line = end;
    }
}

Picked segmentsAndLabels(const std::vector<DxfShape>& shapes, const FieldLabels& labels)
{
    Picked picked;
    std::vector<const DxfShapeText*> letters;
    for (std::size_t k = 0; k < shapes.size(); ++k) {
        const DxfShape& shape = shapes[k];
        if (!shape.pickable) continue;
        if (shape.text) {
            const DxfShapeText& text = *shape.text;
            // Only the first line is tested, so a multi-line text whose first line is a label, or
            // a label and value, marks its centre.
            const std::u16string_view firstLine = std::u16string_view(text.string).substr(0, text.string.find(u'\n'));
            if (labels.matchLine(firstLine)) picked.labelPoints.push_back(middle(text));
            if (text.string.size() == 1 && text.angle == 0) letters.push_back(&text);
            continue;
        }
        for (const std::vector<DxfPoint2>& path : shape.paths)
            for (std::size_t p = 0; p + 1 < path.size(); ++p) {
                // Each pair of consecutive points is one segment at z 0, recorded with the shape's
                // index so kept rules can be traced back to shapes.
                picked.segments.push_back(TQorvelLine{{path[p].x, path[p].y, 0}, {path[p + 1].x, path[p + 1].y, 0}});
                picked.shapeOfSegment.push_back(k);
            }
    }
    addSpelledOutLabels(std::move(letters), labels, picked.labelPoints);
    return picked;
}

DxfBox outline(const RuleGroup& group, const std::vector<Rule>& rules, const std::vector<TQorvelLine>& segments)
{
    DxfBox box;
    for (const int r : group.rules) {
        // A rule's line indexes picked.segments, which is what lets the box be built from segment
        // end points.
        const TQorvelLine& segment = segments[static_cast<std::size_t>(rules[static_cast<std::size_t>(r)].line)];
        box.add(DxfPoint2{segment.st[0], segment.st[1]});
        box.add(DxfPoint2{segment.ed[0], segment.ed[1]});
    }
    return box;
}

}  // namespace

PickFunction labelTablesPick(const FieldLabels& labels, double tolerance)
{
    // labels is held by reference, so the FieldLabels must outlive the returned function.
    return [&labels, tolerance](const DxfDrawing& drawing, const EntityFilter& filter) {
        const std::vector<DxfShape> shapes = dxfShapes(drawing, filter);
        const Picked picked = segmentsAndLabels(shapes, labels);
        const std::vector<Rule> rules = rulesOf(picked.segments, tolerance);
        const std::vector<RuleGroup> groups = groupRules(rules, tolerance);
        std::vector<DxfBox> outlines;
        for (const RuleGroup& group : groups) outlines.push_back(outline(group, rules, picked.segments));

        std::vector<char> holdsLabel(groups.size(), 0);
        std::vector<DxfBox> labelled;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const DxfBox& box = outlines[g];
            holdsLabel[g] = std::any_of(picked.labelPoints.begin(), picked.labelPoints.end(),
                                        [&box](DxfPoint2 p) { return box.contains(p); });
            if (holdsLabel[g]) labelled.push_back(box);
        }
        std::vector<char> keep(shapes.size(), 0);
        for (std::size_t g = 0; g < groups.size(); ++g) {
            // Only groups of at most kSmallGroupRules rules may ride along inside a labelled box,
            // which keeps the drawing area's large groups out.
            const bool inside = groups[g].rules.size() <= kSmallGroupRules &&
                                std::any_of(labelled.begin(), labelled.end(),
                                            [&](const DxfBox& box) { return box.contains(outlines[g]); });
            if (!holdsLabel[g] && !inside) continue;
            for (const int r : groups[g].rules)
                keep[picked.shapeOfSegment[static_cast<std::size_t>(rules[static_cast<std::size_t>(r)].line)]] = 1;
        }
        std::vector<std::int32_t> ids;
        // Every pickable text is returned wherever it lies; other shapes only when one of their
        // segments is in a kept group. The optional is always filled.
        for (std::size_t k = 0; k < shapes.size(); ++k)
            if (shapes[k].pickable && (keep[k] || shapes[k].text)) ids.push_back(shapes[k].id);
        return std::optional<std::vector<std::int32_t>>(std::move(ids));
    };
}

}  // namespace qorvel
