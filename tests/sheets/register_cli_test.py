"""qorvel-table register on drawing sets made by ezdxf (drawing_set.py): the
register read, edited as a spreadsheet would, and applied; ezdxf reads the
drawings written. The round trip through LibreOffice where it is installed.

Usage: /usr/bin/python3 register_cli_test.py PATH/TO/qorvel-table
"""

import csv
import io
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import zipfile
from xml.etree import ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cli"))
import cli_tool  # noqa: E402
from cli_tool import run  # noqa: E402

import ezdxf  # noqa: E402

import drawing_set  # noqa: E402
from drawing_diff import changed_texts, contents, diff, entities, text_of  # noqa: E402
from drawing_set import FIELDS, values_of  # noqa: E402

# Five sheets of one set: the three title-block layouts, Shift-JIS R12 and UTF-8 R2018 mixed.
SET = [
    ("D-01.dxf", "left", "R2018", False),
    ("D-02.dxf", "above", "R12", False),
    ("D-03.dxf", "cell", "R2018", False),
    ("D-04.dxf", "left", "R12", True),
    ("D-05.dxf", "above", "R2018", False),
]
# The register names a field by its first spelling, whichever the sheet uses.
COLUMN = {"工事名": "工事名称", "日付": "作成年月日"}
HEADER = ["図面"] + [COLUMN.get(f, f) for f in FIELDS] + ["図面の版"]


def parse(data):
    """The register's rows as a spreadsheet reads them."""
    return list(csv.reader(io.StringIO(data.decode("utf-8-sig"), newline="")))


def csv_bytes(rows, encoding="utf-8-sig", delimiter=","):
    out = io.StringIO(newline="")
    csv.writer(out, delimiter=delimiter, lineterminator="\r\n").writerows(rows)
    return out.getvalue().encode(encoding)


def texts(path):
    return sorted(e.dxf.text for e in ezdxf.readfile(path).modelspace().query("TEXT"))


def attributes(path):
    """Every block reference's attributes as (tag, value), in drawing order."""
    return [(a.dxf.tag, a.dxf.text) for ref in ezdxf.readfile(path).modelspace().query("INSERT") for a in ref.attribs]


