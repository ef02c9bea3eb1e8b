"""qorvel-table --at on sheets whose title block shares the frame's lines
(title_block_sheet.py, title_strip_sheet.py's strips along a whole side, and
real sheets with a title strip): the title block alone, the same as a window
drag around it.

Usage: /usr/bin/python3 title_block_cli_test.py PATH/TO/qorvel-table
"""

import os
import sys
import unittest

import cli_tool
from cli_tool import LIST_HEADER, DrawingCase, placement, run, tsv

import ezdxf

import title_block_sheet as sheet
import title_strip_sheet as strip

AT = ("--at", str(sheet.INSIDE[0]), str(sheet.INSIDE[1]))
# A window dragged around the title block inside the frame's corner, reaching
# past the frame lines and cutting the line that ends on the title block.
WINDOW = ("--window", str(sheet.X0 - 600), str(sheet.Y0 - 500), "41500", str(sheet.ROWS[0] + 700))
TITLE_LINE = LIST_HEADER + "1\t3\t6\t9\t%g\t%g\t%g\t%g\n" % (sheet.X0, sheet.Y0, sheet.INNER[2], sheet.ROWS[0])


class TitleBlockCli(DrawingCase):
    drawing_name = "sheet.dxf"

    def make_drawing(self, path):
        sheet.make_sheet(path)

    def test_list_at_a_point_in_the_title_block_gives_it_alone(self):
        result = run("list", self.drawing, *AT)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stdout.decode(), TITLE_LINE)

    def test_export_at_the_point_and_of_a_window_around_it_give_its_cells(self):
        for args in (AT, WINDOW):
            result = run("export", self.drawing, *args)
            self.assertEqual(result.returncode, 0, result.stderr.decode())
            self.assertEqual(result.stdout, tsv(sheet.TITLE), args)
        log = run("export", self.drawing, *WINDOW).stderr.decode()
        self.assertNotIn("表の外の文字", log)

    def test_a_window_taking_notes_beside_the_table_says_so(self):
        window = ("--window", "2000", "200", "41500", str(sheet.ROWS[0] + 700))
        wide = run("export", self.drawing, *window)
        self.assertEqual(wide.stdout, tsv(sheet.TITLE))
        # The zone numbers under the frame line are picked and left out.
        self.assertIn("表の外の文字 ", wide.stderr.decode())

    def test_apply_at_the_point_writes_the_cell(self):
        rows = [list(row) for row in sheet.TITLE]
        rows[2][5] = "S-2"
        tsv_path = self.write("title.tsv", tsv(rows))
        out = self.path("out.dxf")
        result = run("apply", self.drawing, tsv_path, *AT, "-o", out)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        doc = ezdxf.readfile(out)
        texts = {t.dxf.text: placement(t) for t in doc.modelspace().query("TEXT")}
        self.assertIn("S-2", texts)
        self.assertNotIn("S-1", texts)

    def test_a_point_in_the_drawing_area_has_no_table(self):
        for command in ("list", "export"):
            result = run(command, self.drawing, "--at", *map(str, sheet.DRAWING_AREA))
            self.assertEqual(result.returncode, 3)
            self.assertIn("no table around 20000 15000", result.stderr.decode())
            self.assertEqual(result.stdout, b"")

    def test_at_excludes_window_table_and_all(self):
        for extra in (("--table", "1"), ("--all",), WINDOW):
            result = run("export", self.drawing, *AT, *extra)
            self.assertEqual(result.returncode, 2)
            self.assertIn("--at", result.stderr.decode())


