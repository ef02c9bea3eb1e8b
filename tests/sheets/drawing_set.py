"""Sheets of a drawing set made by ezdxf: an A3 frame whose title block, in
the bottom-right corner, shares the frame's rules, laid out in one of three
ways (each label left of its value, above it, or in the same cell), or as a
block reference whose attributes hold the values (beside labels drawn in the
block, or tags alone), and a parts list in the drawing area whose headings
are no field labels.

Imported by register_cli_test.py.
"""

import ezdxf
from ezdxf.enums import TextEntityAlignment

LEFT = TextEntityAlignment.LEFT

# The fields every sheet of the set has, in the order of the title block.
FIELDS = ["工事名", "図面名称", "図面番号", "縮尺", "日付", "改訂", "設計", "照査", "承認"]


def values_of(number):
    return {
        "工事名": "見本川 橋梁 補修工事",
        "図面名称": f"一般図 その{number}",
        "図面番号": f"D-{number:02d}",
        "縮尺": "1:100",
        "日付": "2024/04/01",
        "改訂": "A",
        "設計": "山田",
        "照査": "佐藤",
        "承認": "",
    }


def _line(msp, a, b):
    msp.add_line(a, b)


def _text(msp, s, x, y, height=2.5):
    msp.add_text(s, dxfattribs={"height": height}).set_placement((x, y), align=LEFT)


def _value_text(msp, label, value, x, y):
    if value:
        _text(msp, value, x, y)


def _label_left(msp, values, omit, spaced, value=_value_text):
    # Two fields a row, the first two rows one wide value each:
    # 工事名 | value ... ; 図面名称 | value ... ; 図面番号 | v | 縮尺 | v ; ...
    cols = [250.0, 275.0, 335.0, 360.0, 420.0]
    rows = [60.0, 50.0, 40.0, 30.0, 20.0, 10.0, 0.0]
    _line(msp, (cols[0], rows[0]), (cols[-1], rows[0]))
    for y in rows[1:-1]:
        _line(msp, (cols[0], y), (cols[-1], y))
    _line(msp, (cols[0], rows[0]), (cols[0], rows[-1]))
    _line(msp, (cols[1], rows[0]), (cols[1], rows[-1]))
    for x in cols[2:4]:
        _line(msp, (x, rows[2]), (x, rows[-1]))
    places = [
        ("工事名", 0, 0), ("図面名称", 0, 1),
        ("図面番号", 0, 2), ("縮尺", 2, 2),
        ("日付", 0, 3), ("改訂", 2, 3),
        ("設計", 0, 4), ("照査", 2, 4),
        ("承認", 0, 5),
    ]
    for label, col, row in places:
        if label in omit:
            continue
        shown = " ".join(label) if spaced and len(label) == 2 else label
        _text(msp, shown, cols[col] + 1.5, rows[row + 1] + 3)
        value(msp, label, values[label], cols[col + 1] + 1.5, rows[row + 1] + 3)


def _label_above(msp, values, omit, spaced):
    # Rows of labels, each with its values in the row below.
    cols = [240.0, 270.0, 300.0, 330.0, 360.0, 390.0, 420.0]
    rows = [48.0, 40.0, 28.0, 20.0, 8.0, 0.0]
    _line(msp, (cols[0], rows[0]), (cols[-1], rows[0]))
    for y in rows[1:-1]:
        _line(msp, (cols[0], y), (cols[-1], y))
    for x in cols[:-1]:
        _line(msp, (x, rows[0]), (x, rows[-1]))
    grid = [FIELDS[:6], FIELDS[6:]]
    for band, labels in enumerate(grid):
        for col, label in enumerate(labels):
            if label in omit:
                continue
            _text(msp, label, cols[col] + 1.5, rows[2 * band + 1] + 2)
            if values[label]:
                _text(msp, values[label], cols[col] + 1.5, rows[2 * band + 2] + 4)


def _label_in_cell(msp, values, omit, spaced):
    # Each cell a label over its value: "日付 ⏎ 2024/04/01".
    cols = [270.0, 300.0, 330.0, 360.0, 390.0, 420.0]
    rows = [40.0, 20.0, 0.0]
    for y in rows[:-1]:
        _line(msp, (cols[0], y), (cols[-1], y))
    for x in cols[:-1]:
        _line(msp, (x, rows[0]), (x, rows[-1]))
    for k, label in enumerate(FIELDS[:10]):
        if label in omit:
            continue
        col, row = k % 5, k // 5
        _text(msp, label, cols[col] + 1.5, rows[row] - 6)
        if values[label]:
            _text(msp, values[label], cols[col] + 1.5, rows[row] - 14)


