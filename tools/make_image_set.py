"""Renders the SVG files and packs them into the GUI's image set."""

import argparse

from qorv.art import find_images, image_set, render_images
from qorv.errors import run_generator
from qorv.output import write_if_changed


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--pictures", required=True, help="the folder that keeps the PNG files")
    parser.add_argument("--output", required=True)
    arguments = parser.parse_args()

    pictures = render_images(find_images(arguments.folder), arguments.pictures)
    write_if_changed(arguments.output, image_set(pictures))


if __name__ == "__main__":
    run_generator(main)
