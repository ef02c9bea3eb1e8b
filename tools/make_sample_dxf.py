#!/usr/bin/python3
"""Writes samples/table-ja.dxf, the drawing the README's run command opens.

A parts list as Japanese drawings carry it: rules as LINEs inside a closed
LWPOLYLINE frame, texts left, centred and right aligned, some cells empty,
and entities around it that are not part of the table. R2000 in Shift_JIS
(ANSI_932), as many Japanese DXF files are.

Run with Debian's interpreter (python3-ezdxf): /usr/bin/python3 tools/make_sample_dxf.py
"""
import pathlib

import ezdxf
from ezdxf.enums import TextEntityAlignment as Align

OUT = pathlib.Path(__file__).resolve().parent.parent / "samples" / "table-ja.dxf"

COLUMNS = [("品番", 20, Align.MIDDLE_CENTER), ("品名", 50, Align.LEFT),
           ("材質", 30, Align.MIDDLE_CENTER), ("数量", 16, Align.BOTTOM_RIGHT), ("備考", 44, Align.LEFT)]
ROWS = [
    ["1", "ベースプレート", "SS400", "1", "黒皮"],
    ["2", "ブラケット", "SS400", "2", ""],
    ["3", "シャフト", "S45C", "1", "焼入れ"],
    ["4", "六角ボルト M12×40", "SCM435", "8", ""],
    ["5", "平座金 M12", "", "8", "ＪＩＳ規格品"],
    ["6", "", "", "", ""],
    ["7", "カバー", "A5052", "1", "アルマイト"],
]
ROW_HEIGHT = 8.0
TEXT_HEIGHT = 3.5


def main():
    doc = ezdxf.new("R2000", setup=True)
    doc.layers.add("TABLE_RULE", color=7)
    doc.layers.add("TABLE_TEXT", color=3)
    doc.layers.add("OUTLINE", color=1)
    msp = doc.modelspace()

    left, top = 100.0, 200.0
    width = sum(w for _, w, _ in COLUMNS)
    height = ROW_HEIGHT * (len(ROWS) + 1)
    xs = [left]
    for _, w, _ in COLUMNS:
        xs.append(xs[-1] + w)
    ys = [top - ROW_HEIGHT * i for i in range(len(ROWS) + 2)]

    rule = {"layer": "TABLE_RULE"}
    msp.add_lwpolyline([(left, top), (left + width, top), (left + width, top - height), (left, top - height)],
                       close=True, dxfattribs=rule)
    for y in ys[1:-1]:
        msp.add_line((left, y), (left + width, y), dxfattribs=rule)
    for x in xs[1:-1]:
        msp.add_line((x, top), (x, top - height), dxfattribs=rule)

    def cell_text(string, col, row, align):
        x0, x1, y0, y1 = xs[col], xs[col + 1], ys[row], ys[row + 1]
        if align == Align.LEFT:
            point = (x0 + 1.5, y1 + 2.25)
        elif align == Align.MIDDLE_CENTER:
            point = ((x0 + x1) / 2, (y0 + y1) / 2)
        else:
            point = (x1 - 1.5, y1 + 2.25)
        msp.add_text(string, height=TEXT_HEIGHT, dxfattribs={"layer": "TABLE_TEXT"}).set_placement(point, align=align)

    for col, (title, _, _) in enumerate(COLUMNS):
        cell_text(title, col, 0, Align.MIDDLE_CENTER)
    for row, values in enumerate(ROWS, start=1):
        for col, value in enumerate(values):
            if value:
                cell_text(value, col, row, COLUMNS[col][2])

    # Not part of the table: a title, a note, a part outline.
    msp.add_text("部品表", height=5.0).set_placement((left, top + 4.0))
    msp.add_mtext("注記：寸法は mm 単位", dxfattribs={"char_height": 3.0, "insert": (left, top - height - 6.0)})
    outline = {"layer": "OUTLINE"}
    msp.add_circle((40, 150), 15, dxfattribs=outline)
    msp.add_arc((40, 150), 25, 30, 150, dxfattribs=outline)
    msp.add_line((10, 120), (70, 120), dxfattribs=outline)

    doc.saveas(OUT, encoding="cp932")
    # ezdxf keeps its default code page in the header; the bytes are Shift_JIS.
    raw = OUT.read_bytes().replace(b"$DWGCODEPAGE\n  3\nANSI_1252\n", b"$DWGCODEPAGE\n  3\nANSI_932\n")
    OUT.write_bytes(raw)


if __name__ == "__main__":
    main()