class RegisterCase(unittest.TestCase):
    SET = SET

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.sheets = os.path.join(self.dir.name, "sheets")
        os.mkdir(self.sheets)
        for k, (name, layout, version, spaced) in enumerate(self.SET, start=1):
            drawing_set.make_sheet(self.sheet(name), k, layout, version, spaced=spaced)

    def tearDown(self):
        self.dir.cleanup()

    def sheet(self, name):
        return os.path.join(self.sheets, name)

    def register(self, *args, name="set.csv"):
        path = os.path.join(self.dir.name, name)
        result = run("register", self.sheets, "-o", path, *args)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        with open(path, "rb") as f:
            return path, f.read()

    def write(self, name, data):
        path = os.path.join(self.dir.name, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    def snapshot(self):
        state = {}
        for name in sorted(os.listdir(self.sheets)):
            with open(self.sheet(name), "rb") as f:
                state[name] = f.read()
        return state


class Reading(RegisterCase):
    def test_one_row_per_sheet_with_its_values(self):
        path, data = self.register()
        self.assertTrue(data.startswith(b"\xef\xbb\xbf"))
        self.assertNotIn(b"\n", data.replace(b"\r\n", b""))
        rows = parse(data)
        self.assertEqual(rows[0], HEADER)
        self.assertEqual([r[0] for r in rows[1:]], ["sheets/" + s[0] for s in SET])
        for k, row in enumerate(rows[1:], start=1):
            values = values_of(k)
            self.assertEqual(row[1:-1], [values[f] for f in FIELDS], row[0])
            self.assertRegex(row[-1], r"^fnv1a:[0-9a-f]{16}$")

    def test_a_sheet_without_a_field_has_an_empty_cell_and_says_so(self):
        drawing_set.make_sheet(self.sheet("D-03.dxf"), 3, "cell", omit=["改訂"])
        result = run("register", self.sheets)
        self.assertEqual(result.returncode, 0)
        rows = parse(result.stdout)
        self.assertEqual(rows[3][HEADER.index("改訂")], "")
        self.assertEqual(rows[4][HEADER.index("改訂")], "A")
        lines = result.stderr.decode().splitlines()
        self.assertEqual(len(lines), 1)
        self.assertTrue(lines[0].endswith("sheets/D-03.dxf: 見つからない欄 1 件 (--verbose で一覧)"), lines)
        lines = run("register", self.sheets, "--verbose").stderr.decode().splitlines()
        self.assertEqual(len(lines), 1)
        self.assertTrue(lines[0].endswith("sheets/D-03.dxf: 「改訂」がありません (空欄にしました)"), lines)

    def test_a_drawing_that_is_no_sheet_says_so_in_one_line(self):
        drawing_set.make_sheet(self.sheet("D-03.dxf"), 3, "none")
        for args in ((), ("--fields", "日付,図面番号")):
            result = run("register", self.sheets, *args)
            self.assertEqual(result.returncode, 0, args)
            rows = parse(result.stdout)
            self.assertEqual(rows[3][1:-1], [""] * (len(rows[0]) - 2), args)
            self.assertEqual(rows[4][1], "見本川 橋梁 補修工事" if not args else "2024/04/01", args)
            lines = result.stderr.decode().splitlines()
            self.assertEqual(len(lines), 1, args)
            self.assertTrue(lines[0].endswith("sheets/D-03.dxf: ラベルも属性も見つかりません (表題欄のない図面です)"), lines)

    def test_fields_choose_the_columns_and_their_order(self):
        _, data = self.register("--fields", "日付,図面 番号")
        rows = parse(data)
        self.assertEqual(rows[0], ["図面", "日付", "図面 番号", "図面の版"])
        self.assertEqual(rows[2][1:3], ["2024/04/01", "D-02"])

    def test_paths_are_relative_to_the_register_and_to_the_working_folder(self):
        os.mkdir(os.path.join(self.dir.name, "registers"))
        _, data = self.register(name="registers/set.csv")
        self.assertEqual(parse(data)[1][0], "../sheets/D-01.dxf")
        result = subprocess.run([cli_tool.TOOL, "register", "D-02.dxf", "."], cwd=self.sheets, capture_output=True)
        # Drawings in the order given, each once.
        self.assertEqual([r[0] for r in parse(result.stdout)[1:]], ["D-02.dxf", "D-01.dxf", "D-03.dxf", "D-04.dxf", "D-05.dxf"])

    def test_an_unreadable_drawing_is_left_out_and_fails(self):
        with open(self.sheet("D-02.dxf"), "wb") as f:
            f.write(b"0\nSECTION\n2\nENTITIES\n0\nLINE\n")
        result = run("register", self.sheets)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(len(parse(result.stdout)), len(SET))
        self.assertIn("sheets/D-02.dxf: 読めません", result.stderr.decode())

    def test_bad_arguments_are_usage_errors(self):
        for args in ((), ("--dry-run", self.sheets), ("nowhere",), (self.sheet("D-01.dxf"), "--fields", "日付,,図番"),
                     (self.sheets, "-o", self.sheet("D-01.dxf")), ("--apply",), (self.sheets, "--encoding", "KOI9"),
                     ("--labels", self.sheets), ("--apply", "set.csv", "--recursive"),
                     ("--apply", "set.csv", "--verbose")):
            result = run("register", *args)
            self.assertEqual(result.returncode, 2, args)
            self.assertEqual(result.stdout, b"", args)


class MislabelledSheet(RegisterCase):
    """A Shift-JIS sheet whose header says GBK, among sheets that read right."""

    WARNING = ("sheets/D-02.dxf: 警告: 文字列は図面の宣言（中国語 簡体字 GBK）ではなく Shift-JIS のようです: "
               "--encoding ANSI_932 で読めます")

    def setUp(self):
        super().setUp()
        with open(self.sheet("D-02.dxf"), "rb") as f:
            raw = f.read()
        with open(self.sheet("D-02.dxf"), "wb") as f:
            f.write(raw.replace(b"$DWGCODEPAGE\n  3\nANSI_932\n", b"$DWGCODEPAGE\n  3\nANSI_936\n"))

    def test_that_sheet_alone_is_warned_of_and_auto_reads_each_sheet_right(self):
        path = os.path.join(self.dir.name, "set.csv")
        result = run("register", self.sheets, "-o", path)
        warnings = [line for line in result.stderr.decode().splitlines() if "警告" in line]
        self.assertEqual(len(warnings), 1, warnings)
        self.assertTrue(warnings[0].startswith(self.WARNING), warnings)
        # Still one line for that drawing, its notes after the warning.
        self.assertEqual([line for line in result.stderr.decode().splitlines() if line.startswith("sheets/D-02.dxf")],
                         warnings)
        with open(path, "rb") as f:
            self.assertNotEqual(parse(f.read())[2][1:-1], [values_of(2)[f] for f in FIELDS])

        result = run("register", self.sheets, "-o", path, "--encoding", "auto")
        self.assertNotIn("警告", result.stderr.decode())
        with open(path, "rb") as f:
            rows = parse(f.read())
        for k, row in enumerate(rows[1:], start=1):
            self.assertEqual(row[1:-1], [values_of(k)[f] for f in FIELDS], row[0])


class Applying(RegisterCase):
    def edited(self, data, change):
        rows = parse(data)
        for row in rows[1:]:
            change(row)
        return rows

    def drawn(self):
        return {name: entities(self.sheet(name)) for name, *_ in self.SET}

    def assert_number_and_date_written(self, drawn, names):
        """Of each sheet named, its number's and date's texts alone changed, each its string alone."""
        for name in names:
            k = int(name[2:4])
            changed, deleted, created = diff(drawn[name], entities(self.sheet(name)))
            self.assertEqual(changed_texts(changed), [("2024/04/01", "2025/03/31"), (f"D-{k:02d}", f"K-{k:02d}")], name)
            self.assertEqual((deleted, created), ({}, {}), name)

    def new_number_and_date(self, row):
        row[HEADER.index("図面番号")] = row[HEADER.index("図面番号")].replace("D-", "K-")
        row[HEADER.index("作成年月日")] = "2025/03/31"

    def test_changed_fields_are_written_and_nothing_else(self):
        path, data = self.register()
        before = {name: texts(self.sheet(name)) for name, *_ in SET}
        drawn = self.drawn()
        self.write("set.csv", csv_bytes(self.edited(data, self.new_number_and_date)))
        result = run("register", "--apply", path)
        self.assertEqual(result.returncode, 0, result.stdout.decode())
        self.assertEqual(result.stdout.decode().splitlines(),
                         [f"sheets/{name}: 変更 2 件、削除 0 件、新規 0 件 保存しました" for name, *_ in SET])
        self.assert_number_and_date_written(drawn, [name for name, *_ in SET])
        for k, (name, layout, version, _) in enumerate(SET, start=1):
            expected = [t for t in before[name] if t not in (f"D-{k:02d}", "2024/04/01")] + [f"K-{k:02d}", "2025/03/31"]
            self.assertEqual(texts(self.sheet(name)), sorted(expected), name)
            self.assertTrue(os.path.exists(self.sheet(name[:-4] + ".bak")))
            with open(self.sheet(name), "rb") as f:
                raw = f.read()
            if version == "R12":
                self.assertIn(b"ANSI_932", raw)
                self.assertIn(f"K-{k:02d}".encode(), raw)
                self.assertIn("一般図".encode("cp932"), raw)
        # The register made again shows the new values, and applying it changes nothing.
        path, data = self.register()
        self.assertEqual(parse(data)[1][HEADER.index("図面番号")], "K-01")
        unchanged = self.snapshot()
        result = run("register", "--apply", path)
        self.assertEqual(result.stdout.decode().splitlines(), [f"sheets/{name}: 変更なし" for name, *_ in SET])
        self.assertEqual(self.snapshot(), unchanged)

    def test_a_sheet_another_program_changed_is_left_alone(self):
        path, data = self.register()
        doc = ezdxf.readfile(self.sheet("D-03.dxf"))
        for t in doc.modelspace().query("TEXT"):
            if t.dxf.text == "2024/04/01":
                t.dxf.text = "2024/05/01"
        doc.saveas(self.sheet("D-03.dxf"))
        changed = self.snapshot()["D-03.dxf"]
        self.write("set.csv", csv_bytes(self.edited(data, self.new_number_and_date)))
        result = run("register", "--apply", path)
        self.assertEqual(result.returncode, 1)
        lines = result.stdout.decode().splitlines()
        self.assertIn("sheets/D-03.dxf: 台帳を作ったあとでほかのプログラムが図面を変更しています (図面番号、作成年月日)", lines[2])
        self.assertIn("台帳を作り直してください", lines[2])
        self.assertEqual(self.snapshot()["D-03.dxf"], changed)
        self.assertFalse(os.path.exists(self.sheet("D-03.bak")))
        for k in (1, 2, 4, 5):
            self.assertIn(f"K-{k:02d}", texts(self.sheet(f"D-{k:02d}.dxf")))

    def test_dry_run_names_each_change_and_saves_nothing(self):
        path, data = self.register()
        rows = self.edited(data, lambda row: None)
        rows[1][HEADER.index("図面名称")] = "一般図\nその1 改"
        rows[3][HEADER.index("改訂")] = ""
        self.write("set.csv", csv_bytes(rows))
        before = self.snapshot()
        result = run("register", "--apply", path, "--dry-run")
        self.assertEqual(result.returncode, 0)
        lines = result.stdout.decode().splitlines()
        # Texts are counted: the second line is a new text.
        self.assertEqual(lines[:3], ["sheets/D-01.dxf: 変更 1 件、削除 0 件、新規 1 件 (書き込みません)",
                                     "  図面名称: 一般図 その1 → 一般図 ⏎ その1 改",
                                     "    新しく書く文字: その1 改"])
        self.assertIn("  改訂: A → ", lines)
        self.assertEqual(self.snapshot(), before)

    def test_new_values_multi_line_values_and_emptied_fields(self):
        path, data = self.register()
        rows = parse(data)
        for row in rows[1:]:
            row[HEADER.index("承認")] = "鈴木"
        rows[1][HEADER.index("図面名称")] = "一般図\nその1 改"
        rows[2][HEADER.index("改訂")] = ""
        self.write("set.csv", csv_bytes(rows))
        drawn = contents(self.sheet("D-02.dxf"))
        result = run("register", "--apply", path)
        self.assertEqual(result.returncode, 0, result.stdout.decode())
        self.assertEqual(result.stdout.decode().splitlines()[1], "sheets/D-02.dxf: 変更 0 件、削除 1 件、新規 1 件 保存しました")
        after = contents(self.sheet("D-02.dxf"))
        self.assertEqual([text_of(e) for e in (drawn - after).elements()], ["A"])
        self.assertEqual([text_of(e) for e in (after - drawn).elements()], ["鈴木"])
        again = parse(self.register()[1])
        self.assertEqual(again[1][1:-1], rows[1][1:-1])
        self.assertEqual(again[2][1:-1], rows[2][1:-1])
        # 承認 of the same-cell layout goes into the empty cell on its right,
        # copied from the label: the column has no text of its own.
        doc = ezdxf.readfile(self.sheet("D-03.dxf"))
        msp = doc.modelspace()
        label = next(t for t in msp.query("TEXT") if t.dxf.text == "承認")
        value = next(t for t in msp.query("TEXT") if t.dxf.text == "鈴木")
        self.assertEqual(value.dxf.height, label.dxf.height)
        self.assertAlmostEqual(value.dxf.insert.x - label.dxf.insert.x, 30.0)
        self.assertAlmostEqual(value.dxf.insert.y, label.dxf.insert.y)
        self.assertEqual(len(ezdxf.readfile(self.sheet("D-01.dxf")).audit().errors), 0)

    def test_what_spreadsheets_save_applies_alike(self):
        variants = {
            "Shift-JIS": lambda rows: csv_bytes(rows, "cp932"),
            "Shift-JIS TSV": lambda rows: csv_bytes(rows, "cp932", "\t"),
            "UTF-8 LF, all quoted": lambda rows: "".join(
                ",".join('"' + f.replace('"', '""') + '"' for f in row) + "\n" for row in rows).encode(),
        }
        for name, variant in variants.items():
            self.tearDown()
            self.setUp()
            path, data = self.register()
            self.write("set.csv", variant(self.edited(data, self.new_number_and_date)))
            drawn = self.drawn()
            result = run("register", "--apply", path)
            self.assertEqual(result.returncode, 0, name)
            self.assert_number_and_date_written(drawn, [name for name, *_ in SET])

    def test_without_fingerprints_the_register_applies_as_it_stands(self):
        path, data = self.register()
        rows = [row[:-1] for row in self.edited(data, self.new_number_and_date)]
        self.write("set.csv", csv_bytes(rows))
        drawn = self.drawn()
        result = run("register", "--apply", path)
        self.assertEqual(result.returncode, 0)
        self.assertIn("図面の版の列がないため", result.stdout.decode().splitlines()[-1])
        self.assert_number_and_date_written(drawn, [name for name, *_ in SET])

    def test_a_bad_register_is_an_error_and_nothing_is_written(self):
        path, data = self.register()
        rows = self.edited(data, self.new_number_and_date)
        renamed = [r[:] for r in rows]
        renamed[0][HEADER.index("作成年月日")] = "日時"
        missing = [r[:] for r in rows]
        missing[3][0] = "sheets/D-09.dxf"
        outside = [r[:] for r in rows]
        outside[3][0] = "set.csv"
        twice = rows + [rows[2]]
        cases = {
            "unknown column": (csv_bytes(renamed), "見出し「日時」の欄はどの図面にもありません"),
            "missing drawing": (csv_bytes(missing), "4 行目: sheets/D-09.dxf が見つかりません"),
            "not a drawing": (csv_bytes(outside), "4 行目: set.csv は DXF ファイル (.dxf) ではありません"),
            "a drawing twice": (csv_bytes(twice), "7 行目: sheets/D-02.dxf はほかの行にもあります"),
            "broken CSV": (csv_bytes(rows).replace(b",K-03,", b',"K-03,'), "4 行目: 引用符 (\") が閉じていません"),
        }
        before = self.snapshot()
        for name, (variant, message) in cases.items():
            self.write("set.csv", variant)
            result = run("register", "--apply", path)
            self.assertEqual(result.returncode, 2, name)
            self.assertIn(message, result.stderr.decode(), name)
            self.assertEqual(result.stdout, b"", name)
            self.assertEqual(self.snapshot(), before, name)

    def test_a_drawing_that_fails_is_reported_and_the_others_go_on(self):
        path, data = self.register()
        self.write("set.csv", csv_bytes(self.edited(data, self.new_number_and_date)))
        whole = self.snapshot()["D-04.dxf"]
        with open(self.sheet("D-04.dxf"), "wb") as f:
            f.write(whole[: len(whole) // 2])
        broken = self.snapshot()["D-04.dxf"]
        drawn = {name: entities(self.sheet(name)) for name in ("D-01.dxf", "D-05.dxf")}
        result = run("register", "--apply", path)
        self.assertEqual(result.returncode, 1)
        lines = result.stdout.decode().splitlines()
        self.assertTrue(lines[3].startswith("sheets/D-04.dxf: 読めません"), lines[3])
        self.assertEqual(self.snapshot()["D-04.dxf"], broken)
        self.assert_number_and_date_written(drawn, ["D-01.dxf", "D-05.dxf"])


class AttributeTitleBlocks(RegisterCase):
    # Values in attributes beside labels drawn in the block, or tags alone (縮尺 invisible); Shift-JIS R12 among them.
    SET = [
        ("A-01.dxf", "attributes", "R2018", False),
        ("A-02.dxf", "tags", "R12", False),
        ("A-03.dxf", "attributes", "R12", True),
    ]

    def edited(self, data, change):
        rows = parse(data)
        for row in rows[1:]:
            change(row)
        return rows

    def test_tags_are_labels_and_the_attributes_values(self):
        _, data = self.register()
        rows = parse(data)
        self.assertEqual(rows[0], HEADER)
        for k, row in enumerate(rows[1:], start=1):
            values = values_of(k)
            self.assertEqual(row[1:-1], [values[f] for f in FIELDS], row[0])
        # A label drawn beside its attribute is that field, not a second one.
        result = run("register", self.sheets)
        self.assertEqual(result.stderr, b"")

    def test_changed_attributes_are_written_and_nothing_else(self):
        path, data = self.register()
        before = {name: (texts(self.sheet(name)), attributes(self.sheet(name))) for name, *_ in self.SET}
        as_drawn = {name: entities(self.sheet(name)) for name, *_ in self.SET}

        def change(row):
            row[HEADER.index("図面番号")] = row[HEADER.index("図面番号")].replace("D-", "K-")
            row[HEADER.index("作成年月日")] = "2025/03/31"
            row[HEADER.index("承認")] = "鈴木"

        self.write("set.csv", csv_bytes(self.edited(data, change)))
        result = run("register", "--apply", path)
        self.assertEqual(result.returncode, 0, result.stdout.decode())
        self.assertEqual(result.stdout.decode().splitlines(),
                         [f"sheets/{name}: 変更 3 件、削除 0 件、新規 0 件 保存しました" for name, *_ in self.SET])
        for k, (name, _, version, _) in enumerate(self.SET, start=1):
            drawn, attributed = before[name]
            new = {"図面番号": f"K-{k:02d}", "日付": "2025/03/31", "承認": "鈴木"}
            changed, deleted, created = diff(as_drawn[name], entities(self.sheet(name)))
            self.assertEqual(changed_texts(changed), sorted([("", "鈴木"), ("2024/04/01", "2025/03/31"),
                                                            (f"D-{k:02d}", f"K-{k:02d}")]), name)
            self.assertEqual((deleted, created), ({}, {}), name)
            self.assertEqual(texts(self.sheet(name)), drawn, name)
            self.assertEqual(attributes(self.sheet(name)), [(tag, new.get(tag, value)) for tag, value in attributed], name)
            self.assertEqual(len(ezdxf.readfile(self.sheet(name)).audit().errors), 0, name)
            if version == "R12":
                with open(self.sheet(name), "rb") as f:
                    raw = f.read()
                self.assertIn(b"ANSI_932", raw)
                self.assertIn("鈴木".encode("cp932"), raw)

    def test_an_attribute_takes_no_line_break(self):
        path, data = self.register()
        rows = parse(data)
        rows[2][HEADER.index("図面名称")] = "一般図\nその2"
        rows[2][HEADER.index("改訂")] = "B"
        rows[3][HEADER.index("改訂")] = "B"
        self.write("set.csv", csv_bytes(rows))
        unchanged = self.snapshot()["A-02.dxf"]
        result = run("register", "--apply", path)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.decode().splitlines()[1],
                         "sheets/A-02.dxf: 属性には複数行の値を書き込めません (図面名称)。書き込みませんでした")
        self.assertEqual(self.snapshot()["A-02.dxf"], unchanged)
        self.assertIn(("改訂", "B"), attributes(self.sheet("A-03.dxf")))

    def test_a_label_drawn_beside_an_attribute_names_it(self):
        for k in range(1, 4):
            drawing_set.make_sheet(self.sheet(f"A-0{k}.dxf"), k, "english tags")
        _, data = self.register()
        header = parse(data)[0]
        # SCALE is a spelling of 縮尺.
        tags = ["縮尺" if f == "縮尺" else drawing_set.ENGLISH_TAGS[f] for f in FIELDS]
        self.assertEqual(header, ["図面"] + tags + ["図面の版"])
        path, data = self.register("--fields", "図面番号,日付")
        rows = parse(data)
        self.assertEqual(rows[1][1:3], ["D-01", "2024/04/01"])
        for row in rows[1:]:
            row[2] = "2025/03/31"
        self.write("set.csv", csv_bytes(rows))
        result = run("register", "--apply", path)
        self.assertEqual(result.returncode, 0, result.stdout.decode())
        self.assertIn(("DATE", "2025/03/31"), attributes(self.sheet("A-02.dxf")))
        self.assertNotIn("2025/03/31", texts(self.sheet("A-02.dxf")))

    def test_an_attribute_wins_a_label_the_drawn_title_block_has_too(self):
        drawing_set.make_sheet(self.sheet("A-04.dxf"), 4, "left", stamp={"日付": "2030/01/01", "担当": "鈴木"})
        result = run("register", self.sheet("A-04.dxf"), "--verbose")
        header, row = parse(result.stdout)
        # The attributes are met first.
        self.assertEqual(header[:4], ["図面", "作成年月日", "担当", "工事名称"])
        self.assertEqual(row[1:4], ["2030/01/01", "鈴木", "見本川 橋梁 補修工事"])
        self.assertIn("作成年月日: ブロック「検印」の属性の値を使います（ほかに 1 か所）", result.stderr.decode())


REAL_SHEETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "host_dxf", "fixtures", "real_sheets")


class RealSitePlans(RegisterCase):
    # Two sheets of one set whose title strip spells every word out one text per character.
    SET = []

    def setUp(self):
        super().setUp()
        for name in ("site_plan_02.dxf", "site_plan_09.dxf"):
            shutil.copy(os.path.join(REAL_SHEETS, name), self.sheet(name))

    def test_letters_read_as_words_and_are_left_as_drawn(self):
        path, data = self.register("--fields", "図面名,縮尺,図面№")
        rows = parse(data)
        self.assertEqual([row[1:4] for row in rows[1:]], [["配置図", "1/100", "2"], ["配置図", "1/100", "3"]])
        rows[1][2] = "1/200"
        self.write("set.csv", csv_bytes(rows))
        before = self.snapshot()
        result = run("register", "--apply", path)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(result.stdout.decode().splitlines(), [
            "sheets/site_plan_02.dxf: 1 文字ずつの文字で書かれた欄は書き換えられません (縮尺)。書き込みませんでした",
            "sheets/site_plan_09.dxf: 変更なし"])
        self.assertEqual(self.snapshot(), before)


    def test_the_strips_fields_read_as_a_drafter_reads_them(self):
        _, data = self.register()
        rows = parse(data)
        for row, number in zip(rows[1:], ("2", "3")):
            fields = dict(zip(rows[0], row))
            self.assertEqual([fields[f] for f in ("図面名称", "縮尺", "図面番号", "管理者", "作成年月日")],
                             ["配置図", "1/100", number, "", ""], row[0])
        # 管理者, 設計者 and 担当者 each have their stamp's room in their own cell, under the label; their
        # neighbours are labels: no value cell, read-only.
        rows[1][rows[0].index("設計")] = "山田"
        path = self.write("set.csv", csv_bytes(rows))
        before = self.snapshot()
        result = run("register", "--apply", path)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stdout.decode().splitlines()[0],
                         "sheets/site_plan_02.dxf: 変更なし。値を書く欄が決まらないため書き込まない欄: 設計")
        self.assertEqual(self.snapshot(), before)


