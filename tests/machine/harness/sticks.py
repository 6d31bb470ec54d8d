"""USB stick images, and the files on them."""

import subprocess
from pathlib import PurePosixPath

from qorv.machine import make_stick


class Stick:
    def __init__(self, image, files=None, **format_options):
        """`files` is {path on the stick: bytes}."""
        self.image = make_stick(image, **format_options)
        for path, contents in (files or {}).items():
            self.write(path, contents)

    def __str__(self):
        return str(self.image)

    def write(self, path, contents):
        for folder in reversed(PurePosixPath(path).parents[:-1]):
            self._mtools("mmd", "-Ds", f"::{folder}", check=False)
        self._mtools("mcopy", "-o", "-", f"::{path}", input=contents)

    def read(self, path):
        return self._mtools("mcopy", f"::{path}", "-")

    def files(self):
        listing = self._mtools("mdir", "-/", "-b", "::", check=False).decode().splitlines()
        return sorted(line.removeprefix("::/") for line in listing if not line.endswith("/"))

    def _mtools(self, tool, *arguments, check=True, **options):
        command = [tool, "-i", self.image, *arguments]
        return subprocess.run(command, capture_output=True, check=check, **options).stdout
