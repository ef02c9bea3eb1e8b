"""qorvel-table export and apply on drawings made by ezdxf, checked by ezdxf.

Usage: /usr/bin/python3 table_cli_test.py PATH/TO/qorvel-table
"""

import hashlib
import os
import subprocess
import sys
import tempfile
import unittest

import cli_tool
from cli_tool import DrawingCase, placement, run, tsv

import ezdxf
from ezdxf.enums import TextEntityAlignment


COLS = [0.0, 30.0, 60.0, 100.0, 130.0]
ROWS = [0.0, -10.0, -20.0, -30.0, -40.0, -50.0]

# The table's cells, row by row; None: no text. Column 4 has a text in the
# header row only, so it has no reference for new texts.
CELLS = [
    ["品名", "数量", "単価", "備考"],
    ["A-1", "10", "abc", None],
    ["B-2", "20", None, None],
    ["C-3", None, "x3", None],
    [None, "40", "x4", None],
]

# Per column: layer, style, height, alignment, offset of the placement point
# from the cell's top-left corner.
COLUMN_STYLE = [
    ("T1", "STD", 2.5, TextEntityAlignment.LEFT, (2.0, -7.0)),
    ("T2", "NARROW", 2.0, TextEntityAlignment.RIGHT, (28.0, -7.0)),
    ("T3", "STD", 3.0, TextEntityAlignment.MIDDLE_CENTER, (20.0, -5.0)),
    ("T4", "STD", 2.5, TextEntityAlignment.LEFT, (2.0, -7.0)),
]


def make_drawing(path, extra=False, version="R2010"):
    doc = ezdxf.new(version)
    doc.styles.new("NARROW", dxfattribs={"font": "arial.ttf", "width": 0.8})
    doc.styles.new("STD", dxfattribs={"font": "arial.ttf"})
    for name in ("T1", "T2", "T3", "T4", "RULE"):
        doc.layers.add(name)
    msp = doc.modelspace()
    msp.add_lwpolyline([(0, 0), (130, 0), (130, -50), (0, -50)], close=True, dxfattribs={"layer": "RULE"})
    for x in COLS[1:-1]:
        msp.add_line((x, 0), (x, -50), dxfattribs={"layer": "RULE"})
    for y in ROWS[1:-1]:
        msp.add_line((0, y), (130, y), dxfattribs={"layer": "RULE"})
    for r, row in enumerate(CELLS):
        for c, text in enumerate(row):
            if text is None:
                continue
            layer, style, height, align, (dx, dy) = COLUMN_STYLE[c]
            msp.add_text(text, dxfattribs={"layer": layer, "style": style, "height": height}).set_placement(
                (COLS[c] + dx, ROWS[r] + dy), align=align)
    msp.add_circle((200, 200), 5)
    msp.add_mtext("on a rule", dxfattribs={"insert": (10, -20)})
    doc.layout("Layout1").add_line((0, -5), (130, -5))
    if extra:
        # Outside the table: picked without --window, left out with it.
        msp.add_line((300, 20), (400, 20))
        msp.add_text("outside", dxfattribs={"insert": (310, 10)})
    doc.saveas(path)


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def as_grid(cells):
    return [[s or "" for s in row] for row in cells]


def shown():
    """The cells as the tool shows them: the MTEXT on the rule atop B-2 hangs into that cell."""
    cells = as_grid(CELLS)
    cells[2][0] = "on a rule\nB-2"
    return cells


def entities(path):
    doc = ezdxf.readfile(path)
    out = {}
    for e in doc.entitydb.values():
        if e.is_alive:
            out[e.dxf.handle] = (e.dxftype(), e.dxfattribs())
    return doc, out


def text_in_cell(doc, r, c):
    """The model-space TEXT whose placement point lies in grid cell (c, r), 1-based."""
    found = []
    for t in doc.modelspace().query("TEXT"):
        x, y = placement(t)[0], placement(t)[1]
        if COLS[c - 1] < x < COLS[c] and ROWS[r] < y < ROWS[r - 1]:
            found.append(t)
    return found


