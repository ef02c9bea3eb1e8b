#!/usr/bin/python3
"""qorvel-table on drawings whose header names the wrong code page, ASCII, or
none it knows, and on strings holding bytes their code page does not define.
The drawings are made by ezdxf in Shift-JIS and their header rewritten.

Usage: code_page_cli_test.py path/to/qorvel-table
"""

import os
import sys
import tempfile
import unittest

import ezdxf
from ezdxf.lldxf.encoding import decode_dxf_unicode

import cli_tool
from cli_tool import DrawingCase, run, tsv

CELLS = [["製品記号", "数量"], ["承認", "12"]]
MISLABELLED_DOUBT = "文字列は図面の宣言（中国語 簡体字 GBK）ではなく Shift-JIS のようです"
MISLABELLED_WARNING = "警告: " + MISLABELLED_DOUBT + ": --encoding ANSI_932 で読めます"


def make_drawing(path, code_page, cells=CELLS, encoding="cp932", version="R2000"):
    """A 2 x 2 table, its strings in encoding, the header naming code_page (none: no $DWGCODEPAGE)."""
    doc = ezdxf.new(version)
    msp = doc.modelspace()
    for y in (0, 10, 20):
        msp.add_line((0, y), (60, y))
    for x in (0, 30, 60):
        msp.add_line((x, 0), (x, 20))
    for r, row in enumerate(cells):
        for c, text in enumerate(row):
            msp.add_text(text, height=2.5).set_placement((2 + 30 * c, 12 - 10 * r))
    doc.saveas(path, encoding=encoding)
    with open(path, "rb") as f:
        data = f.read()
    declared = b"  9\n$DWGCODEPAGE\n  3\nANSI_1252\n"
    assert declared in data
    named = b"" if code_page is None else b"  9\n$DWGCODEPAGE\n  3\n" + code_page.encode() + b"\n"
    with open(path, "wb") as f:
        f.write(data.replace(declared, named))


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def log_lines(result):
    return result.stderr.decode("utf-8").splitlines()


class MislabelledDrawing(DrawingCase):
    """Shift-JIS strings under a header that says ANSI_936 (GBK)."""

    def make_drawing(self, path):
        make_drawing(path, "ANSI_936")

    def test_the_header_alone_reads_garbage_and_says_where_it_came_from(self):
        result = run("export", self.drawing)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertNotEqual(result.stdout, tsv(CELLS))
        self.assertEqual(log_lines(result)[0], "文字コード: ANSI_936 (図面の宣言)")

    def test_a_named_code_page_reads_and_writes_shift_jis_and_leaves_the_header(self):
        for command in ("list", "export"):
            result = run(command, self.drawing, "--encoding", "ANSI_932")
            self.assertEqual(result.returncode, 0, result.stderr.decode())
            self.assertEqual(log_lines(result)[0], "文字コード: ANSI_932 (指定)", command)
        self.assertEqual(run("export", self.drawing, "--encoding", "ansi_932").stdout, tsv(CELLS))

        edited = [["製品記号", "数量"], ["承認済", "12"]]
        result = run("apply", self.drawing, self.write("edit.tsv", tsv(edited)), "--encoding", "ANSI_932")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        data = read_bytes(self.drawing)
        self.assertIn("\n承認済\n".encode("cp932"), data)
        self.assertIn(b"$DWGCODEPAGE\n  3\nANSI_936\n", data)
        self.assertNotIn(b"\\U+", data)
        self.assertEqual(run("export", self.drawing, "--encoding", "ANSI_932").stdout, tsv(edited))
        doc = ezdxf.readfile(self.drawing, encoding="cp932")
        self.assertIn("承認済", [t.dxf.text for t in doc.modelspace().query("TEXT")])

    def test_the_commands_name_the_likely_code_page_and_go_on(self):
        for command in ("list", "export"):
            result = run(command, self.drawing)
            self.assertEqual(result.returncode, 0, result.stderr.decode())
            self.assertEqual(log_lines(result)[:2], ["文字コード: ANSI_936 (図面の宣言)", MISLABELLED_WARNING], command)
        self.assertNotEqual(run("export", self.drawing).stdout, tsv(CELLS))

    def test_auto_reads_the_strings_in_shift_jis(self):
        result = run("export", self.drawing, "--encoding", "auto")
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stdout, tsv(CELLS))
        self.assertEqual(log_lines(result)[0], "文字コード: ANSI_932 (文字列から判断)")
        self.assertNotIn("警告", result.stderr.decode())

    def test_a_change_beyond_ascii_is_refused_per_cell_and_ascii_goes_through(self):
        before = read_bytes(self.drawing)
        shown = [line.split("\t") for line in run("export", self.drawing).stdout.decode().splitlines()]
        edited = [[shown[0][0], "Qty"], ["承認済", "15"]]
        result = run("apply", self.drawing, self.write("edit.tsv", tsv(edited)))
        self.assertEqual(result.returncode, 1)  # as for any cell left as drawn
        self.assertIn(MISLABELLED_WARNING, log_lines(result))
        self.assertIn("図面の文字コードと合わないため変更しなかったセル: 1 件", log_lines(result))
        self.assertIn("Row= 2, Col= 1 : ASCII 以外の文字は書き込めません: " + MISLABELLED_DOUBT
                      + "。Shift-JIS (ANSI_932) で読み直してから書き換えてください", log_lines(result))
        data = read_bytes(self.drawing)
        self.assertIn(b"\nQty\n", data)
        self.assertIn(b"\n15\n", data)
        self.assertIn("\n製品記号\n".encode("cp932"), data)
        self.assertIn("\n承認\n".encode("cp932"), data)
        self.assertIn(b"$DWGCODEPAGE\n  3\nANSI_936\n", data)
        self.assertEqual(len([b for b in data if b >= 0x80]), len([b for b in before if b >= 0x80]) - len("数量".encode("cp932")))

    def test_an_unknown_code_page_name_is_bad_usage(self):
        result = run("export", self.drawing, "--encoding", "KOI8")
        self.assertEqual(result.returncode, 2)
        self.assertIn("--encoding needs a code page", result.stderr.decode())


