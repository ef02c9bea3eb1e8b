"""An A1 sheet drawn at 1:50 as Japanese CAD programs draw it, made by ezdxf:
a double frame with zone marks between, the title block in the bottom-right
corner sharing the inner frame's lines (its top rule stopping 20 units short
of the frame line), a dashed writing line and a logo in its cells, and a
drawing area with a plan, sheet notes and a line ending on the title block.

Imported by title_block_cli_test.py; run alone it writes the sheet to a path.
The pick view test reads a copy made so and committed:
/usr/bin/python3 title_block_sheet.py ../host_dxf/fixtures/title_block_sheet.dxf
"""

import sys

import ezdxf

OUTER = (0.0, 0.0, 42000.0, 29700.0)
INNER = (1000.0, 1000.0, 41000.0, 28700.0)
X0 = INNER[2] - 9000.0  # the title block's left edge
Y0 = INNER[1]
COLS = [X0, X0 + 1500, X0 + 3000, X0 + 4000, X0 + 4500, X0 + 6500, X0 + 9000]
ROWS = [Y0 + 3000, Y0 + 2000, Y0 + 1000, Y0]
# Its cells as export gives them: merged cells' other cells empty.
TITLE = [
    ["記事", "工事名", "", "○○橋梁工事", "", ""],
    ["", "図面名", "", "一般図", "", ""],
    ["", "縮尺", "1:50", "", "図面番号", "S-1"],
]
INSIDE = (X0 + 5000, Y0 + 500)  # in the 図面番号 cell
DRAWING_AREA = (20000.0, 15000.0)


def rect(msp, left, bottom, right, top):
    msp.add_lwpolyline([(left, bottom), (right, bottom), (right, top), (left, top)], close=True)


def line(msp, x1, y1, x2, y2):
    msp.add_line((x1, y1), (x2, y2))


def text(msp, s, x, y, height=250):
    msp.add_text(s, dxfattribs={"height": height}).set_placement((x, y))


def frame(msp):
    rect(msp, *OUTER)
    rect(msp, *INNER)
    for k, x in enumerate(range(5000, 42000, 5000)):
        line(msp, x, 0, x, 1000)
        line(msp, x, 28700, x, 29700)
        text(msp, str(k + 1), x - 2500, 300)
    for y in range(5000, 29700, 5000):
        line(msp, 0, y, 1000, y)
        line(msp, 41000, y, 42000, y)


def plan_and_notes(msp):
    for i in range(3):
        for j in range(3):
            rect(msp, 12000 + 5000 * i, 10000 + 5000 * j, 14000 + 5000 * i, 12000 + 5000 * j)
    for i in range(8):
        text(msp, "注記 %d" % (i + 1), 3000, 26000 - 600 * i)


def make_sheet(path):
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    frame(msp)
    # The title block: its right and bottom sides are the frame's.
    line(msp, X0, ROWS[0], INNER[2] - 20, ROWS[0])
    line(msp, X0, Y0, X0, ROWS[0])
    line(msp, COLS[1], Y0, COLS[1], ROWS[0])
    line(msp, COLS[1], ROWS[1], INNER[2], ROWS[1])
    line(msp, COLS[1], ROWS[2], INNER[2], ROWS[2])
    line(msp, COLS[3], ROWS[2], COLS[3], ROWS[0])
    for x in (COLS[2], COLS[4], COLS[5]):
        line(msp, x, Y0, x, ROWS[2])
    for x in range(4300, 8700, 400):
        line(msp, X0 + x, Y0 + 2200, X0 + x + 250, Y0 + 2200)
    line(msp, X0 + 300, Y0, X0 + 300, Y0 + 400)
    line(msp, X0 + 300, Y0 + 400, X0 + 700, Y0 + 400)
    for i, row in enumerate(TITLE):
        for j, s in enumerate(row):
            if s:
                text(msp, s, COLS[j] + 150, ROWS[i + 1] + 300)
    plan_and_notes(msp)
    line(msp, X0 + 4500, ROWS[0], X0 + 4500, ROWS[0] + 5000)
    doc.saveas(path)


if __name__ == "__main__":
    make_sheet(sys.argv[1])
