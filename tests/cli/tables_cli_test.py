"""qorvel-table list, export and apply on a sheet with several tables
(sheet_drawing.py), checked by ezdxf.

Usage: /usr/bin/python3 tables_cli_test.py PATH/TO/qorvel-table
"""

import os
import subprocess
import sys
import tempfile
import unittest

import cli_tool
from cli_tool import LIST_HEADER, DrawingCase, placement, run, tsv

import ezdxf

import sheet_drawing as sheet


LIST = LIST_HEADER + (
    "1\t5\t4\t17\t20\t240\t140\t280\n"
    "2\t2\t3\t5\t300\t260\t410\t280\n"
    "3\t6\t4\t16\t240\t0\t420\t56\n"
)


class TablesCli(DrawingCase):
    drawing_name = "sheet.dxf"

    def make_drawing(self, path):
        sheet.make_sheet(path)

    def test_list_finds_the_three_tables_and_nothing_around_them(self):
        result = run("list", self.drawing)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stdout.decode(), LIST)

    def test_export_gives_each_table_with_its_merged_cells(self):
        for number, cells in ((1, sheet.PARTS), (2, sheet.REVISION), (3, sheet.TITLE)):
            result = run("export", self.drawing, "--table", str(number))
            self.assertEqual(result.returncode, 0, result.stderr.decode())
            self.assertEqual(result.stdout, tsv(cells), number)

    def test_without_a_choice_several_tables_stop_with_the_list(self):
        # Several tables and no choice is a usage error; a table beyond them is not there.
        for args, code in (((), 2), (("--table", "4"), 3)):
            result = run("export", self.drawing, *args)
            self.assertEqual(result.returncode, code, args)
            self.assertEqual(result.stdout, b"")
            self.assertTrue(result.stderr.decode().endswith(LIST), result.stderr.decode())
        result = run("apply", self.drawing, self.write("t.tsv", tsv(sheet.PARTS)))
        self.assertEqual(result.returncode, 2)
        self.assertFalse(os.path.exists(self.drawing[:-4] + ".bak") or os.path.exists(self.drawing + ".bak"))

    def test_bad_choices_are_usage_errors(self):
        for args in (("--table", "0"), ("--table", "x"), ("--table", "1", "--all")):
            self.assertEqual(run("export", self.drawing, *args).returncode, 2, args)
        self.assertEqual(run("list", self.drawing, "--all").returncode, 2)

    def test_window_picks_one_table_and_combines_with_all(self):
        window = ("--window", "19", "239", "141", "281")
        found = run("export", self.drawing, *window)
        self.assertEqual(found.stdout, tsv(sheet.PARTS))
        # --all: every rule a bound, no merged cells; the text of 備考 sits in its own row.
        whole = run("export", self.drawing, *window, "--all")
        self.assertEqual(whole.returncode, 0, whole.stderr.decode())
        rows = whole.stdout.decode().split("\r\n")[:-1]
        self.assertEqual(rows[2].split("\t")[3], "")
        self.assertEqual(rows[3].split("\t")[3], "SS400")
        self.assertEqual(run("list", self.drawing, *window).stdout.decode(), LIST_HEADER + "1\t5\t4\t17\t20\t240\t140\t280\n")

    def test_apply_into_a_merged_cell_makes_one_text_inside_it(self):
        cells = [row[:] for row in sheet.TITLE]
        cells[3][2] = "確認済"    # the empty merged cell of rows 設計 and 検図, column 3
        cells[4][3] = "ignored"   # a covered cell of the merged A3
        cells[5][2] = "第一角法"  # the merged cell of the last row, changed
        out = os.path.join(self.dir.name, "out.dxf")
        result = run("apply", self.drawing, self.write("t.tsv", tsv(cells)), "--table", "3", "-o", out)
        self.assertEqual(result.returncode, 0, result.stderr.decode())

        doc = ezdxf.readfile(out)
        auditor = doc.audit()
        self.assertFalse(auditor.has_errors, [str(e.message) for e in auditor.errors])
        texts = {t.dxf.text: t for t in doc.modelspace().query("TEXT")}
        self.assertNotIn("ignored", texts)
        self.assertNotIn("第三角法", texts)
        self.assertIn("第一角法", texts)
        made = [t for t in doc.modelspace().query("TEXT") if t.dxf.text == "確認済"]
        self.assertEqual(len(made), 1)
        x, y = placement(made[0])[0], placement(made[0])[1]
        # Inside the merged cell 330..360 x 8..24, at the reference's offset, which
        # lands inside it: 図番 sits 2 right of and 6 below its cell's corner (330, 40).
        self.assertAlmostEqual(x, 332.0, places=9)
        self.assertAlmostEqual(y, 24.0 - 6.0, places=9)

        cells[4][3] = ""
        again = run("export", out, "--table", "3")
        self.assertEqual(again.stdout, tsv(cells))
        # Applying what export gives changes nothing more.
        same = run("apply", out, self.write("same.tsv", again.stdout), "--table", "3")
        self.assertEqual(same.returncode, 0, same.stderr.decode())
        self.assertFalse(os.path.exists(out[:-4] + ".bak") or os.path.exists(out + ".bak"))


if __name__ == "__main__":
    cli_tool.TOOL = sys.argv.pop(1)
    unittest.main()