@unittest.skipUnless(shutil.which("soffice"), "LibreOffice is not installed")
class LibreOfficeRoundTrip(RegisterCase):
    def convert(self, source, target, folder):
        result = subprocess.run(
            ["soffice", "--headless", "-env:UserInstallation=file://" + os.path.join(self.dir.name, "lo-profile"),
             "--infilter=CSV:44,34,76,1", "--convert-to", target, "--outdir", folder, source],
            capture_output=True)
        self.assertEqual(result.returncode, 0, result.stderr.decode())

    def test_the_register_survives_a_spreadsheet(self):
        path, data = self.register()
        rows = parse(data)
        rows[1][HEADER.index("図面名称")] = "一般図\nその1 改"
        self.write("set.csv", csv_bytes(rows))
        self.assertEqual(run("register", "--apply", path).returncode, 0)
        path, data = self.register()
        folder = os.path.join(self.dir.name, "lo")
        self.convert(path, "xlsx", folder)
        with zipfile.ZipFile(os.path.join(folder, "set.xlsx")) as book:
            table = ElementTree.fromstring(book.read("xl/sharedStrings.xml"))
        ns = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
        strings = ["".join(t.text or "" for t in si.iter(ns + "t")) for si in table]
        self.assertIn("一般図\nその1 改", strings)
        self.assertIn("見本川 橋梁 補修工事", strings)
        for charset, encoding in (("76", "utf-8-sig"), ("64", "cp932")):
            out = os.path.join(folder, charset)
            self.convert(os.path.join(folder, "set.xlsx"),
                         "csv:Text - txt - csv (StarCalc):44,34," + charset + ",1", out)
            with open(os.path.join(out, "set.csv"), "rb") as f:
                saved = f.read()
            self.assertEqual(list(csv.reader(io.StringIO(saved.decode(encoding), newline=""))), parse(data))
            shutil.copy(os.path.join(out, "set.csv"), path)
            before = self.snapshot()
            result = run("register", "--apply", path)
            self.assertEqual(result.returncode, 0, result.stdout.decode())
            self.assertEqual(result.stdout.decode().splitlines(), [f"sheets/{name}: 変更なし" for name, *_ in SET])
            self.assertEqual(self.snapshot(), before)


if __name__ == "__main__":
    cli_tool.TOOL = os.path.abspath(sys.argv.pop(1))
    unittest.main()
