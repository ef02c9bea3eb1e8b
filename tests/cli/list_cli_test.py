"""qorvel-table list as a user reads it, the exit codes for drawings without
the table asked for, what a drawing without a table in model space leaves
unread, and the tool's language, on drawings made by ezdxf.

Usage: /usr/bin/python3 list_cli_test.py PATH/TO/qorvel-table
"""

import os
import subprocess
import sys
import unittest

import cli_tool
from cli_tool import LIST_HEADER, DrawingCase, run

import ezdxf

# Rules a drafter's CAD program left a hair off round figures, one near -0.
XS = (4012.509999999992, 4062.5100000000016, 4112.51)
YS = (-2e-15, 20.00049, 40.25)


def add_table(space):
    for x in XS:
        space.add_line((x, YS[0]), (x, YS[-1]))
    for y in YS:
        space.add_line((XS[0], y), (XS[-1], y))
    for row, y in enumerate(YS[:-1]):
        for col, x in enumerate(XS[:-1]):
            space.add_text("R%dC%d" % (row, col), dxfattribs={"height": 2.5}).set_placement((x + 2, y + 5))


def table_drawing(path, precision=None):
    doc = ezdxf.new("R2010")
    if precision is not None:
        doc.header["$LUPREC"] = precision
    add_table(doc.modelspace())
    doc.saveas(path)


# A native table object of model space as AutoCAD writes one (ezdxf keeps but
# does not make them): its texts live in its anonymous block.
ACAD_TABLE = "0\nACAD_TABLE\n5\n{handle}\n330\n{owner}\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockReference\n2\n*T{n}\n10\n0.0\n20\n0.0\n30\n0.0\n100\nAcDbTable\n280\n0\n"


def drawing_without_table(path, layouts=(), table_objects=0):
    """Model space with a note and a lone line; texts in paper space on the
    named layouts; table_objects native tables in model space."""
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    msp.add_line((0, 0), (100, 0))
    msp.add_text("note", dxfattribs={"height": 2.5}).set_placement((10, 10))
    for name in layouts:
        layout = doc.layouts.get(name) if name in doc.layouts else doc.layouts.new(name)
        add_table(layout)
    doc.saveas(path)
    if table_objects:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        owner = msp.dxf.owner
        records = "".join(ACAD_TABLE.format(handle="%X" % (0xF000 + n), owner=owner, n=n + 1) for n in range(table_objects))
        entities = text.index("\nENTITIES\n")
        end = text.index("\n  0\nENDSEC\n", entities) + 1
        with open(path, "w", encoding="utf-8") as f:
            f.write(text[:end] + records + text[end:])


def content(path):
    with open(path, "rb") as f:
        return f.read()


def stderr_lines(result):
    return result.stderr.decode().splitlines()


class ListedTable(DrawingCase):
    def make_drawing(self, path):
        table_drawing(path)

    def test_a_header_names_the_columns_and_the_outline_is_rounded(self):
        # (precision in the header, the outline as listed)
        cases = (
            (None, "4012.51\t0\t4112.51\t40.25"),
            (8, "4012.51\t0\t4112.51\t40.25"),
            (2, "4012.51\t0\t4112.51\t40.25"),
            (1, "4012.5\t0\t4112.5\t40.2"),
            (0, "4013\t0\t4113\t40"),
        )
        for precision, outline in cases:
            with self.subTest(precision=precision):
                table_drawing(self.drawing, precision)
                result = run("list", self.drawing)
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                self.assertEqual(result.stdout.decode(), LIST_HEADER + "1\t2\t2\t4\t" + outline + "\n")

    def test_the_list_of_tables_to_choose_from_is_rounded_too(self):
        result = run("export", self.drawing, "--table", "2")
        self.assertEqual(result.returncode, 3)
        self.assertTrue(result.stderr.decode().endswith(LIST_HEADER + "1\t2\t2\t4\t4012.51\t0\t4112.51\t40.25\n"),
                        result.stderr.decode())

    def test_asking_for_a_table_that_is_not_there_exits_3(self):
        cases = (
            ("export", "--table", "2"),
            ("export", "--at", "0", "0"),
            ("list", "--at", "0", "0"),
            ("export", "--window", "0", "0", "10", "10"),
            ("list", "--window", "0", "0", "10", "10"),
        )
        before = content(self.drawing)
        for args in cases:
            with self.subTest(args=args):
                result = run(args[0], self.drawing, *args[1:])
                self.assertEqual(result.returncode, 3, result.stderr.decode())
                self.assertEqual(result.stdout, b"")
        tsv = self.write("t.tsv", b"a\tb\r\nc\td\r\n")
        self.assertEqual(run("apply", self.drawing, tsv, "--table", "2").returncode, 3)
        self.assertEqual(content(self.drawing), before)
        self.assertFalse(os.path.exists(self.path("table.bak")))