def _attribute_adder(msp, block_name, at=(0, 0)):
    """A reference of a new block, and a writer of values as its attributes."""
    block = msp.doc.blocks.new(block_name)
    ref = msp.add_blockref(block_name, at)

    def add(_, tag, value, x, y, invisible=False):
        ref.add_attrib(tag, value, insert=(x, y), dxfattribs={"height": 2.5, "flags": 1 if invisible else 0})

    return block, add


# Tags as AutoCAD users often name them, beside labels drawn in Japanese.
ENGLISH_TAGS = {"工事名": "PROJECT", "図面名称": "TITLE", "図面番号": "DWG_NO", "縮尺": "SCALE", "日付": "DATE",
                "改訂": "REV", "設計": "DESIGNED", "照査": "CHECKED", "承認": "APPROVED"}


def _label_left_in_block(msp, values, omit, spaced, tags=None):
    # The left layout's rules and labels in a block; the values its reference's attributes, tagged with the labels.
    block, add = _attribute_adder(msp, "表題欄")
    _label_left(block, values, omit, spaced,
                lambda target, label, *rest: add(target, (tags or {}).get(label, label), *rest))


def _tags_alone(msp, values, omit, spaced):
    # No labels drawn: each tag is its label; 縮尺 is kept invisible.
    block, add = _attribute_adder(msp, "図枠属性")
    for a, b in [((300, 0), (420, 0)), ((420, 0), (420, 60)), ((420, 60), (300, 60)), ((300, 60), (300, 0))]:
        block.add_line(a, b)
    for k, label in enumerate(FIELDS):
        if label not in omit:
            add(msp, label, values[label], 305, 55 - 6 * k, invisible=label == "縮尺")


LAYOUTS = {"left": _label_left, "above": _label_above, "cell": _label_in_cell,
           "attributes": _label_left_in_block, "tags": _tags_alone, "none": lambda *_: None,
           "english tags": lambda *args: _label_left_in_block(*args, tags=ENGLISH_TAGS)}


def parts_list(msp):
    cols = [20.0, 35.0, 95.0, 115.0]
    rows = [280.0, 272.0, 264.0, 256.0]
    for y in rows:
        _line(msp, (cols[0], y), (cols[-1], y))
    for x in cols:
        _line(msp, (x, rows[0]), (x, rows[-1]))
    for r, row in enumerate([["番号", "品名", "数量"], ["1", "ボルト", "4"], ["2", "ナット", "4"]]):
        for c, s in enumerate(row):
            _text(msp, s, cols[c] + 1.5, rows[r + 1] + 2)


def make_sheet(path, number, layout="left", version="R2018", values=None, omit=(), spaced=False, stamp=None):
    """A sheet whose title block holds values (values_of(number) by default);
    stamp: the tags and values of another block reference's attributes."""
    doc = ezdxf.new(version)
    msp = doc.modelspace()
    corners = [(0, 0), (420, 0), (420, 297), (0, 297), (0, 0)]
    for a, b in zip(corners, corners[1:]):
        _line(msp, a, b)
    parts_list(msp)
    msp.add_circle((200, 150), 40)
    LAYOUTS[layout](msp, values or values_of(number), set(omit), spaced)
    if stamp:
        _, add = _attribute_adder(msp, "検印", at=(20, 20))
        for k, (tag, value) in enumerate(stamp.items()):
            add(msp, tag, value, 0, 6 * k)
    if version == "R12":
        # ezdxf writes the code page it was made with; Japanese CAD programs declare Shift-JIS.
        doc.saveas(path, encoding="cp932")
        with open(path, "rb") as f:
            raw = f.read()
        raw = raw.replace(b"$DWGCODEPAGE\n  3\nANSI_1252\n", b"$DWGCODEPAGE\n  3\nANSI_932\n")
        with open(path, "wb") as f:
            f.write(raw)
    else:
        doc.saveas(path)
