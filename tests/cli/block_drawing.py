"""Title blocks drawn as blocks, made by ezdxf: the rules and labels in a
block definition, the values as ATTRIBs of the INSERT that places it (one
empty, one invisible), ATTDEFs as their templates. Placed as is, scaled,
rotated 90 degrees, mirrored, nested two deep, or as a 2 x 2 MINSERT; or
as is in R2018 with a multi-line MATERIAL attribute.

Imported by block_cli_test.py; run alone it writes a variant to a path.
The pick view's test reads a copy made so and committed:
/usr/bin/python3 block_drawing.py scaled ../host_dxf/fixtures/title_block_scaled.dxf
"""

import math
import sys

import ezdxf

COLS = [0.0, 20.0, 60.0, 80.0, 120.0]
ROWS = [32.0, 24.0, 16.0, 8.0, 0.0]
LABELS = [("図番", 0, 0), ("日付", 1, 0), ("尺度", 2, 0), ("設計", 3, 0),
          ("改訂", 0, 2), ("材質", 1, 2), ("備考", 2, 2), ("承認", 3, 2)]
# (tag, value, row, col, invisible)
ATTRIBS = [("DWG_NO", "Q-1001", 0, 1, False), ("DATE", "2024-04-01", 1, 1, False),
           ("SCALE", "1:2", 2, 1, False), ("DESIGNER", "", 3, 1, False),
           ("REV", "A", 0, 3, False), ("MATERIAL", "SS400", 1, 3, False),
           ("NOTE", "秘", 2, 3, True), ("APPROVER", "佐藤", 3, 3, False)]
HEIGHT = 2.5
# The MTEXT the "multiline" variant's MATERIAL attribute embeds.
MULTILINE_MATERIAL = "{\\H1.0x;SS400}\\PSUS304"

# The table as export shows it when the block is placed as drawn.
TABLE = [["" for _ in range(4)] for _ in range(4)]
for s, r, c in LABELS:
    TABLE[r][c] = s
for tag, value, r, c, invisible in ATTRIBS:
    TABLE[r][c] = "" if invisible else value

VARIANTS = {
    # name: (insert point, x scale, y scale, rotation)
    "plain": ((100.0, 50.0), 1.0, 1.0, 0.0),
    "scaled": ((100.0, 50.0), 2.0, 1.5, 0.0),
    "rotated": ((100.0, 50.0), 1.0, 1.0, 90.0),
    "mirrored": ((100.0, 50.0), -1.0, 1.0, 0.0),
}


def cell_point(r, c):
    """Where a text of block cell (r, c) sits, in block coordinates."""
    return (COLS[c] + 2.0, ROWS[r + 1] + 2.0)


def define_title(doc, name="TITLE", with_attdefs=True):
    blk = doc.blocks.new(name=name, base_point=(0, 0))
    blk.add_lwpolyline([(COLS[0], ROWS[0]), (COLS[-1], ROWS[0]), (COLS[-1], ROWS[-1]), (COLS[0], ROWS[-1])],
                       close=True)
    for y in ROWS[1:-1]:
        blk.add_line((COLS[0], y), (COLS[-1], y))
    for x in COLS[1:-1]:
        blk.add_polyline2d([(x, ROWS[0]), (x, ROWS[-1])])
    for s, r, c in LABELS:
        blk.add_text(s, dxfattribs={"height": HEIGHT}).set_placement(cell_point(r, c))
    if with_attdefs:
        for tag, value, r, c, invisible in ATTRIBS:
            blk.add_attdef(tag, cell_point(r, c), "DEFAULT", dxfattribs={"height": HEIGHT})
    return blk


def add_attribs(insert, transform=None):
    for tag, value, r, c, invisible in ATTRIBS:
        point = cell_point(r, c)
        if transform:
            point = transform(point)
        attrib = insert.add_attrib(tag, value, point, dxfattribs={
            "height": HEIGHT * (transform.height if transform else 1), "layer": "ATTR"})
        if transform:
            attrib.dxf.rotation = transform.rotation
        if invisible:
            attrib.dxf.flags = 1


class Placement:
    def __init__(self, at, sx, sy, rotation):
        self.at, self.sx, self.sy, self.rotation = at, sx, sy, rotation
        self.height = abs(sy)

    def __call__(self, p):
        x, y = p[0] * self.sx, p[1] * self.sy
        a = math.radians(self.rotation)
        return (self.at[0] + x * math.cos(a) - y * math.sin(a), self.at[1] + x * math.sin(a) + y * math.cos(a))


def make(variant, path):
    doc = ezdxf.new("R2018" if variant == "multiline" else "R2010")
    for layer in ("TB", "ATTR"):
        doc.layers.add(layer)
    msp = doc.modelspace()
    define_title(doc)
    if variant in VARIANTS:
        at, sx, sy, rotation = VARIANTS[variant]
        insert = msp.add_blockref("TITLE", at, dxfattribs={
            "xscale": sx, "yscale": sy, "rotation": rotation, "layer": "TB"})
        add_attribs(insert, Placement(at, sx, sy, rotation))
    elif variant == "nested":
        sheet = doc.blocks.new(name="SHEET")
        sheet.add_lwpolyline([(-10, -10), (300, -10), (300, 200), (-10, 200)], close=True)
        inner = sheet.add_blockref("TITLE", (150, 0))
        add_attribs(inner, Placement((150, 0), 1, 1, 0))
        for attrib in inner.attribs:
            attrib.dxf.layer = "0"
        msp.add_blockref("SHEET", (20, 30), dxfattribs={"xscale": 0.5, "yscale": 0.5, "layer": "TB"})
    elif variant == "minsert":
        msp.add_blockref("TITLE", (0, 0), dxfattribs={
            "column_count": 2, "row_count": 2, "column_spacing": 150, "row_spacing": 50})
    elif variant == "minsert-touching":
        msp.add_blockref("TITLE", (0, 0), dxfattribs={
            "column_count": 2, "row_count": 2, "column_spacing": 120, "row_spacing": 32})
    elif variant == "self":
        loop = doc.blocks.new(name="LOOP")
        loop.add_line((0, 0), (10, 0))
        loop.add_blockref("LOOP", (5, 5))
        msp.add_blockref("LOOP", (0, 0))
    elif variant == "multiline":
        at, sx, sy, rotation = VARIANTS["plain"]
        insert = msp.add_blockref("TITLE", at, dxfattribs={"layer": "TB"})
        add_attribs(insert, Placement(at, sx, sy, rotation))
        material = [a for a in insert.attribs if a.dxf.tag == "MATERIAL"][0]
        lines = msp.add_mtext(MULTILINE_MATERIAL, dxfattribs={"char_height": HEIGHT, "insert": material.dxf.insert})
        material.embed_mtext(lines)
    else:
        raise ValueError(variant)
    doc.saveas(path)


if __name__ == "__main__":
    make(sys.argv[1], sys.argv[2])