class LargeTableCli(DrawingCase):
    """150 x 140 cells, 21 000 texts: the table around a point is taken whole."""
    ROWS, COLS = 150, 140

    def make_drawing(self, path):
        doc = ezdxf.new("R2010")
        msp = doc.modelspace()
        for c in range(self.COLS + 1):
            msp.add_line((c * 20, 0), (c * 20, -self.ROWS * 8))
        for r in range(self.ROWS + 1):
            msp.add_line((0, -r * 8), (self.COLS * 20, -r * 8))
        for r in range(self.ROWS):
            for c in range(self.COLS):
                msp.add_text("t%d" % c, dxfattribs={"height": 2, "insert": (c * 20 + 1, -(r + 1) * 8 + 2)})
        doc.saveas(path)

    def test_export_and_apply_at_a_point_take_the_whole_table(self):
        at = ("--at", "10", "-4")
        cells = [["t%d" % c for c in range(self.COLS)] for _ in range(self.ROWS)]
        exported = run("export", self.drawing, *at)
        self.assertEqual(exported.returncode, 0, exported.stderr.decode())
        self.assertEqual(exported.stdout, tsv(cells))
        cells[-1][15] = "NEW"
        out = self.path("out.dxf")
        applied = run("apply", self.drawing, self.write("edit.tsv", tsv(cells)), *at, "-o", out)
        self.assertEqual(applied.returncode, 0, applied.stderr.decode())
        self.assertEqual(applied.stderr.decode().splitlines()[-2], "変更 1 件、削除 0 件、新規 0 件")
        self.assertEqual(run("export", out, *at).stdout, tsv(cells))


