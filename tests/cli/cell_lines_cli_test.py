"""qorvel-table export and apply on a table whose cells are MTEXT or several
TEXTs, made by ezdxf and checked by ezdxf; and on LibreCAD's title block
sheets, whose cells are MTEXT.

Usage: /usr/bin/python3 cell_lines_cli_test.py PATH/TO/qorvel-table
"""

import os
import re
import subprocess
import sys
import tempfile
import unittest

import cli_tool
from cli_tool import DrawingCase, placement, run, tsv

import ezdxf

SHEETS = "/usr/share/librecad/library/sheets"

COLS = [0.0, 40.0, 80.0, 120.0]
ROWS = [0.0, -10.0, -30.0, -50.0, -70.0]
HEADER_CODES = "{\\fMS Gothic|b0|i0|c128|p49;\\H2.5;"
NOTE_CODES = "\\fArial|b0|i0;\\H3;\\C1;"
LONG = "長い備考" * 40  # 480 bytes in UTF-8: two chunks

# As export shows the table.
CELLS = [
    ["品名", "仕様", "数量"],
    ["第一段落\n第二段落", "上段\n下段", "1"],
    [LONG, "単独", "3"],
    ["", "", ""],
]


def make_drawing(path, version="R2010"):
    doc = ezdxf.new(version)
    msp = doc.modelspace()
    for x in COLS:
        msp.add_line((x, ROWS[0]), (x, ROWS[-1]))
    for y in ROWS:
        msp.add_line((COLS[0], y), (COLS[-1], y))
    for c, name in enumerate(CELLS[0]):
        msp.add_mtext(HEADER_CODES + name + "}", dxfattribs={"insert": (COLS[c] + 2, -2), "char_height": 2.5})
    msp.add_mtext(NOTE_CODES + "第一段落\\P第二段落",
                  dxfattribs={"insert": (2, -12), "char_height": 3, "layer": "NOTE", "attachment_point": 1})
    msp.add_mtext(LONG, dxfattribs={"insert": (2, -32), "char_height": 2.5, "layer": "NOTE", "width": 35})
    msp.add_text("上段", dxfattribs={"insert": (42, -16), "height": 2.5, "layer": "DETAIL"})
    msp.add_text("下段", dxfattribs={"insert": (42, -20), "height": 2.5, "layer": "DETAIL"})
    msp.add_text("単独", dxfattribs={"insert": (42, -36), "height": 2.5, "layer": "DETAIL"})
    msp.add_text("1", dxfattribs={"insert": (82, -16), "height": 2.5})
    msp.add_text("3", dxfattribs={"insert": (82, -36), "height": 2.5})
    doc.saveas(path)


def unescaped(text):
    return re.sub(r"\\U\+([0-9A-Fa-f]{4})", lambda m: chr(int(m.group(1), 16)), text)


def in_cell(entity, r, c):
    x, y = entity.dxf.insert[0], entity.dxf.insert[1]
    return COLS[c - 1] < x < COLS[c] and ROWS[r] < y < ROWS[r - 1]


def texts_in_cell(doc, r, c):
    found = [t for t in doc.modelspace().query("TEXT MTEXT") if in_cell(t, r, c)]
    return sorted(found, key=lambda t: (-t.dxf.insert[1], t.dxf.insert[0]))


