"""What the command-line tests share: running qorvel-table, the table text it
reads and writes, where a text sits, and a scratch folder with a drawing."""

import os
import subprocess
import tempfile
import unittest

TOOL = None  # the qorvel-table under test, set from each test's argument


def run(*args, stdin=None):
    return subprocess.run([TOOL, *args], input=stdin, capture_output=True)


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