class UndeclaredGbkDrawing(DrawingCase):
    """An R12 sheet in GBK whose header names no code page: read as Shift-JIS by default."""

    cells = [["设计说明", "数量"], ["审核", "12"]]

    def make_drawing(self, path):
        make_drawing(path, None, self.cells, encoding="gbk", version="R12")

    def test_export_warns_and_auto_reads_gbk(self):
        result = run("export", self.drawing)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(log_lines(result)[:2], [
            "文字コード: ANSI_932 (設定)",
            "警告: 文字列は設定の文字コード（Shift-JIS）ではなく 中国語 簡体字 GBK のようです: --encoding ANSI_936 で読めます"])
        result = run("export", self.drawing, "--encoding", "auto")
        self.assertEqual(result.stdout, tsv(self.cells))
        self.assertEqual(log_lines(result)[0], "文字コード: ANSI_936 (文字列から判断)")


class RightlyDeclaredDrawings(unittest.TestCase):
    """Drawings whose header names their code page: no word of doubt, and auto keeps it."""

    def test_no_warning(self):
        drawings = [
            ("ANSI_932", CELLS, "cp932", "R2000"),
            ("ANSI_936", [["设计说明", "数量"], ["审核", "12"]], "gbk", "R2000"),
            ("ANSI_950", [["設計說明", "數量"], ["審核", "12"]], "cp950", "R2000"),
            ("ANSI_949", [["도면 번호", "수량"], ["설계 변경", "12"]], "cp949", "R2000"),
            ("ANSI_1252", [["Désignation", "Qté"], ["Größe", "25°C"]], "cp1252", "R12"),
            ("ANSI_1252", [["品名", "数量"], ["承認", "12"]], "utf-8", "R2018"),
        ]
        with tempfile.TemporaryDirectory() as folder:
            for code_page, cells, encoding, version in drawings:
                path = os.path.join(folder, code_page + version + ".dxf")
                make_drawing(path, code_page, cells, encoding, version)
                for option in ((), ("--encoding", "auto")):
                    result = run("export", path, *option)
                    self.assertEqual(result.returncode, 0, result.stderr.decode())
                    self.assertEqual(result.stdout, tsv(cells), (code_page, option))
                    self.assertNotIn("警告", result.stderr.decode(), code_page)
                    self.assertNotIn("文字列から判断", result.stderr.decode(), code_page)


