"""A sheet with the title block of an architecture office, made by ezdxf:
a label beside an empty stamp cell, labels and values in one cell on one
line and on two, a stamp row whose value cell has a label above and one on
its left, 製図 three times (bare, over its value, a parts-list column), an
attribute block of the title block beside grid bubbles with attributes.

Imported by office_register_cli_test.py; run alone it writes the sheet to a path.
"""

import sys

import ezdxf

COLS = [300.0, 320.0, 340.0, 360.0, 380.0, 400.0, 420.0]
ROWS = [30.0, 20.0, 10.0, 0.0]
# (column, row, lines): each line a TEXT, top first; 図名's cell spans two columns.
CELLS = [
    (0, 0, ["記事"]),
    (1, 0, ["代表となる設計者", "一級建築士 （登録番号）", "（氏名）"]),
    (2, 0, ["照査"]),
    (4, 0, ["製図", "（氏名）"]),
    (5, 0, ["工事名称", "見本邸 新築工事"]),
    (0, 1, ["縮尺　1/100"]),
    (1, 1, ["図面番号", "A-01"]),
    (2, 1, ["提出回数", "2"]),
    (3, 1, ["設計"]),
    (4, 1, ["製図"]),
    (0, 2, ["図名　　　外部足場・架設計画図"]),
    (2, 2, ["日付"]),
    (3, 2, ["2024.04.01"]),
]
STAMP_CELL = (COLS[3], ROWS[1], COLS[4], ROWS[0])  # 照査's, empty
# What a drafter reads off the sheet, as the register's columns.
VALUES = {
    "管理番号": "K-7",
    "照査": "",
    "製図": "（氏名）",
    "工事名称": "見本邸 新築工事",
    "縮尺": "1/100",
    "図面番号": "A-01",
    "提出回数": "2",
    "設計": "",
    "図面名称": "外部足場・架設計画図",
    "作成年月日": "2024.04.01",
}


def line(msp, a, b):
    msp.add_line(a, b)


def text(msp, s, x, y, height=2.0):
    msp.add_text(s, dxfattribs={"height": height}).set_placement((x, y))


def title_block(msp):
    for y in ROWS:
        line(msp, (COLS[0], y), (COLS[-1], y))
    for x in (COLS[0], COLS[1], COLS[-1]):
        line(msp, (x, ROWS[0]), (x, ROWS[-1]))
    for x in COLS[2:-1]:
        line(msp, (x, ROWS[0]), (x, ROWS[-1]))
    # 図名's cell has no rule between its two columns.
    line(msp, (COLS[1], ROWS[0]), (COLS[1], ROWS[2]))
    for col, row, lines in CELLS:
        for k, s in enumerate(lines):
            text(msp, s, COLS[col] + 1, ROWS[row] - 3 - 3 * k, height=1.8 if len(lines) > 2 else 2.0)


def parts_list(msp):
    cols = [20.0, 35.0, 75.0, 100.0]
    rows = [280.0, 272.0, 264.0]
    for y in rows:
        line(msp, (cols[0], y), (cols[-1], y))
    for x in cols:
        line(msp, (x, rows[0]), (x, rows[-1]))
    for r, row in enumerate([["番号", "品名", "製図"], ["1", "ボルト", "田中"]]):
        for c, s in enumerate(row):
            text(msp, s, cols[c] + 1.5, rows[r + 1] + 2)


def attribute_blocks(msp):
    doc = msp.doc
    doc.blocks.new("通り芯")
    for k, name in enumerate(["X1", "X2"]):
        bubble = msp.add_blockref("通り芯", (100 + 50 * k, 200))
        bubble.add_attrib("NO", name, insert=(100 + 50 * k, 200), dxfattribs={"height": 2.5})
    doc.blocks.new("図枠属性")
    frame = msp.add_blockref("図枠属性", (300, 40))
    frame.add_attrib("管理番号", "K-7", insert=(300, 40), dxfattribs={"height": 2.5})


def make_sheet(path, version="R2018", declared=None):
    """declared: the code page an R12 sheet's header names, its strings being Shift-JIS."""
    doc = ezdxf.new(version)
    msp = doc.modelspace()
    for a, b in zip([(0, 0), (420, 0), (420, 297), (0, 297)], [(420, 0), (420, 297), (0, 297), (0, 0)]):
        line(msp, a, b)
    title_block(msp)
    parts_list(msp)
    attribute_blocks(msp)
    if version != "R12":
        doc.saveas(path)
        return
    doc.saveas(path, encoding="cp932")
    with open(path, "rb") as f:
        raw = f.read()
    raw = raw.replace(b"$DWGCODEPAGE\n  3\nANSI_1252\n", b"$DWGCODEPAGE\n  3\n" + declared.encode() + b"\n")
    with open(path, "wb") as f:
        f.write(raw)


if __name__ == "__main__":
    make_sheet(sys.argv[1])
