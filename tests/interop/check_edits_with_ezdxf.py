#!/usr/bin/python3
"""ezdxf reads what the DXF host wrote after string changes, deletions and copies.

Usage: check_edits_with_ezdxf.py EDIT_TOOL VERSION   (VERSION: R12, R2000, R2010, R2018)
Makes a small table drawing with ezdxf, edits it with the tool (our writer),
and checks with ezdxf: the audit finds no error, every handle is unique and
below $HANDSEED, and exactly the intended entities changed.
"""
import pathlib
import subprocess
import sys
import tempfile

import ezdxf
from ezdxf.enums import TextEntityAlignment

APP = "QORVEL_TEST"
# R12 files have no owner groups: ezdxf makes owners up anew at each load.
NOT_IN_FILE = ["handle"]


def make_drawing(path, version):
    doc = ezdxf.new(version)
    doc.appids.add(APP)
    msp = doc.modelspace()
    for y in (0, 10, 20, 30):
        msp.add_line((0, y), (60, y))
    frame = [(0, 0), (60, 0), (60, 30), (0, 30)]
    if version == "R12":
        msp.add_polyline2d(frame, close=True)
    else:
        msp.add_lwpolyline(frame, close=True)

    def text(string, point, align=TextEntityAlignment.LEFT, extras=False):
        entity = msp.add_text(string, height=2.5, dxfattribs={"layer": "TABLE"})
        entity.set_placement(point, align=align)
        if extras:
            entity.set_xdata(APP, [(1000, "メモ"), (1040, 1.25)])
            if version != "R12":
                entity.new_extension_dict().add_xrecord("QORVEL_REC").reset([(1, "記録")])
        return entity.dxf.handle

    handles = {
        "changed": text("品名", (2, 22), extras=True),
        "deleted": text("削除", (40, 25), TextEntityAlignment.MIDDLE_CENTER, extras=True),
        "source": text("数量", (58, 12), TextEntityAlignment.BOTTOM_RIGHT, extras=True),
        "left": text("左", (2, 12)),
        "kept": text("そのまま", (2, 2), extras=True),
    }
    msp.add_circle((100, 100), 5)
    if version == "R12":
        doc.saveas(path, encoding="cp932")
        raw = path.read_bytes().replace(b"$DWGCODEPAGE\n  3\nANSI_1252\n", b"$DWGCODEPAGE\n  3\nANSI_932\n")
        path.write_bytes(raw)
    else:
        doc.saveas(path)
    return handles


def raw_handles(path):
    """Every handle the file declares outside the header, and $HANDSEED."""
    lines = path.read_bytes().decode("latin-1").splitlines()
    section, record, handles, seed = None, None, [], None
    for i in range(0, len(lines) - 1, 2):
        code, value = lines[i].strip(), lines[i + 1].strip()
        if code == "2" and record == "SECTION" and lines[i - 2].strip() == "0":
            section = value
        if code == "0":
            record = value
        elif code == "5" and section == "HEADER":
            seed = int(value, 16)
        elif (code == "5" and record != "DIMSTYLE") or code == "105":  # DIMSTYLE's 5 is a block name
            if section != "HEADER":
                handles.append(value.upper())
    return handles, seed


def attribs(entity, *ignore):
    values = entity.dxfattribs()
    for key in NOT_IN_FILE + list(ignore):
        values.pop(key, None)
    return values


def text_of(entity):
    return ezdxf.decode_dxf_unicode(entity.dxf.text)


def xdata(entity):
    return list(entity.get_xdata(APP)) if entity.has_xdata(APP) else None


def close(a, b):
    return all(abs(x - y) < 1e-9 for x, y in zip(a, b))


def main():
    tool, version = sys.argv[1], sys.argv[2]
    if version == "R12":
        NOT_IN_FILE.append("owner")
    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)

    with tempfile.TemporaryDirectory() as folder:
        source, edited = pathlib.Path(folder) / "in.dxf", pathlib.Path(folder) / "out.dxf"
        h = make_drawing(source, version)
        subprocess.run([tool, str(source), str(edited),
                        "set", h["changed"], "変更€済",
                        "delete", h["deleted"],
                        "copy", h["source"], "複製", "145", "27.5",
                        "copy", h["left"], "左の複製", "10", "30"], check=True)

        before, after = ezdxf.readfile(source), ezdxf.readfile(edited)
        auditor = after.audit()
        check(not auditor.has_errors, "audit errors: %s" % [str(e.message) for e in auditor.errors])

        handles, seed = raw_handles(edited)
        check(len(handles) == len(set(handles)), "duplicate handles")
        check(seed is not None and seed > max(int(x, 16) for x in handles), "$HANDSEED not above every handle")

        b = {e.dxf.handle: e for e in before.modelspace()}
        a = {e.dxf.handle: e for e in after.modelspace()}
        check(set(b) - set(a) == {h["deleted"]}, "removed: %s" % (set(b) - set(a)))
        new = set(a) - set(b)
        check(len(new) == 2, "new entities: %s" % new)
        for handle, old in b.items():
            if handle == h["deleted"]:
                continue
            now = a[handle]
            if handle == h["changed"]:
                check(text_of(now) == "変更€済", "changed text reads %r" % now.dxf.text)
                check(attribs(now, "text") == attribs(old, "text"), "changed text moved or restyled")
            else:
                check(attribs(now) == attribs(old), "untouched %s %s changed" % (old.dxftype(), handle))
            check(xdata(now) == xdata(old), "xdata of %s changed" % handle)

        if version != "R12":
            xdict = b[h["deleted"]].get_extension_dict().dictionary.dxf.handle
            check(after.entitydb.get(xdict) is None, "extension dictionary of the deleted text is still there")

        order = [e.dxf.handle for e in after.modelspace()]
        copies = {text_of(a[x]): a[x] for x in new}
        source_text = b[h["source"]]
        copy = copies.get("複製")
        check(copy is not None, "copy of the right-aligned text missing")
        if copy is not None:
            check(order.index(copy.dxf.handle) == order.index(h["source"]) + 1, "copy not right after its original")
            check(close(copy.dxf.align_point, (145, 27.5, 0)), "copy alignment point %s" % (copy.dxf.align_point,))
            offset = [n - o for n, o in zip(copy.dxf.align_point, source_text.dxf.align_point)]
            moved = [o + d for o, d in zip(source_text.dxf.insert, offset)]
            check(close(copy.dxf.insert, moved), "insertion point did not move along")
            check(attribs(copy, "text", "insert", "align_point") == attribs(source_text, "text", "insert", "align_point"),
                  "copy differs from its original")
            check(xdata(copy) == xdata(source_text), "copy lost its xdata")
            check(not copy.has_extension_dict, "copy shares an extension dictionary")
        left = copies.get("左の複製")
        check(left is not None and close(left.dxf.insert, (10, 30, 0)), "left copy not at its insertion point")

    for failure in failures:
        print("FAIL:", failure)
    print("%s: %s" % (version, "ok" if not failures else "%d failures" % len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
