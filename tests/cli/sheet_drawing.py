"""An A3 sheet with three tables, made by ezdxf: a parts list and a revision
table in the drawing area, and a title block in the corner that shares the
sheet frame's rules; merged cells across rows and columns; symbols, a boxed
note and stray lines around them.

Imported by tables_cli_test.py; run alone it writes the sheet to a path.
The pick view and window tests read a copy made so and committed:
/usr/bin/python3 sheet_drawing.py ../host_dxf/fixtures/sheet_tables.dxf
"""

import sys

import ezdxf
from ezdxf.enums import TextEntityAlignment

LEFT = TextEntityAlignment.LEFT
CENTER = TextEntityAlignment.MIDDLE_CENTER

# Each table: column and row bounds, the rules as segments, and texts as
# (string, x, y, alignment).
PARTS_COLS = [20.0, 35.0, 95.0, 115.0, 140.0]
PARTS_ROWS = [280.0, 272.0, 264.0, 256.0, 248.0, 240.0]
REVISION_COLS = [300.0, 320.0, 380.0, 410.0]
REVISION_ROWS = [280.0, 270.0, 260.0]
TITLE_COLS = [240.0, 270.0, 330.0, 360.0, 420.0]
TITLE_ROWS = [56.0, 40.0, 32.0, 24.0, 16.0, 8.0, 0.0]

# What export --table N gives: the merged cells' other cells empty.
PARTS = [
    ["番号", "品名", "数量", "備考"],
    ["1", "ボルト", "4", "JIS B 1180"],
    ["2", "ナット", "4", "SS400"],
    ["3", "座金", "8", ""],
    ["4", "ブラケット", "", ""],
]
REVISION = [
    ["記号", "改訂内容", ""],
    ["A", "初版", "2024"],
]
TITLE = [
    ["株式会社 見本製作所 組立図", "", "", ""],
    ["尺度", "1:2", "図番", "Q-1001"],
    ["日付", "2024-04-01", "材質", "SS400"],
    ["設計", "山田", "", "A3"],
    ["検図", "", "", ""],
    ["承認", "佐藤", "第三角法", ""],
]


def hline(msp, y, x1, x2):
    msp.add_line((x1, y), (x2, y))


def vline(msp, x, y1, y2):
    msp.add_line((x, y1), (x, y2))


def text(msp, s, x, y, align=LEFT, height=2.5):
    msp.add_text(s, dxfattribs={"height": height, "style": "STD"}).set_placement((x, y), align=align)


def parts_list(msp):
    c, r = PARTS_COLS, PARTS_ROWS
    msp.add_lwpolyline([(c[0], r[0]), (c[-1], r[0]), (c[-1], r[-1]), (c[0], r[-1])], close=True)
    for x in c[1:-1]:
        vline(msp, x, r[0], r[-1])
    hline(msp, r[1], c[0], c[-1])
    # Rows 2 to 4 of 備考 are one cell (its text in the middle one): the rules at
    # 256 and 248 stop at its left edge.
    hline(msp, r[2], c[0], c[-1])
    hline(msp, r[3], c[0], c[3])
    hline(msp, r[4], c[0], c[3])
    for i, row in enumerate(PARTS):
        for j, s in enumerate(row):
            if s:
                text(msp, s, c[j] + 2, r[i + (1 if j == 3 and i == 2 else 0)] - 6)


def revision_table(msp):
    c, r = REVISION_COLS, REVISION_ROWS
    msp.add_lwpolyline([(c[0], r[0]), (c[-1], r[0]), (c[-1], r[-1]), (c[0], r[-1])], close=True)
    vline(msp, c[1], r[0], r[-1])
    vline(msp, c[2], r[1], r[-1])  # the heading 改訂内容 spans two columns
    hline(msp, r[1], c[0], c[-1])
    text(msp, "記号", c[0] + 2, r[0] - 7)
    text(msp, "改訂内容", (c[1] + c[3]) / 2, (r[0] + r[1]) / 2, CENTER)
    text(msp, "A", c[0] + 2, r[1] - 7)
    text(msp, "初版", c[1] + 2, r[1] - 7)
    text(msp, "2024", c[2] + 2, r[1] - 7)


def frame_and_title_block(msp):
    msp.add_lwpolyline([(0, 0), (420, 0), (420, 297), (0, 297)], close=True)
    c, r = TITLE_COLS, TITLE_ROWS
    hline(msp, r[0], c[0], c[-1])
    vline(msp, c[0], r[0], r[-1])
    for y in (r[1], r[2], r[3], r[5]):
        hline(msp, y, c[0], c[-1])
    hline(msp, r[4], c[0], c[2])  # 設計/検図 values of the right two columns span two rows
    vline(msp, c[1], r[1], r[-1])
    vline(msp, c[2], r[1], r[-1])
    vline(msp, c[3], r[1], r[5])  # the last row's right two cells are one
    # The title over all four columns, centred on the rule at 330 that stops below it.
    text(msp, TITLE[0][0], 330, 48, CENTER, 4)
    for i, row in enumerate(TITLE[1:], start=1):
        for j, s in enumerate(row):
            if s and not (i == 5 and j == 2):
                text(msp, s, c[j] + 2, r[i + 1] + 2)
    text(msp, "第三角法", 375, 4, CENTER)
    # A projection symbol in the empty cell 検図/value: no rule of the table.
    msp.add_circle((300, 12), 2)
    msp.add_line((296, 12), (304, 12))
    msp.add_line((300, 9), (300, 15))


def surroundings(msp):
    # A logo box and a projection symbol in the drawing area, holding no text.
    msp.add_lwpolyline([(200, 200), (230, 200), (230, 220), (200, 220)], close=True)
    msp.add_line((200, 200), (230, 220))
    msp.add_circle((100, 150), 10)
    msp.add_line((85, 150), (115, 150))
    msp.add_line((100, 135), (100, 165))
    # A note in a box: one cell, no table.
    msp.add_lwpolyline([(150, 100), (230, 100), (230, 110), (150, 110)], close=True)
    text(msp, "注記: 指示なき角部は C0.5", 152, 103)
    # Stray lines.
    msp.add_line((50, 50), (90, 50))
    msp.add_line((60, 40), (80, 70))


def make_sheet(path, version="R2010"):
    doc = ezdxf.new(version)
    doc.styles.new("STD", dxfattribs={"font": "arial.ttf"})
    msp = doc.modelspace()
    parts_list(msp)
    revision_table(msp)
    frame_and_title_block(msp)
    surroundings(msp)
    doc.saveas(path)


if __name__ == "__main__":
    make_sheet(sys.argv[1])
