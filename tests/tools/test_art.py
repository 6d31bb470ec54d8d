"""Naming, rendering and packing the GUI's images."""

import os
import struct

import pytest

from qorv.art import find_images, image_set, render_images
from qorv.errors import SourceError


def svg(width, content=""):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="4">{content}</svg>'


def packed_widths(folder):
    data = image_set(render_images(find_images(folder), folder / "cache"))
    entries = struct.iter_unpack("<III", data[4:4 + 12 * data[0]])
    return {number: struct.unpack_from(">I", data, offset + 16)[0] for number, offset, _ in entries}


def test_images_are_packed_by_number_and_an_edit_is_rendered_again(tmp_path):
    (tmp_path / "10-big_arrow.svg").write_text(svg(7))
    edited = tmp_path / "9-dot.svg"
    edited.write_text(svg(3))
    assert [image.name for image in find_images(tmp_path)] == ["Dot", "BigArrow"]
    assert packed_widths(tmp_path) == {9: 3, 10: 7}

    os.utime(tmp_path / "cache/9-dot.png", (0, 0))
    edited.write_text(svg(5))
    assert packed_widths(tmp_path) == {9: 5, 10: 7}


@pytest.mark.parametrize("name, content, reason", [
    ("1-other.svg", svg(1), "1 already belongs to 1-dot.svg"),
    ("2-dot.svg", svg(1), "Dot already belongs"),
    ("arrow.svg", svg(1), "the name must be"),
    ("2-label.svg", svg(1, "<text>A</text>"), "<text>"),
    ("2-broken.svg", "<svg", "2-broken.svg:1: error"),
])
def test_mistakes_fail_the_build(tmp_path, name, content, reason):
    (tmp_path / "1-dot.svg").write_text(svg(1))
    (tmp_path / name).write_text(content)
    with pytest.raises(SourceError, match=reason):
        packed_widths(tmp_path)
