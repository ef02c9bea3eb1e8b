"""qorvel-table register on the title block of an architecture office
(office_title_block.py): each field read where a drafter reads it, and
--apply writing exactly the texts of the fields changed, checked entity by
entity with ezdxf.

Usage: /usr/bin/python3 office_register_cli_test.py PATH/TO/qorvel-table
"""

import csv
import io
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cli"))
import cli_tool  # noqa: E402
from cli_tool import run  # noqa: E402

import ezdxf  # noqa: E402

import office_title_block as sheet  # noqa: E402
from drawing_diff import changed_texts, diff, entities, text_of  # noqa: E402

COLUMNS = list(sheet.VALUES)


def parse(data):
    return list(csv.reader(io.StringIO(data.decode("utf-8-sig"), newline="")))


def csv_bytes(rows):
    out = io.StringIO(newline="")
    csv.writer(out, lineterminator="\r\n").writerows(rows)
    return out.getvalue().encode("utf-8-sig")


class OfficeSheet(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.sheets = os.path.join(self.dir.name, "sheets")
        os.mkdir(self.sheets)
        self.drawing = os.path.join(self.sheets, "A-01.dxf")
        sheet.make_sheet(self.drawing)

    def tearDown(self):
        self.dir.cleanup()

    def register(self, *args):
        path = os.path.join(self.dir.name, "set.csv")
        result = run("register", self.sheets, "-o", path, *args)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        with open(path, "rb") as f:
            return path, parse(f.read()), result

    def edited(self, changes):
        """The register with the changes made, as a path."""
        path, rows, _ = self.register()
        for label, value in changes.items():
            rows[1][rows[0].index(label)] = value
        with open(path, "wb") as f:
            f.write(csv_bytes(rows))
        return path

    def apply(self, changes, *args):
        """Applies the changes; returns the run and (changed, deleted, created) entities as ezdxf sees them."""
        register = self.edited(changes)
        before = entities(self.drawing)
        result = run("register", "--apply", register, *args)
        after = entities(self.drawing)
        return (result, *diff(before, after))

    def test_each_field_reads_what_a_drafter_reads(self):
        _, rows, result = self.register()
        self.assertEqual(rows[0], ["図面"] + COLUMNS + ["図面の版"])
        self.assertEqual(dict(zip(rows[0][1:-1], rows[1][1:-1])), sheet.VALUES)
        # 製図 three times, the title block's value used: one quiet line.
        self.assertEqual(result.stderr.decode().splitlines(),
                         ["sheets/A-01.dxf: 何か所にもある欄 1 件 (--verbose で一覧)"])

    def test_verbose_says_which_place_of_a_repeated_label_is_used(self):
        _, _, result = self.register("--verbose")
        self.assertEqual(result.stderr.decode().splitlines(),
                         ["sheets/A-01.dxf: 製図: 表題欄の値を使います（ほかに 2 か所）"])

    def test_a_value_in_an_empty_stamp_cell_is_one_new_text_there(self):
        result, changed, deleted, created = self.apply({"照査": "山田 一郎"})
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stdout.decode().splitlines(),
                         ["sheets/A-01.dxf: 変更 0 件、削除 0 件、新規 1 件 保存しました"])
        self.assertEqual((changed, deleted), ({}, {}))
        self.assertEqual(len(created), 1)
        (kind, attribs), = created.values()
        self.assertEqual(kind, "TEXT")
        self.assertEqual(dict(attribs)["text"], "山田 一郎")
        insert = ezdxf.readfile(self.drawing).entitydb[next(iter(created))].dxf.insert
        x, y = insert.x, insert.y
        left, bottom, right, top = sheet.STAMP_CELL
        self.assertTrue(left < x < right and bottom < y < top, (x, y))

    def test_a_label_and_its_value_on_one_line_keep_the_label_and_its_spaces(self):
        result, changed, deleted, created = self.apply({"縮尺": "1/50", "図面名称": "仮設計画図"})
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stdout.decode().splitlines(),
                         ["sheets/A-01.dxf: 変更 2 件、削除 0 件、新規 0 件 保存しました"])
        self.assertEqual(changed_texts(changed),
                         [("図名　　　外部足場・架設計画図", "図名　　　仮設計画図"), ("縮尺　1/100", "縮尺　1/50")])
        self.assertEqual((deleted, created), ({}, {}))

    def test_a_stamp_row_cell_goes_to_the_label_on_its_left_and_the_other_is_read_only(self):
        result, changed, deleted, created = self.apply({"作成年月日": "2025.01.10", "設計": "鈴木"})
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stdout.decode().splitlines(),
                         ["sheets/A-01.dxf: 変更 1 件、削除 0 件、新規 0 件 保存しました。"
                          "値を書く欄が決まらないため書き込まない欄: 設計"])
        self.assertEqual(changed_texts(changed), [("2024.04.01", "2025.01.10")])
        self.assertEqual((deleted, created), ({}, {}))

    def test_counts_and_the_dry_run_list_are_what_ezdxf_sees(self):
        changes = {"照査": "山田 一郎", "工事名称": "", "図面番号": "A-02", "製図": "佐藤\n高橋"}
        dry = run("register", "--apply", self.edited(changes), "--dry-run")
        self.assertEqual(dry.returncode, 0, dry.stderr.decode())
        self.assertEqual(dry.stdout.decode().splitlines(), [
            "sheets/A-01.dxf: 変更 2 件、削除 1 件、新規 2 件 (書き込みません)",
            "  照査:  → 山田 一郎",
            "    新しく書く文字: 山田 一郎",
            "  製図: （氏名） → 佐藤 ⏎ 高橋",
            "    新しく書く文字: 高橋",
            "  工事名称: 見本邸 新築工事 → ",
            "    削除する文字: 見本邸 新築工事",
            "  図面番号: A-01 → A-02",
        ])
        result, changed, deleted, created = self.apply(changes)
        self.assertEqual(result.stdout.decode().splitlines(),
                         ["sheets/A-01.dxf: 変更 2 件、削除 1 件、新規 2 件 保存しました"])
        self.assertEqual(changed_texts(changed), [("A-01", "A-02"), ("（氏名）", "佐藤")])
        self.assertEqual([text_of(old) for old in deleted.values()], ["見本邸 新築工事"])
        self.assertEqual(sorted(text_of(new) for new in created.values()), ["山田 一郎", "高橋"])

    def test_a_value_sitting_on_its_cells_bottom_rule_is_read_and_written_in_place(self):
        doc = ezdxf.readfile(self.drawing)
        value = next(e for e in doc.modelspace() if e.dxftype() == "TEXT" and e.dxf.text == "A-01")
        value.set_placement((value.dxf.insert.x, sheet.ROWS[2]))
        doc.saveas(self.drawing)
        _, rows, _ = self.register()
        self.assertEqual(rows[1][rows[0].index("図面番号")], "A-01")
        result, changed, deleted, created = self.apply({"図面番号": "A-02"})
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(changed_texts(changed), [("A-01", "A-02")])
        self.assertEqual((deleted, created), ({}, {}))

    def test_a_title_block_of_labels_and_values_on_one_line_is_found(self):
        doc = ezdxf.new("R2018")
        msp = doc.modelspace()
        for y in (0, 10, 20):
            msp.add_line((300, y), (420, y))
        for x in (300, 360, 420):
            msp.add_line((x, 0), (x, 20))
        for s, x, y in (("図名　平面図", 301, 13), ("縮尺　1/50", 361, 13), ("記事", 301, 3), ("設計者　山田", 361, 3)):
            msp.add_text(s, dxfattribs={"height": 2.5}).set_placement((x, y))
        doc.saveas(self.drawing)
        _, rows, _ = self.register()
        self.assertEqual(rows[0][1:-1], ["図面名称", "縮尺", "設計"])
        self.assertEqual(rows[1][1:-1], ["平面図", "1/50", "山田"])

    def test_a_label_whose_neighbours_serve_other_labels_is_read_only(self):
        # 照査 ends the table on its right; the cell below it is 承認's, on that one's right.
        doc = ezdxf.new("R2018")
        msp = doc.modelspace()
        for y in (0, 10, 20):
            msp.add_line((300, y), (360, y))
        for x in (300, 320, 340, 360):
            msp.add_line((x, 0), (x, 20))
        lines = [("製図", 301, 13), ("照査", 341, 13), ("承認", 321, 3),
                 ("代表となる設計者", 341, 7), ("一級建築士", 341, 4), ("（氏名）", 341, 1)]
        for s, x, y in lines:
            msp.add_text(s, dxfattribs={"height": 1.8}).set_placement((x, y))
        doc.saveas(self.drawing)
        _, rows, _ = self.register()
        self.assertEqual(dict(zip(rows[0][1:-1], rows[1][1:-1])),
                         {"製図": "", "照査": "", "承認": "代表となる設計者\n一級建築士\n（氏名）"})
        result, changed, deleted, created = self.apply({"照査": "山田 一郎"})
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stdout.decode().splitlines(),
                         ["sheets/A-01.dxf: 変更なし。値を書く欄が決まらないため書き込まない欄: 照査"])
        self.assertEqual((changed, deleted, created), ({}, {}, {}))

    def test_a_value_drawn_in_a_block_is_named_and_left_as_drawn(self):
        doc = ezdxf.new("R2018")
        block = doc.blocks.new("表題")
        for y in (0, 10):
            block.add_line((300, y), (340, y))
        for x in (300, 320, 340):
            block.add_line((x, 0), (x, 10))
        for s, x in (("改訂", 301), ("A", 321)):
            block.add_text(s, dxfattribs={"height": 2.5}).set_placement((x, 3))
        doc.modelspace().add_blockref("表題", (0, 0))
        doc.saveas(self.drawing)
        _, rows, _ = self.register()
        self.assertEqual(rows[1][1:-1], ["A"])
        with open(self.drawing, "rb") as f:
            before = f.read()
        register = self.edited({"改訂": "B"})
        result = run("register", "--apply", register)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.decode().splitlines(),
                         ["sheets/A-01.dxf: ブロック内の文字の欄は書き換えられません (改訂)。書き込みませんでした"])
        with open(self.drawing, "rb") as f:
            self.assertEqual(f.read(), before)

    def test_symbol_blocks_give_no_columns_unless_every_attribute_is_asked_for(self):
        _, rows, _ = self.register()
        self.assertNotIn("NO", rows[0])
        _, rows, _ = self.register("--all-attributes")
        self.assertIn("NO", rows[0])

    def test_fields_give_spellings_of_their_own(self):
        _, rows, _ = self.register("--fields", "図題=図名|図面名称,縮尺")
        self.assertEqual(rows[0], ["図面", "図題", "縮尺", "図面の版"])
        self.assertEqual(rows[1][1:3], ["外部足場・架設計画図", "1/100"])

    def test_labels_lists_each_field_with_its_spellings(self):
        result = run("register", "--labels")
        self.assertEqual(result.returncode, 0)
        lines = result.stdout.decode().splitlines()
        for spelled in ("図面名称=図面名|図名", "縮尺=尺度|SCALE", "提出回数"):
            self.assertIn(spelled, lines)

    def test_folders_are_read_at_their_top_level_unless_recursive(self):
        os.mkdir(os.path.join(self.sheets, "copy"))
        shutil.copy(self.drawing, os.path.join(self.sheets, "copy", "A-01.dxf"))
        _, rows, _ = self.register()
        self.assertEqual([r[0] for r in rows[1:]], ["sheets/A-01.dxf"])
        _, rows, _ = self.register("--recursive")
        self.assertEqual([r[0] for r in rows[1:]], ["sheets/A-01.dxf", "sheets/copy/A-01.dxf"])

    def test_a_value_the_sheets_code_page_is_in_doubt_for_is_refused_and_nothing_counted(self):
        # ASCII labels read right; the note, Shift-JIS under a header naming ANSI_1252, puts the code page in doubt.
        doc = ezdxf.new("R12")
        msp = doc.modelspace()
        for y in (0, 10, 20):
            msp.add_line((300, y), (360, y))
        for x in (300, 330, 360):
            msp.add_line((x, 0), (x, 20))
        for s, x, y in (("DWG No.", 301, 13), ("A-01", 331, 13), ("SCALE", 301, 3), ("1/100", 331, 3),
                        ("外部足場・架設計画図の注記", 10, 100)):
            msp.add_text(s, dxfattribs={"height": 2.5}).set_placement((x, y))
        doc.saveas(self.drawing, encoding="cp932")  # its header still names ANSI_1252
        before = entities(self.drawing)
        _, rows, _ = self.register()
        self.assertEqual(rows[1][rows[0].index("図面番号")], "A-01")
        result = run("register", "--apply", self.edited({"図面番号": "Ａ-02"}))
        self.assertEqual(result.returncode, 1, result.stdout.decode())
        line, = result.stdout.decode().splitlines()
        self.assertIn("ASCII 以外の文字は書き込めません", line)
        self.assertNotIn("変更 ", line)
        self.assertEqual(diff(before, entities(self.drawing)), ({}, {}, {}))

    def test_encoding_reads_a_sheet_whose_header_names_the_wrong_code_page(self):
        sheet.make_sheet(self.drawing, "R12", declared="ANSI_1252")
        _, rows, _ = self.register("--encoding", "ANSI_932")
        self.assertEqual(dict(zip(rows[0][1:-1], rows[1][1:-1]))["図面番号"], "A-01")
        bad = run("register", self.sheets, "--encoding", "KOI9")
        self.assertEqual(bad.returncode, 2)
        self.assertIn("--encoding", bad.stderr.decode())


if __name__ == "__main__":
    cli_tool.TOOL = os.path.abspath(sys.argv.pop(1))
    unittest.main()
