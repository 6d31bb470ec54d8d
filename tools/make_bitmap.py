"""Renders an SVG over black into the 24-bit BMP that the POST screen draws."""

import argparse
import io
import subprocess

from PIL import Image

from qorv.output import write_if_changed


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("source")
    parser.add_argument("output")
    arguments = parser.parse_args()

    png = subprocess.check_output(["rsvg-convert", "--background-color=black", arguments.source])
    bitmap = io.BytesIO()
    Image.open(io.BytesIO(png)).convert("RGB").save(bitmap, "BMP")
    write_if_changed(arguments.output, bitmap.getvalue())


if __name__ == "__main__":
    main()
