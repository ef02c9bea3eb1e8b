#pragma once

// Generated sheets as Japanese CAD programs draw them: a frame (single, or
// double with zone marks between), a title block sharing the frame's lines
// in one corner, drawing-area content around it.

#include "table/TableData.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace qorvel::sheet {

inline TQorvelLine line(double x1, double y1, double x2, double y2) { return TQorvelLine{{x1, y1, 0}, {x2, y2, 0}}; }

inline TQorvelText text(std::u16string s, double x, double y)
{
    TQorvelText t;
    t.base = {x, y, 0};
    t.sText = std::move(s);
    t.code = 1;
    return t;
}

struct Box {
    double left, bottom, right, top;
};

struct Sheet {
    std::vector<TQorvelLine> lines;
    std::vector<TQorvelText> texts;
    Box frame;  // the inner frame where there are two

    void rect(const Box& b)
    {
        lines.push_back(line(b.left, b.bottom, b.right, b.bottom));
        lines.push_back(line(b.right, b.bottom, b.right, b.top));
        lines.push_back(line(b.right, b.top, b.left, b.top));
        lines.push_back(line(b.left, b.top, b.left, b.bottom));
    }
};

// A1 at 1:50 in drawing units: 42 000 x 29 700.
inline Sheet framedSheet(bool zoneMarks)
{
    Sheet s;
    const Box outer{0, 0, 42000, 29700};
    if (!zoneMarks) {
        s.rect(outer);
        s.frame = outer;
        return s;
    }
    s.rect(outer);
    s.frame = {1000, 1000, 41000, 28700};
    s.rect(s.frame);
    int zone = 1;
    for (double x = 5000; x < 42000; x += 5000, ++zone) {
        s.lines.push_back(line(x, 0, x, 1000));
        s.lines.push_back(line(x, 28700, x, 29700));
        s.texts.push_back(text(std::u16string(1, static_cast<char16_t>(u'0' + zone % 10)), x - 2500, 300));
    }
    for (double y = 5000; y < 29700; y += 5000) {
        s.lines.push_back(line(0, y, 1000, y));
        s.lines.push_back(line(41000, y, 42000, y));
        s.texts.push_back(text(u"A", 300, y - 2500));
    }
    return s;
}

// The title block: 9 000 x 3 000, columns 記事 | 工事名/図面名 labels and
// values | 縮尺, 1:50, 図面番号, S-1 in its bottom row.
constexpr double titleWidth = 9000;
constexpr double titleHeight = 3000;
// Its columns and rows as a capture finds them, from its left and bottom edge.
inline TDblAry titleCols(double x0) { return {x0, x0 + 1500, x0 + 3000, x0 + 4000, x0 + 4500, x0 + 6500, x0 + 9000}; }
inline TDblAry titleRows(double y0) { return {y0 + 3000, y0 + 2000, y0 + 1000, y0}; }

// In the corner of the frame given by right (else left) and top (else
// bottom). Its side towards the drawing area stops short of the frame line
// by gap; sides on the frame are the frame's. Returns its box.
inline Box addTitleBlock(Sheet& s, bool right, bool top, double gap = 30)
{
    const Box& f = s.frame;
    const double x0 = right ? f.right - titleWidth : f.left;
    const double y0 = top ? f.top - titleHeight : f.bottom;
    const double x1 = x0 + titleWidth, y1 = y0 + titleHeight;
    // The horizontal side towards the drawing area, short of the frame's side line.
    const double yOpen = top ? y0 : y1;
    s.lines.push_back(right ? line(x0, yOpen, x1 - gap, yOpen) : line(x0 + gap, yOpen, x1, yOpen));
    // The vertical side towards the drawing area.
    const double xOpen = right ? x0 : x1;
    s.lines.push_back(line(xOpen, y0, xOpen, y1));
    // Inside: the 記事 column's rule, two row rules, the bottom row's columns.
    s.lines.push_back(line(x0 + 1500, y0, x0 + 1500, y1));
    s.lines.push_back(line(x0 + 1500, y0 + 1000, x1, y0 + 1000));
    s.lines.push_back(line(x0 + 1500, y0 + 2000, x1, y0 + 2000));
    s.lines.push_back(line(x0 + 4000, y0 + 1000, x0 + 4000, y1));
    for (double x : {3000.0, 4500.0, 6500.0}) s.lines.push_back(line(x0 + x, y0, x0 + x, y0 + 1000));
    // A dashed writing line inside the 工事名 value cell, a logo of strokes
    // standing on the 記事 column's floor.
    for (double x = 4300; x < 8700; x += 400) s.lines.push_back(line(x0 + x, y0 + 2200, x0 + x + 250, y0 + 2200));
    s.lines.push_back(line(x0 + 300, y0, x0 + 300, y0 + 400));
    s.lines.push_back(line(x0 + 300, y0 + 400, x0 + 700, y0 + 400));
    for (const auto& [label, x, y] : std::vector<std::tuple<std::u16string, double, double>>{
             {u"記事", 200, 2700},
             {u"工事名", 1700, 2300},
             {u"○○橋梁工事", 4200, 2300},
             {u"図面名", 1700, 1300},
             {u"一般図", 4200, 1300},
             {u"縮尺", 1700, 300},
             {u"1:50", 3200, 300},
             {u"図面番号", 4700, 300},
             {u"S-1", 6700, 300},
         })
        s.texts.push_back(text(label, x0 + x, y0 + y));
    return {x0, y0, x1, y1};
}

