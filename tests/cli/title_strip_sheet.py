"""An A1 sheet drawn at 1:50, made by ezdxf: the double frame with zone marks
of title_block_sheet.py, and a title strip of three rows along a whole side
of the inner frame, the bottom one or the right one, its row rules running
the frame's full length and ending on the frame's sides; its side towards
the drawing area stops 20 units short of the frame line at the far end.

Imported by title_block_cli_test.py; run alone it writes the sheet to a path.
The pick view test reads a copy made so and committed:
/usr/bin/python3 title_strip_sheet.py ../host_dxf/fixtures/title_strip_sheet.dxf
"""

import sys

import ezdxf

from title_block_sheet import INNER, frame, line, plan_and_notes, text

DEPTH = 3000.0  # across the strip
# Along the strip (u, from the frame's left or top end) and across it (v,
# from the frame's side inwards): where its rules are.
CUTS = [0.0, 3000.0, 9000.0, 12000.0, 18000.0, 21000.0, 24000.0]
ROW_RULES = [1000.0, 2000.0, DEPTH]
COLUMN_RULES = [(3000.0, DEPTH), (9000.0, DEPTH), (12000.0, DEPTH), (18000.0, 2000.0), (21000.0, DEPTH), (24000.0, 1000.0)]
# Each label at the near corner of its cell, given as (u, v) of that cell's lower ends.
LABELS = [
    ("工事名", 0, 2000), ("○○川護岸工事", 3000, 2000), ("発注者", 12000, 2000), ("○○県", 21000, 2000),
    ("図面名", 0, 1000), ("標準断面図", 3000, 1000), ("会社名", 12000, 1000), ("△△建設", 21000, 1000),
    ("縮尺", 0, 0), ("1:50", 3000, 0), ("図面番号", 12000, 0), ("C-03", 21000, 0), ("3/12", 24000, 0),
]
SIDES = ("bottom", "right")


def length(side):
    return INNER[2] - INNER[0] if side == "bottom" else INNER[3] - INNER[1]


def point(side, u, v):
    if side == "bottom":
        return INNER[0] + u, INNER[1] + v
    return INNER[2] - v, INNER[3] - u


def outline(side):
    """left, bottom, right, top"""
    if side == "bottom":
        return INNER[0], INNER[1], INNER[2], INNER[1] + DEPTH
    return INNER[2] - DEPTH, INNER[1], INNER[2], INNER[3]


def inside(side, u, v):
    return point(side, u + 500, v + 500)


def cells(side):
    """The strip as export gives it: merged cells' other cells empty."""
    grid = [[""] * len(CUTS) for _ in ROW_RULES]
    for label, u, v in LABELS:
        grid[len(ROW_RULES) - 1 - int(v // 1000)][CUTS.index(u)] = label
    return grid if side == "bottom" else [list(column) for column in zip(*grid)]


def make_sheet(path, side):
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    frame(msp)
    end = length(side)

    def rule(u1, v1, u2, v2):
        line(msp, *point(side, u1, v1), *point(side, u2, v2))

    for v in ROW_RULES:
        rule(0, v, end - 20 if v == DEPTH else end, v)
    for u, v in COLUMN_RULES:
        rule(u, 0, u, v)
    for label, u, v in LABELS:
        x1, y1 = point(side, u, v)
        x2, y2 = point(side, u + 1000, v + 1000)
        text(msp, label, min(x1, x2) + 150, min(y1, y2) + 300)
    plan_and_notes(msp)
    # A line of the drawing area ending on the strip.
    rule(15000, DEPTH, 15000, DEPTH + 4000)
    doc.saveas(path)


if __name__ == "__main__":
    make_sheet(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else "bottom")
