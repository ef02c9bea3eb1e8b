"""Title blocks drawn as blocks (block_drawing.py): qorvel-table reads their
rules, labels and attribute values through the INSERT, writes changed
attribute values back and refuses changes to the block's own texts;
ezdxf checks what it wrote.

Usage: /usr/bin/python3 block_cli_test.py PATH/TO/qorvel-table
"""

import os
import sys
import unittest

import cli_tool
from cli_tool import DrawingCase, run, tsv

import block_drawing
from block_drawing import COLS, ROWS, TABLE, Placement, VARIANTS

import ezdxf


def exported(drawing, *args):
    result = run("export", drawing, *args)
    if result.returncode != 0:
        raise AssertionError(result.stderr.decode())
    return [line.split("\t") for line in result.stdout.decode().splitlines()]


def seen_through(placement):
    """TABLE as the world shows it once placed: cells ordered by where their
    centres land, left to right and top to bottom."""
    centres = {}
    for r in range(4):
        for c in range(4):
            x, y = placement(((COLS[c] + COLS[c + 1]) / 2, (ROWS[r] + ROWS[r + 1]) / 2))
            centres[(r, c)] = (round(x, 6), round(y, 6))
    xs = sorted({x for x, _ in centres.values()})
    ys = sorted({y for _, y in centres.values()}, reverse=True)
    grid = [["" for _ in xs] for _ in ys]
    for (r, c), (x, y) in centres.items():
        grid[ys.index(y)][xs.index(x)] = TABLE[r][c]
    return grid


def attribs(path):
    insert = ezdxf.readfile(path).modelspace().query("INSERT")[0]
    return {a.dxf.tag: (a.dxf.text, a.dxf.flags) for a in insert.attribs}


class Variant(DrawingCase):
    variant = "plain"

    def make_drawing(self, path):
        block_drawing.make(self.variant, path)


class CaptureThroughInserts(unittest.TestCase):
    def test_each_placement_shows_the_table_as_the_world_sees_it(self):
        for variant, (at, sx, sy, rotation) in VARIANTS.items():
            with self.subTest(variant=variant):
                case = Variant()
                case.variant = variant
                case.setUp()
                try:
                    self.assertEqual(exported(case.drawing), seen_through(Placement(at, sx, sy, rotation)))
                finally:
                    case.tearDown()


class Nested(Variant):
    variant = "nested"

    def test_two_levels_deep_read_like_one(self):
        self.assertEqual(exported(self.drawing), TABLE)

    def test_its_texts_belong_to_blocks_and_are_refused_while_a_new_text_is_written(self):
        edited = [row[:] for row in TABLE]
        edited[0][1] = "Q-9"      # an ATTRIB of the INSERT inside SHEET
        edited[3][0] = "設計者"    # a label of TITLE
        edited[2][3] = "メモ"      # the invisible NOTE's empty cell
        result = run("apply", self.drawing, self.write("t.tsv", tsv(edited)))
        log = result.stderr.decode()
        self.assertEqual(result.returncode, 1, log)
        self.assertIn("Row= 1, Col= 2 : ブロック内の文字は変更できません（ブロック名: SHEET）\n", log)
        self.assertIn("Row= 4, Col= 1 : ブロック内の文字は変更できません（ブロック名: TITLE）\n", log)
        doc = ezdxf.readfile(self.drawing)
        [memo] = doc.modelspace().query("TEXT")
        self.assertEqual(memo.dxf.text, "メモ")
        self.assertEqual(memo.dxf.layer, "TB")  # layer 0 takes the outer INSERT's layer
        self.assertAlmostEqual(memo.dxf.height, block_drawing.HEIGHT * 0.5)
        expected = [row[:] for row in TABLE]
        expected[2][3] = "メモ"
        self.assertEqual(exported(self.drawing), expected)


class Minsert(unittest.TestCase):
    def test_copies_apart_are_tables_of_their_own_and_touching_ones_one(self):
        for variant, tables, shape in (("minsert", 4, ("4", "4")), ("minsert-touching", 1, ("8", "8"))):
            with self.subTest(variant=variant):
                case = Variant()
                case.variant = variant
                case.setUp()
                try:
                    result = run("list", case.drawing)
                    rows = [line.split("\t") for line in result.stdout.decode().splitlines()[1:]]
                    self.assertEqual(len(rows), tables, result.stdout)
                    self.assertTrue(all(tuple(row[1:3]) == shape for row in rows), rows)
                finally:
                    case.tearDown()


