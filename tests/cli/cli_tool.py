"""What the command-line tests share: running qorvel-table, the table text it
reads and writes, where a text sits, and a scratch folder with a drawing."""

import os
import subprocess
import tempfile
import unittest

TOOL = None  # the qorvel-table under test, set from each test's argument


# The first line of `list`, in the English the tests run the tool in.
LIST_HEADER = "table\trows\tcolumns\ttexts\tleft\tbottom\tright\ttop\n"


def run(*args, stdin=None, lang="C.UTF-8"):
    """The tool in the locale lang (English unless told), whatever the
    caller's: its messages follow the locale."""
    env = {k: v for k, v in os.environ.items() if k not in ("LC_ALL", "LC_MESSAGES", "LANGUAGE")}
    env["LANG"] = lang
    return subprocess.run([TOOL, *args], input=stdin, capture_output=True, env=env)


def tsv(rows):
    def cell(s):
        if s.startswith('"') or any(ch in s for ch in "\t\r\n"):
            return '"' + s.replace('"', '""') + '"'
        return s
    return "".join("\t".join(cell(s) for s in row) + "\r\n" for row in rows).encode("utf-8")


def placement(text):
    if text.dxf.halign == 0 and text.dxf.valign == 0:
        return text.dxf.insert
    return text.dxf.align_point


class DrawingCase(unittest.TestCase):
    """A scratch folder holding the drawing that make_drawing(path) writes."""

    drawing_name = "table.dxf"

    def make_drawing(self, path):
        raise NotImplementedError

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.drawing = self.path(self.drawing_name)
        self.make_drawing(self.drawing)

    def tearDown(self):
        self.dir.cleanup()

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)
        return self.path(name)