class CellLinesCli(DrawingCase):
    def make_drawing(self, path):
        make_drawing(path)

    def test_export_shows_plain_text_and_lines_quoted_with_lf(self):
        result = run("export", self.drawing)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stdout, tsv(CELLS))
        self.assertIn(b'"\xe7\xac\xac\xe4\xb8\x80\xe6\xae\xb5\xe8\x90\xbd\n', result.stdout)

    def edited(self):
        cells = [list(row) for row in CELLS]
        cells[0][0] = "名称"                      # MTEXT header: its font and height stay
        cells[1][0] = "改一\n改二\n{改三}"          # two paragraphs become three
        cells[1][1] = ""                          # two TEXTs: both deleted
        cells[2][1] = "単独\n追加"                 # one TEXT gains a line below it
        cells[2][0] = LONG + "\\末尾"              # long MTEXT, a backslash typed
        cells[3][0] = "新規\n二行"                  # new: a copy of the column's MTEXT
        cells[3][2] = "5\n6"                      # new: TEXTs, one a line
        return cells

    def test_apply_writes_what_ezdxf_reads_and_export_gives_it_back(self):
        cells = self.edited()
        out = self.path("out.dxf")
        result = run("apply", self.drawing, self.write("edit.tsv", tsv(cells)), "-o", out)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(run("export", out).stdout, tsv(cells))

        doc = ezdxf.readfile(out)
        auditor = doc.audit()
        self.assertFalse(auditor.has_errors, [str(e.message) for e in auditor.errors])
        header = texts_in_cell(doc, 1, 1)
        self.assertEqual([t.text for t in header], [HEADER_CODES + "名称}"])
        note = texts_in_cell(doc, 2, 1)
        self.assertEqual(len(note), 1)
        self.assertTrue(note[0].text.startswith(NOTE_CODES), note[0].text)
        self.assertEqual(note[0].plain_text(), "改一\n改二\n{改三}")
        self.assertEqual(note[0].dxf.layer, "NOTE")
        self.assertEqual(texts_in_cell(doc, 2, 2), [])
        long_note = texts_in_cell(doc, 3, 1)
        self.assertEqual(long_note[0].plain_text(), LONG + "\\末尾")
        self.assertEqual([t.dxf.text for t in texts_in_cell(doc, 3, 2)], ["単独", "追加"])
        added = texts_in_cell(doc, 3, 2)[1]
        self.assertAlmostEqual(added.dxf.insert[1], -36 - 1.5 * 2.5)
        self.assertEqual(added.dxf.layer, "DETAIL")
        new_note = texts_in_cell(doc, 4, 1)
        self.assertEqual([t.dxftype() for t in new_note], ["MTEXT"])
        self.assertEqual(new_note[0].plain_text(), "新規\n二行")
        self.assertEqual([t.dxf.text for t in texts_in_cell(doc, 4, 3)], ["5", "6"])

    def test_chunks_are_at_most_250_bytes(self):
        cells = self.edited()
        self.assertEqual(run("apply", self.drawing, self.write("edit.tsv", tsv(cells))).returncode, 0)
        with open(self.drawing, "rb") as f:
            lines = f.read().split(b"\n")
        values = [lines[i + 1].rstrip(b"\r") for i in range(len(lines) - 1) if lines[i].strip() in (b"1", b"3")]
        self.assertTrue(values)
        self.assertLessEqual(max(len(v) for v in values), 250)

    def test_unchanged_cells_keep_their_bytes(self):
        with open(self.drawing, "rb") as f:
            before = f.read()
        result = run("apply", self.drawing, self.write("same.tsv", run("export", self.drawing).stdout))
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        with open(self.drawing, "rb") as f:
            self.assertEqual(f.read(), before)

    def test_code_page_drawing_escapes_what_it_cannot_hold(self):
        make_drawing(self.drawing, version="R2000")
        self.assertEqual(run("export", self.drawing).stdout, tsv(CELLS))
        cells = self.edited()
        result = run("apply", self.drawing, self.write("edit.tsv", tsv(cells)))
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(run("export", self.drawing).stdout, tsv(cells))
        note = texts_in_cell(ezdxf.readfile(self.drawing), 2, 1)[0]
        self.assertEqual(unescaped(note.plain_text()), "改一\n改二\n{改三}")

    @unittest.skipUnless(os.path.isdir(SHEETS), "librecad-data is not installed")
    def test_librecad_title_block_round_trips(self):
        sheet = self.path("sheet.dxf")
        with open(os.path.join(SHEETS, "A4_1_draw.dxf"), "rb") as f:
            self.write("sheet.dxf", f.read())
        listed = run("list", sheet)
        self.assertEqual(listed.returncode, 0, listed.stderr.decode())
        tables = [line.split("\t") for line in listed.stdout.decode().splitlines()[1:]]
        self.assertTrue(tables)
        found_mtext = False
        for table in tables:
            number = table[0]
            exported = run("export", sheet, "--table", number)
            self.assertEqual(exported.returncode, 0, exported.stderr.decode())
            text = exported.stdout.decode()
            found_mtext = found_mtext or "Лист" in text
            cells = [row.split("\t") for row in text.split("\r\n")[:-1]]
            if not any("Лист" == cell for row in cells for cell in row):
                continue
            rows = [[("Лист 2" if cell == "Лист" else cell) for cell in row] for row in cells]
            edited = "".join("\t".join(row) + "\r\n" for row in rows).encode("utf-8")
            result = run("apply", sheet, "--table", number, self.write("edit.tsv", edited))
            self.assertEqual(result.returncode, 0, result.stderr.decode())
            self.assertEqual(run("export", sheet, "--table", number).stdout, edited)
            doc = ezdxf.readfile(sheet)
            self.assertFalse(doc.audit().has_errors)
            plain = [unescaped(m.plain_text()) for m in doc.modelspace().query("MTEXT")]
            self.assertIn("Лист 2", plain)
        self.assertTrue(found_mtext, "no table of the sheet shows its MTEXT cells")


if __name__ == "__main__":
    cli_tool.TOOL = sys.argv.pop(1)
    unittest.main()