class AsciiDrawing(DrawingCase):
    """A header that says ASCII: what is not ASCII is written as \\U+XXXX."""

    def make_drawing(self, path):
        make_drawing(path, "ASCII", [["Part", "Qty"], ["OK", "12"]], encoding="ascii")

    def test_a_new_japanese_text_is_written_as_escapes(self):
        result = run("apply", self.drawing, self.write("edit.tsv", tsv([["Part", "Qty"], ["追加", "12"]])))
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(log_lines(result)[0], "文字コード: ASCII (図面の宣言)")
        data = read_bytes(self.drawing)
        self.assertIn(b"\n\\U+8FFD\\U+52A0\n", data)
        self.assertTrue(all(b < 0x80 for b in data))
        doc = ezdxf.readfile(self.drawing)
        self.assertIn("追加", [decode_dxf_unicode(t.dxf.text) for t in doc.modelspace().query("TEXT")])


class UnknownCodePageName(DrawingCase):
    """A header naming a code page Qorvel does not know: read as set, written in escapes."""

    def make_drawing(self, path):
        make_drawing(path, "ANSI_9999")

    def test_strings_read_as_set_and_changed_ones_hold_only_ascii(self):
        result = run("export", self.drawing)
        self.assertEqual(result.stdout, tsv(CELLS))
        self.assertEqual(log_lines(result)[0], "文字コード: ANSI_932 (設定)")
        self.assertIn("ANSI_9999", log_lines(result)[1])
        result = run("apply", self.drawing, self.write("edit.tsv", tsv([["製品記号", "数量"], ["承認済", "12"]])))
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        data = read_bytes(self.drawing)
        self.assertIn(b"\n\\U+627F\\U+8A8D\\U+6E08\n", data)
        self.assertIn("\n製品記号\n".encode("cp932"), data)  # untouched strings keep their bytes


class UndefinedBytes(DrawingCase):
    """A Shift-JIS string holding a pair CP932 leaves unassigned."""

    def make_drawing(self, path):
        make_drawing(path, "ANSI_932")
        data = read_bytes(path)
        with open(path, "wb") as f:
            f.write(data.replace("\n数量\n".encode("cp932"), b"\n\x85\x40\x90\x94\n"))

    def test_they_show_as_replacement_characters_and_refuse_a_change(self):
        exported = run("export", self.drawing).stdout.decode("utf-8")
        self.assertIn("\ufffd", exported)
        self.assertNotIn("\x1a", exported)
        before = read_bytes(self.drawing)
        cells = [["製品記号", "数量"], ["承認済", "12"]]
        result = run("apply", self.drawing, self.write("edit.tsv", tsv(cells)))
        self.assertEqual(result.returncode, 1)
        self.assertIn("Row= 1, Col= 2 : 図面の文字コードで表せない文字があります", log_lines(result))
        self.assertNotIn("無効な ObjectID", result.stderr.decode())
        # What a window's message box says names the reason too.
        self.assertIn("Row= 1, Col= 2 の文字列に図面の文字コードで表せない文字があるため中断しました．", log_lines(result))
        self.assertNotIn("ObjectID が無効か", result.stderr.decode())
        data = read_bytes(self.drawing)
        self.assertIn(b"\n\x85\x40\x90\x94\n", data)
        self.assertEqual(data, before)


class Help(unittest.TestCase):
    def test_help_says_what_is_read_and_how_code_pages_are_chosen(self):
        text = run("--help").stdout.decode("utf-8")
        self.assertNotIn("single-line TEXT", text)
        self.assertIn("TEXT and MTEXT", text)
        self.assertIn("--encoding NAME", text)
        self.assertIn("The texts of one cell are its lines", " ".join(text.split()))


if __name__ == "__main__":
    cli_tool.TOOL = sys.argv.pop(1)
    unittest.main()