class TableCli(DrawingCase):
    def make_drawing(self, path):
        make_drawing(path)

    def test_export_prints_the_cells(self):
        result = run("export", self.drawing)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stdout, tsv(shown()))
        log = result.stderr.decode().splitlines()
        # The code page the drawing is read in comes first.
        self.assertEqual(log[0], "文字コード: UTF-8 (図面の宣言)")
        self.assertEqual(log[1], "Select = 22")
        self.assertRegex(log[2], r"^\d+\.\d{3} sec$")
        self.assertEqual(log[3:], ["Line = 11", "Text = 14", "Yoko = 6", "Tate = 5"])

    def test_unchanged_table_changes_nothing(self):
        before = digest(self.drawing)
        exported = run("export", self.drawing).stdout
        result = run("apply", self.drawing, self.write("same.tsv", exported))
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stderr.decode().splitlines()[-1], "変更 0 件、削除 0 件、新規 0 件")
        self.assertEqual(digest(self.drawing), before)
        self.assertFalse(os.path.exists(self.drawing + ".bak") or os.path.exists(self.path("table.bak")))

    def edited(self):
        cells = shown()
        cells[1][0] = "A-1改"          # changed
        cells[1][2] = "ABC"            # a change of case is a change
        cells[2][1] = ""               # emptied: deleted
        cells[3][1] = "99"             # new, right-aligned like its column
        cells[4][0] = "新規"            # new, left on the baseline
        cells[2][2] = '"q" x'          # new, middle centre, written in quotes
        return cells

    def test_apply_writes_the_edits_and_nothing_else(self):
        _, before = entities(self.drawing)
        doc_before = ezdxf.readfile(self.drawing)
        old = {(r, c): text_in_cell(doc_before, r, c) for r in range(1, 6) for c in range(1, 5)}
        cells = self.edited()
        out = self.path("out.dxf")
        result = run("apply", self.drawing, self.write("edit.tsv", tsv(cells)), "-o", out)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stderr.decode().splitlines()[-2:],
                         ["変更 2 件、削除 1 件、新規 3 件", "保存しました: out.dxf"])

        doc, after = entities(out)
        auditor = doc.audit()
        self.assertFalse(auditor.has_errors, [str(e.message) for e in auditor.errors])
        self.assertEqual(len(auditor.fixes), 0, [str(f.message) for f in auditor.fixes])

        changed = {old[(2, 1)][0].dxf.handle: "A-1改", old[(2, 3)][0].dxf.handle: "ABC"}
        deleted = {old[(3, 2)][0].dxf.handle}
        for handle, (kind, attribs) in before.items():
            if handle in deleted:
                self.assertNotIn(handle, after)
                continue
            self.assertIn(handle, after)
            if handle in changed:
                attribs = dict(attribs, text=changed[handle])
            self.assertEqual(after[handle], (kind, attribs), handle)

        new = {h: a for h, (k, a) in after.items() if h not in before}
        new_texts = {a["text"]: a for h, a in new.items() if after[h][0] == "TEXT"}
        self.assertEqual(set(new_texts), {"99", "新規", '"q" x'})
        self.assertEqual(set(after[h][0] for h in new), {"TEXT"})
        for text, (r, c) in {"99": (4, 2), "新規": (5, 1), '"q" x': (3, 3)}.items():
            layer, style, height, align, (dx, dy) = COLUMN_STYLE[c - 1]
            reference = old[(2, c)][0]
            got = new_texts[text]
            for key in ("layer", "style", "height", "halign", "valign", "width", "rotation"):
                self.assertEqual(got.get(key), reference.dxf.get(key), (text, key))
            point = got["insert"] if got.get("halign", 0) == 0 and got.get("valign", 0) == 0 else got["align_point"]
            self.assertAlmostEqual(point[0], COLS[c - 1] + dx, places=9)
            self.assertAlmostEqual(point[1], ROWS[r - 1] + dy, places=9)
            self.assertEqual(len(text_in_cell(doc, r, c)), 1)

        again = run("export", out)
        self.assertEqual(again.returncode, 0, again.stderr.decode())
        self.assertEqual(again.stdout, tsv(cells))

    def test_apply_in_place_keeps_a_backup(self):
        original = digest(self.drawing)
        cells = self.edited()
        result = run("apply", self.drawing, self.write("edit.tsv", tsv(cells)))
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stderr.decode().splitlines()[-1], "保存しました: " + os.path.basename(self.drawing))
        self.assertEqual(run("export", self.drawing).stdout, tsv(cells))
        backups = [n for n in os.listdir(self.dir.name) if n.endswith(".bak")]
        self.assertEqual(len(backups), 1)
        self.assertEqual(digest(self.path(backups[0])), original)
        self.assertFalse(ezdxf.readfile(self.drawing).audit().has_errors)

    def test_column_without_reference_stops_after_writing_what_came_before(self):
        cells = shown()
        cells[1][0] = "first"   # before the failing cell
        cells[1][3] = "none"    # column 4 has only its header text
        cells[2][0] = "later"   # after it
        result = run("apply", self.drawing, self.write("edit.tsv", tsv(cells)))
        self.assertEqual(result.returncode, 1)
        log = result.stderr.decode().splitlines()
        self.assertIn("Row= 2, Col= 4 : 参照可能な ObjectID が見つかりません.", log)
        self.assertIn("ObjectID が無効か、参照する TEXT が見つかりません．", log)
        exported = run("export", self.drawing).stdout
        expected = shown()
        expected[1][0] = "first"
        self.assertEqual(exported, tsv(expected))

    def test_wrong_shape_names_both_and_writes_nothing(self):
        before = digest(self.drawing)
        for name, rows in (("short", shown()[:-1]),
                           ("wide", [row + [""] for row in shown()]),
                           ("ragged", shown()[:2] + [["x"]] + shown()[3:])):
            result = run("apply", self.drawing, self.write(name + ".tsv", tsv(rows)))
            self.assertEqual(result.returncode, 2, name)
            message = result.stderr.decode()
            self.assertIn("5 rows x 4 columns", message, name)
            self.assertIn(name + ".tsv", message)
        self.assertIn("4 rows x 4 columns", run("apply", self.drawing, self.path("short.tsv")).stderr.decode())
        self.assertEqual(digest(self.drawing), before)

    def test_bad_input_and_usage(self):
        before = digest(self.drawing)
        broken = self.write("broken.dxf", b"0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot a number\n")
        cases = [
            (("export",), "expected 1 file name"),
            (("export", self.drawing, "--tolerance", "abc"), "--tolerance needs a number"),
            (("export", self.drawing, "--window", "1", "2"), "--window needs 4 values"),
            (("export", self.drawing, "-o", "x"), "unknown option -o"),
            (("frobnicate",), "unknown command"),
            (("export", self.path("missing.dxf")), "cannot read"),
            (("export", broken), "cannot read"),
            (("apply", self.drawing, self.write("quote.tsv", b'a\t"open\r\n')), "never closed"),
            (("apply", self.drawing, self.write("latin1.tsv", b"\xe9\r\n")), "not UTF-8"),
            (("apply", self.drawing, self.path("missing.tsv")), "cannot read"),
        ]
        for args, message in cases:
            result = run(*args)
            self.assertEqual(result.returncode, 2, args)
            self.assertIn(message, result.stderr.decode(), args)
            self.assertEqual(result.stdout, b"", args)
        self.assertEqual(digest(self.drawing), before)

    def test_unwritable_output_is_reported(self):
        before = digest(self.drawing)
        out = self.path("no/such/folder/out.dxf")
        edited = run("apply", self.drawing, self.write("edit.tsv", tsv(self.edited())), "-o", out)
        self.assertEqual(edited.returncode, 1)
        self.assertTrue(any(line.startswith("保存できません: ") and "out.dxf" in line
                            for line in edited.stderr.decode().splitlines()), edited.stderr.decode())
        exported = run("export", self.drawing).stdout
        same = run("apply", self.drawing, self.write("same.tsv", exported), "-o", out)
        self.assertEqual(same.returncode, 1)
        self.assertIn("cannot write", same.stderr.decode())
        self.assertEqual(digest(self.drawing), before)
        self.assertFalse(os.path.exists(out))

    def test_other_versions(self):
        for version in ("R2000", "R2004", "R2018"):
            with self.subTest(version=version):
                make_drawing(self.drawing, version=version)
                self.assertEqual(run("export", self.drawing).stdout, tsv(shown()))
                cells = self.edited()
                result = run("apply", self.drawing, self.write("edit.tsv", tsv(cells)))
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                self.assertEqual(run("export", self.drawing).stdout, tsv(cells))
                doc = ezdxf.readfile(self.drawing)
                self.assertFalse(doc.audit().has_errors)
                self.assertEqual(len(text_in_cell(doc, 4, 2)), 1)

    def test_help(self):
        result = run("--help")
        self.assertEqual(result.returncode, 0)
        self.assertIn(b"qorvel-table export DRAWING", result.stdout)
        self.assertIn(b"qorvel-table apply DRAWING TABLE.tsv", result.stdout)

    def test_window_picks_only_the_table(self):
        make_drawing(self.drawing, extra=True)
        whole = run("export", self.drawing, "--all")
        self.assertNotEqual(whole.stdout, tsv(shown()))
        # The stray line touches no rule of the table: found, the table is the same.
        found = run("export", self.drawing)
        self.assertEqual(found.returncode, 0, found.stderr.decode())
        self.assertEqual(found.stdout, tsv(shown()))
        inside = run("export", self.drawing, "--window", "-1", "1", "131", "-51")
        self.assertEqual(inside.returncode, 0, inside.stderr.decode())
        self.assertEqual(inside.stdout, tsv(shown()))

    def test_tolerance_merges_near_rules(self):
        # With a tolerance of 35 the rules at 0 and 30 are one, and so are those at 100 and 130.
        result = run("export", self.drawing, "--tolerance", "35")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertIn("Tate = 3", result.stderr.decode())

    def test_standard_input_table(self):
        cells = self.edited()
        result = run("apply", self.drawing, "-", stdin=tsv(cells))
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(run("export", self.drawing).stdout, tsv(cells))

    def test_shift_jis_drawing_without_code_page(self):
        # R12 as Japanese CAD programs write it: Shift-JIS, no $DWGCODEPAGE.
        fixture = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "host_dxf", "fixtures",
                               "r12_sjis_undeclared.dxf")
        with open(fixture, "rb") as f:
            drawing = self.write("sjis.dxf", f.read())
        read = [["表示", "ソ能平"], ["ｶﾅ①", ""], ["", "平"]]
        self.assertEqual(run("export", drawing).stdout, tsv(read))
        as_latin = run("export", drawing, "--codepage", "ANSI_1252").stdout.decode("utf-8")
        self.assertEqual(as_latin.split("\t")[0], "表示".encode("cp932").decode("cp1252"))

        edited = [["表示ソ能平", "ソ能平"], ["ｶﾅ①", "能"], ["平成", "平"]]
        result = run("apply", drawing, self.write("edit.tsv", tsv(edited)))
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(run("export", drawing).stdout, tsv(edited))
        with open(drawing, "rb") as f:
            written = f.read()
        self.assertNotIn(b"\\U+", written)
        for s in ("表示ソ能平", "能", "平成"):
            self.assertIn(b"\n" + s.encode("cp932") + b"\n", written, s)

        result = run("export", drawing, "--codepage", "UTF-8")
        self.assertEqual(result.returncode, 2)
        self.assertIn("--codepage needs a code page", result.stderr.decode())


if __name__ == "__main__":
    cli_tool.TOOL = os.path.abspath(sys.argv.pop(1))
    unittest.main()