class TitleStripCli(DrawingCase):
    drawing_name = "bottom.dxf"

    def make_drawing(self, path):
        strip.make_sheet(path, "bottom")
        strip.make_sheet(self.path("right.dxf"), "right")

    def test_at_a_point_in_the_strip_and_a_window_around_it_give_the_strip_as_drawn(self):
        # A window from inside the frame's corner to past the far one, reaching into the drawing area.
        windows = {"bottom": ("500", "500", "41500", "4500"), "right": ("37500", "500", "41500", "29200")}
        for side in strip.SIDES:
            with self.subTest(side=side):
                drawing = self.path(side + ".dxf")
                grid = strip.cells(side)
                texts = sum(1 for row in grid for s in row if s)
                outline = "\t".join("%g" % v for v in strip.outline(side))
                for u, v in ((0, 0), (0, 2000), (24000, 1000)):
                    at = ("--at", *("%g" % c for c in strip.inside(side, u, v)))
                    listed = run("list", drawing, *at)
                    self.assertEqual(listed.returncode, 0, listed.stderr.decode())
                    self.assertEqual(listed.stdout.decode(), LIST_HEADER + "1\t%d\t%d\t%d\t%s\n" % (len(grid), len(grid[0]), texts, outline))
                    self.assertEqual(run("export", drawing, *at).stdout, tsv(grid), at)
                dragged = run("export", drawing, "--window", *windows[side])
                self.assertEqual(dragged.stdout, tsv(grid), dragged.stderr.decode())
                self.assertNotIn("表の外の文字", dragged.stderr.decode())


REAL_SHEETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "host_dxf", "fixtures", "real_sheets")
STRIP_OUTLINE = (11.0, 11.0, 409.0, 31.0)  # inside the frame's three lines, below the strip's double top rule


def box_middle(text):
    """The middle of a TEXT's box: each character as wide as high, times the width factor."""
    p = placement(text)
    height = text.dxf.get("height", 1.0)
    width = len(text.dxf.text) * height * text.dxf.get("width", 1.0)
    halign, valign = text.dxf.get("halign", 0), text.dxf.get("valign", 0)
    dx = {0: width / 2, 1: 0, 4: 0}.get(halign, -width / 2)
    dy = 0 if halign == 4 or valign == 2 else -height / 2 if valign == 3 else height / 2
    return p.x + dx, p.y + dy


def texts_inside(path, box, tolerance=0.1):
    """The texts placed strictly inside the box, those in block references too, and those placed on
    its outline whose box lies inside."""
    left, bottom, right, top = box

    def inside(x, y):
        return left < x < right and bottom < y < top

    def on_outline(x, y):
        near = left - tolerance <= x <= right + tolerance and bottom - tolerance <= y <= top + tolerance
        return near and min(abs(x - left), abs(x - right), abs(y - bottom), abs(y - top)) <= tolerance

    found = 0
    for entity in ezdxf.readfile(path).modelspace():
        for e in entity.virtual_entities() if entity.dxftype() == "INSERT" else [entity]:
            if e.dxftype() == "TEXT":
                x, y = placement(e).x, placement(e).y
                found += inside(x, y) or (on_outline(x, y) and inside(*box_middle(e)))
    return found


class RealSheetsCli(unittest.TestCase):
    def test_at_a_point_in_the_title_strip_and_a_window_around_it_give_the_strip_alone(self):
        # site_plan_09's plan has a box across the frame and the strip's bottom row: two more rows and
        # columns, and a window takes the frame's lines that box holds, so only the click is looked at there.
        # The window is dragged from outside the frame's corner to above the strip's double top rule.
        window = ("--window", "8", "8", "412", "33")
        for name, rows, cols, drag in (("site_plan_02.dxf", 5, 7, window), ("site_plan_09.dxf", 6, 9, None)):
            with self.subTest(name=name):
                drawing = os.path.join(REAL_SHEETS, name)
                at = ("--at", "300", "20")
                listed = run("list", drawing, *at)
                self.assertEqual(listed.returncode, 0, listed.stderr.decode())
                texts = texts_inside(drawing, STRIP_OUTLINE)
                outline = "\t".join("%g" % v for v in STRIP_OUTLINE)
                self.assertEqual(listed.stdout.decode(), LIST_HEADER + "1\t%d\t%d\t%d\t%s\n" % (rows, cols, texts, outline))
                exported = run("export", drawing, *at).stdout
                cells = [cell.strip('"').replace("\n", "") for line in exported.decode().split("\r\n") for cell in line.split("\t")]
                for label in ("工事名", "管理者", "設計者", "担当者", "図面名", "縮尺", "図面№", "備考"):
                    self.assertTrue(any(cell.startswith(label) for cell in cells), label)
                if drag:
                    self.assertEqual(run("export", drawing, *drag).stdout, exported)


if __name__ == "__main__":
    cli_tool.TOOL = sys.argv.pop(1)
    unittest.main()
