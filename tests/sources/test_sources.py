"""Checks of the source tree itself: its formatting and the direction of its includes."""

import re
import subprocess
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]

# A layer may include itself, generated headers, and the layers named here with all below them.
BELOW = {
    "platform": [],
    "board": ["platform"],
    "gui/kit": ["platform"],
    "gui/runtime": ["gui/kit"],
    "gui/controls": ["gui/runtime"],
    "engine (lower)": ["platform"],
    "forms": ["engine (lower)"],
    "engine": ["forms"],
    "setupapp": ["gui/controls", "engine"],
    "update": ["setupapp"],
    "driver": ["update"],
}
LOWER_ENGINE = ("hooks", "util", "strings", "variables", "screen")


def sources(*folders):
    return sorted(
        file.relative_to(ROOT)
        for folder in folders
        for file in (ROOT / folder).rglob("*")
        if file.suffix in (".h", ".cpp")
    )


def layer_of(path):
    if path.parts[0] == "engine" and path.parts[1] in LOWER_ENGINE:
        return "engine (lower)"
    return next((layer for layer in BELOW if path.is_relative_to(layer)), path.parts[0])


def reachable(layer):
    return {layer}.union(*(reachable(lower) for lower in BELOW[layer]))


PRODUCT = ("platform", "board", "gui", "engine", "forms", "setupapp", "update", "driver")


def test_includes_point_down():
    upward = [
        f"{file} includes {header}"
        for file in sources(*PRODUCT)
        for header in re.findall(r'(?m)^#include "(.*)"', (ROOT / file).read_text())
        if layer_of(Path(header)) not in reachable(layer_of(file)) | {"generated"}
    ]
    assert not upward, "\n".join(upward)


@pytest.mark.parametrize("folder", [*PRODUCT, "tests"])
def test_formatting(folder):
    files = sources(folder)
    assert files
    command = ["clang-format", "--dry-run", "--Werror", "--ferror-limit=1", *files]
    result = subprocess.run(command, cwd=ROOT, capture_output=True, text=True, check=False)
    assert result.returncode == 0, result.stderr