class AttributeWriteBack(Variant):
    def test_changed_emptied_and_filled_attributes_take_exactly_the_values_typed(self):
        before = attribs(self.drawing)
        edited = [row[:] for row in TABLE]
        edited[0][1] = "Q-2002"      # DWG_NO changed
        edited[0][3] = "B"           # REV changed
        edited[2][1] = ""            # SCALE emptied
        edited[3][1] = "山田"        # DESIGNER was empty
        result = run("apply", self.drawing, self.write("t.tsv", tsv(edited)))
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        after = attribs(self.drawing)
        expected = dict(before)
        expected.update({"DWG_NO": ("Q-2002", 0), "REV": ("B", 0), "SCALE": ("", 0), "DESIGNER": ("山田", 0)})
        self.assertEqual(after, expected)
        doc = ezdxf.readfile(self.drawing)
        self.assertEqual(len(doc.modelspace().query("TEXT")), 0)
        self.assertEqual(len(doc.audit().errors), 0)
        self.assertEqual(exported(self.drawing), edited)

    def test_a_changed_label_is_refused_and_the_rest_written(self):
        edited = [row[:] for row in TABLE]
        edited[0][0] = "図面番号"
        edited[1][1] = "2025-01-01"
        result = run("apply", self.drawing, self.write("t.tsv", tsv(edited)))
        log = result.stderr.decode()
        self.assertEqual(result.returncode, 1, log)
        self.assertIn("Row= 1, Col= 1 : ブロック内の文字は変更できません（ブロック名: TITLE）\n", log)
        self.assertEqual(attribs(self.drawing)["DATE"], ("2025-01-01", 0))
        expected = [row[:] for row in TABLE]
        expected[1][1] = "2025-01-01"
        self.assertEqual(exported(self.drawing), expected)

    def test_a_new_text_beside_attributes_copies_its_reference_in_world_terms(self):
        edited = [row[:] for row in TABLE]
        edited[2][3] = "メモ"
        self.assertEqual(run("apply", self.drawing, self.write("t.tsv", tsv(edited))).returncode, 0)
        doc = ezdxf.readfile(self.drawing)
        [memo] = doc.modelspace().query("TEXT")
        material = [a for a in doc.modelspace().query("INSERT")[0].attribs if a.dxf.tag == "MATERIAL"][0]
        self.assertEqual((memo.dxf.layer, memo.dxf.height), (material.dxf.layer, material.dxf.height))
        self.assertEqual(attribs(self.drawing)["NOTE"], ("秘", 1))
        self.assertEqual(exported(self.drawing), edited)

    def test_an_unchanged_apply_keeps_every_byte(self):
        with open(self.drawing, "rb") as f:
            before = f.read()
        result = run("apply", self.drawing, self.write("t.tsv", tsv(TABLE)))
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        with open(self.drawing, "rb") as f:
            self.assertEqual(f.read(), before)


class ScaledWriteBack(Variant):
    variant = "scaled"

    def test_a_new_text_takes_the_scaled_height(self):
        edited = [row[:] for row in TABLE]
        edited[2][3] = "メモ"
        self.assertEqual(run("apply", self.drawing, self.write("t.tsv", tsv(edited))).returncode, 0)
        [memo] = ezdxf.readfile(self.drawing).modelspace().query("TEXT")
        self.assertAlmostEqual(memo.dxf.height, block_drawing.HEIGHT * 1.5)
        self.assertEqual(exported(self.drawing), edited)


class MultiLineAttribute(Variant):
    """MATERIAL embeds an MTEXT of two lines, which CAD programs show."""
    variant = "multiline"

    def material(self):
        insert = ezdxf.readfile(self.drawing).modelspace().query("INSERT")[0]
        return [a for a in insert.attribs if a.dxf.tag == "MATERIAL"][0]

    def test_reads_its_lines_and_writes_them_to_both_strings(self):
        shown = [row[:] for row in TABLE]
        shown[1][3] = "SS400\nSUS304"
        self.assertEqual(run("export", self.drawing).stdout, tsv(shown))
        edited = [row[:] for row in shown]
        edited[1][3] = "SS41\nSUS316"
        result = run("apply", self.drawing, self.write("t.tsv", tsv(edited)))
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        material = self.material()
        self.assertTrue(material.has_embedded_mtext_entity)
        lines = material.virtual_mtext_entity()
        self.assertEqual(lines.plain_text(), "SS41\nSUS316")
        self.assertEqual(lines.text, "{\\H1.0x;SS41\\PSUS316}")
        self.assertEqual(material.dxf.text, "SS41\\PSUS316")
        self.assertEqual(len(ezdxf.readfile(self.drawing).modelspace().query("TEXT MTEXT")), 0)
        self.assertEqual(run("export", self.drawing).stdout, tsv(edited))

    def test_a_new_text_copied_from_it_is_an_mtext_of_its_lines(self):
        edited = [row[:] for row in TABLE]
        edited[1][3] = "SS400\nSUS304"
        edited[2][3] = "メモ\n二行目"
        result = run("apply", self.drawing, self.write("t.tsv", tsv(edited)))
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        [memo] = ezdxf.readfile(self.drawing).modelspace().query("MTEXT")
        self.assertEqual(memo.plain_text(), "メモ\n二行目")
        self.assertEqual(run("export", self.drawing).stdout, tsv(edited))


class SelfInsertingBlock(Variant):
    variant = "self"

    def test_is_refused_naming_the_block(self):
        result = run("export", self.drawing)
        self.assertEqual(result.returncode, 1)
        self.assertIn("取得できません: ブロック LOOP は自分自身を挿入しているため読めません", result.stderr.decode())
        self.assertNotIn("リンクエラー", result.stderr.decode())


if __name__ == "__main__":
    cli_tool.TOOL = os.path.abspath(sys.argv.pop(1))
    unittest.main()
