#!/usr/bin/python3
"""Writes the small drawings that seed the whole-road fuzz target and that
every build runs through it once: a Shift-JIS table whose cells are MTEXT
(formatting codes, paragraphs, a stack, content in 3 and 1 groups split
inside an escape) or several TEXTs.

The files are committed; rerun only to change them: python3 make_seeds.py
"""
import pathlib

HERE = pathlib.Path(__file__).resolve().parent / "dxf_pipeline"

COLS = [0.0, 40.0, 80.0, 120.0]
ROWS = [0.0, -10.0, -20.0, -30.0, -40.0]

handle = 0x20


def next_handle():
    global handle
    handle += 1
    return "%X" % handle


def line(x1, y1, x2, y2):
    return ("  0\nLINE\n  5\n%s\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n"
            " 10\n%s\n 20\n%s\n 30\n0.0\n 11\n%s\n 21\n%s\n 31\n0.0\n" % (next_handle(), x1, y1, x2, y2))


def text(s, x, y):
    return ("  0\nTEXT\n  5\n%s\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n"
            " 10\n%s\n 20\n%s\n 30\n0.0\n 40\n2.5\n  1\n%s\n100\nAcDbText\n" % (next_handle(), x, y, s))


def mtext(chunks, x, y, attachment=1):
    groups = "".join("  3\n%s\n" % c for c in chunks[:-1]) + "  1\n%s\n" % chunks[-1]
    return ("  0\nMTEXT\n  5\n%s\n100\nAcDbEntity\n  8\n0\n100\nAcDbMText\n"
            " 10\n%s\n 20\n%s\n 30\n0.0\n 40\n2.5\n 41\n35.0\n 71\n%6d\n%s" % (next_handle(), x, y, attachment, groups))


def mtext_cells():
    entities = [line(x, ROWS[0], x, ROWS[-1]) for x in COLS] + [line(COLS[0], y, COLS[-1], y) for y in ROWS]
    entities += [
        mtext(["{\\fMS Gothic|b0|i0|c128;\\H2.5;品名}"], 2, -2),
        text("数量", 42, -8),
        mtext(["\\C1;備考"], 82, -2),
        mtext(["\\H3;第一\\P第二"], 2, -12),
        text("上", 42, -14),
        text("下", 42, -18),
        mtext(["長" * 100 + "\\U", "+8868\\P{\\L終}"], 82, -12),
        text("単", 2, -28),
        mtext(["a\\~b\\S1/2;"], 42, -28, 7),
        text("x", 82, -38),
    ]
    body = ("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_932\n"
            "  9\n$HANDSEED\n  5\n%X\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n%s  0\nENDSEC\n  0\nEOF\n"
            % (handle + 1, "".join(entities)))
    (HERE / "mtext_cells.dxf").write_bytes(body.encode("cp932"))


if __name__ == "__main__":
    mtext_cells()