class NoTable(DrawingCase):
    def make_drawing(self, path):
        drawing_without_table(path)

    def test_list_and_export_all_say_so_in_one_line_and_exit_0(self):
        for args in (("list",), ("export", "--all")):
            with self.subTest(args=args):
                result = run(args[0], self.drawing, *args[1:])
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                self.assertEqual(result.stdout, b"")
                self.assertEqual(stderr_lines(result), ["qorvel-table: no table in %s: it needs two vertical and "
                                                        "two horizontal rules and a text inside" % self.drawing])

    def test_export_and_apply_of_the_table_exit_3_and_write_nothing(self):
        before = content(self.drawing)
        tsv = self.write("t.tsv", b"a\r\n")
        for args in (("export",), ("export", "--table", "1"), ("apply", tsv), ("apply", tsv, "--all")):
            with self.subTest(args=args):
                result = run(args[0], self.drawing, *args[1:])
                self.assertEqual(result.returncode, 3, result.stderr.decode())
                self.assertEqual(result.stdout, b"")
                self.assertEqual(len(stderr_lines(result)), 1, result.stderr.decode())
        self.assertEqual(content(self.drawing), before)
        self.assertFalse(os.path.exists(self.path("table.bak")))


class WhatIsNotRead(DrawingCase):
    def make_drawing(self, path):
        drawing_without_table(path, layouts=("A1",), table_objects=2)

    def test_one_line_names_the_layouts_and_table_objects(self):
        cases = (
            (("A1",), 2, "ja_JP.UTF-8", "qorvel-table: {0} のモデル空間に表はありません。"
                                        "レイアウト「A1」と表オブジェクト 2 個は読み取りの対象外です"),
            (("A1", "A2"), 0, "ja_JP.UTF-8", "qorvel-table: {0} のモデル空間に表はありません。"
                                             "レイアウト「A1」「A2」は読み取りの対象外です"),
            ((), 1, "ja_JP.UTF-8", "qorvel-table: {0} のモデル空間に表はありません。表オブジェクト 1 個は読み取りの対象外です"),
            # The layout the drawing shows (its paper space in ENTITIES) and another one (a block).
            (("Layout1", "A1"), 0, "ja_JP.UTF-8", "qorvel-table: {0} のモデル空間に表はありません。"
                                                  "レイアウト「Layout1」「A1」は読み取りの対象外です"),
            (("A1",), 2, "C.UTF-8", "qorvel-table: no table in model space of {0}: the paper-space layouts \"A1\" "
                                    "and the table objects (2) are not read"),
        )
        for layouts, tables, lang, line in cases:
            with self.subTest(layouts=layouts, tables=tables, lang=lang):
                drawing_without_table(self.drawing, layouts, tables)
                for args in (("list",), ("export", "--all")):
                    result = run(args[0], self.drawing, *args[1:], lang=lang)
                    self.assertEqual(result.returncode, 0, result.stderr.decode())
                    self.assertEqual(result.stdout, b"")
                    self.assertEqual(stderr_lines(result), [line.format(self.drawing)])

    def test_a_table_in_model_space_is_listed_as_ever(self):
        drawing_without_table(self.drawing, ("A1",), 2)
        doc = ezdxf.readfile(self.drawing)
        add_table(doc.modelspace())
        doc.saveas(self.drawing)
        result = run("list", self.drawing)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(len(result.stdout.decode().splitlines()), 2)
        self.assertNotIn("not read", result.stderr.decode())


class Language(DrawingCase):
    def make_drawing(self, path):
        table_drawing(path)

    def test_messages_and_help_follow_the_locale(self):
        # (environment, a line of --help, the message for a bad option)
        japanese = ("使い方:", "qorvel-table export: --bogus というオプションはありません")
        english = ("Usage:", "qorvel-table export: unknown option --bogus")
        cases = (
            ({"LANG": "ja_JP.UTF-8"}, japanese),
            ({"LANG": "C.UTF-8", "LC_MESSAGES": "ja_JP.UTF-8"}, japanese),
            ({"LANG": "ja_JP.UTF-8", "LC_ALL": "C"}, english),
            ({"LANG": "en_US.UTF-8"}, english),
            ({"LANG": "C.UTF-8"}, english),
        )
        for env, (usage, bad_option) in cases:
            with self.subTest(env=env):
                full = {k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_MESSAGES")}
                full.update(env)
                helped = subprocess.run([cli_tool.TOOL, "--help"], capture_output=True, env=full)
                self.assertEqual(helped.returncode, 0)
                self.assertTrue(helped.stdout.decode().startswith(usage + "\n"))
                bad = subprocess.run([cli_tool.TOOL, "export", self.drawing, "--bogus"], capture_output=True, env=full)
                self.assertEqual(bad.returncode, 2)
                self.assertEqual(stderr_lines(bad)[0], bad_option)

    def test_the_list_header_and_the_help_on_exit_codes_in_japanese(self):
        result = run("list", self.drawing, lang="ja_JP.UTF-8")
        self.assertEqual(result.stdout.decode().splitlines()[0], "表\t行数\t列数\t文字数\t左\t下\t右\t上")
        helped = run("--help", lang="ja_JP.UTF-8").stdout.decode()
        self.assertIn("3 求めた表がない", helped)
        self.assertIn("3 the table asked for is\nnot there", run("--help").stdout.decode())


if __name__ == "__main__":
    cli_tool.TOOL = os.path.abspath(sys.argv.pop(1))
    unittest.main()