// A title strip: a band of three rows along a whole side of the frame, the
// bottom one (along x) or the right one (along y, from the top down), its
// row rules running the frame's full length. In band terms, u runs along the
// band and v across it from the frame's side; the band's side towards the
// drawing area stops short of the frame line at its far end; a heavy one is
// drawn double, a second line 50 units further in.
inline const std::vector<double> stripCuts{0, 6000, 10000, 14000, 20000, 24000};  // u of its columns, then the far end
inline const std::vector<double> stripRows{0, 1000, 2000, 3000};                   // v of its rules
inline const std::vector<std::u16string> stripTexts{u"工事名", u"○○線道路改良工事", u"発注者", u"図面名",
                                                     u"一般平面図", u"縮尺",       u"1:500", u"図面番号", u"C-3"};

struct Strip {
    Box box;
    TDblAry cols, rows;  // as a capture finds them
};

inline Strip addTitleStrip(Sheet& s, bool alongRight, bool heavyTop = false, double gap = 30)
{
    const Box& f = s.frame;
    const double length = alongRight ? f.top - f.bottom : f.right - f.left;
    auto at = [&](double u, double v) {
        return alongRight ? std::pair{f.right - v, f.top - u} : std::pair{f.left + u, f.bottom + v};
    };
    auto rule = [&](double u1, double v1, double u2, double v2) {
        const auto [x1, y1] = at(u1, v1);
        const auto [x2, y2] = at(u2, v2);
        s.lines.push_back(line(x1, y1, x2, y2));
    };
    rule(0, 1000, length, 1000);
    rule(0, 2000, length, 2000);
    rule(0, 3000, length - gap, 3000);
    if (heavyTop) rule(0, 3050, length - gap, 3050);
    for (double u : {6000.0, 10000.0, 20000.0}) rule(u, 0, u, 3000);
    rule(14000, 0, 14000, 2000);
    rule(24000, 0, 24000, 1000);
    // Each text at the lower left of its cell, given by the cell's corner at (u, v).
    auto put = [&](const std::u16string& label, double u, double v) {
        const auto [x1, y1] = at(u, v);
        const auto [x2, y2] = at(u + 1000, v + 1000);
        s.texts.push_back(text(label, std::min(x1, x2) + 150, std::min(y1, y2) + 300));
    };
    put(stripTexts[0], 0, 2000);
    put(stripTexts[1], 6000, 2000);
    put(stripTexts[2], 20000, 2000);
    put(stripTexts[3], 0, 1000);
    put(stripTexts[4], 6000, 1000);
    put(stripTexts[5], 0, 0);
    put(stripTexts[6], 6000, 0);
    put(stripTexts[7], 20000, 0);
    put(stripTexts[8], 24000, 0);

    Strip strip;
    std::vector<double> us = stripCuts;
    us.push_back(length);
    if (alongRight) {
        strip.box = {f.right - 3000, f.bottom, f.right, f.top};
        for (auto v = stripRows.rbegin(); v != stripRows.rend(); ++v) strip.cols.push_back(f.right - *v);
        for (double u : us) strip.rows.push_back(f.top - u);
    } else {
        strip.box = {f.left, f.bottom, f.right, f.bottom + 3000};
        for (double u : us) strip.cols.push_back(f.left + u);
        for (auto v = stripRows.rbegin(); v != stripRows.rend(); ++v) strip.rows.push_back(f.bottom + *v);
    }
    return strip;
}

// Drawing-area content: sheet notes, a plan of boxes, and a line ending on
// the title block's side towards the drawing area.
inline void addDrawing(Sheet& s, const Box& title)
{
    const Box& f = s.frame;
    const double cx = (f.left + f.right) / 2, cy = (f.top + f.bottom) / 2;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            s.rect({cx - 6000 + 4000 * i, cy - 6000 + 4000 * j, cx - 4000 + 4000 * i, cy - 4000 + 4000 * j});
    for (int i = 0; i < 12; ++i) s.texts.push_back(text(u"注記", f.left + 12000, f.top - 5000 - 500 * i));
    if (title.bottom == f.bottom && title.top == f.top) {
        const double y = (title.bottom + title.top) / 2;
        s.lines.push_back(line(title.left, y, title.left - 4000, y));
        return;
    }
    const bool top = title.top == f.top;
    const double x = (title.left + title.right) / 2;
    s.lines.push_back(top ? line(x, title.bottom, x, title.bottom - 4000) : line(x, title.top, x, title.top + 4000));
}

}  // namespace qorvel::sheet
