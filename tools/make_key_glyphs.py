"""Renders the characters on the on-screen keyboard's keys, as a header with their coverage."""

import argparse
import io
import textwrap

from PIL import Image, ImageDraw, ImageFont

from qorv.errors import run_generator
from qorv.fonts import Recipes
from qorv.output import cpp_header, write_if_changed

PRINTABLE = [chr(code) for code in range(0x20, 0x7F)]
SIZES = {"Small": 22, "Large": 30}  # of the square cell, in pixels
OVERSAMPLING = 8

# Backspace, Enter, Shift, Caps Lock and Tab follow the characters. Lines on a grid of 24 units.
SYMBOLS = [
    [
        [(8, 5), (22, 5), (22, 19), (8, 19), (2, 12), (8, 5)],
        [(11, 9), (17, 15)],
        [(17, 9), (11, 15)],
    ],
    [[(20, 5), (20, 14), (4, 14)], [(9, 9), (4, 14), (9, 19)]],
    [[(12, 3), (21, 13), (16, 13), (16, 20), (8, 20), (8, 13), (3, 13), (12, 3)]],
    [
        [(12, 2), (21, 12), (16, 12), (16, 16), (8, 16), (8, 12), (3, 12), (12, 2)],
        [(8, 21), (16, 21)],
    ],
    [[(3, 12), (17, 12)], [(12, 7), (17, 12), (12, 17)], [(21, 6), (21, 18)]],
]


def draw_character(character, font, cell):
    picture = Image.new("L", (cell, cell))
    ImageDraw.Draw(picture).text((cell // 2, cell * 3 // 4), character, 255, font, anchor="ms")
    return picture


def draw_symbol(lines, cell):
    picture = Image.new("L", (cell * OVERSAMPLING,) * 2)
    unit = picture.width / 24
    for line in lines:
        points = [(x * unit, y * unit) for x, y in line]
        ImageDraw.Draw(picture).line(points, 255, round(1.75 * unit), joint="curve")
    return picture.reduce(OVERSAMPLING)


def declare(name, cell, font_file):
    font = ImageFont.truetype(font_file, round(cell * 0.72))
    pictures = [draw_character(character, font, cell) for character in PRINTABLE]
    pictures += [draw_symbol(lines, cell) for lines in SYMBOLS]
    coverage = b"".join(picture.tobytes() for picture in pictures)
    rows = textwrap.fill(", ".join(map(str, coverage)), width=100)
    return (
        f"inline constexpr int k{name}KeyGlyphSize = {cell};\n"
        f"inline constexpr uint8_t k{name}KeyGlyphs[] = {{\n{rows}}};"
    )


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("recipes")
    parser.add_argument("--header", required=True)
    arguments = parser.parse_args()

    font = Recipes(arguments.recipes).cut("builtin", {})
    sections = [declare(name, cell, io.BytesIO(font)) for name, cell in SIZES.items()]
    write_if_changed(arguments.header, cpp_header("resources/fonts", sections, "qorv::board"))


if __name__ == "__main__":
    run_generator(main)
