"""Cuts the volume's fonts, failing on a character of the texts that a font cannot show.

Writes <name>.ttf for each, and notices.txt with the sources' licences.
"""

import argparse
from pathlib import Path

from qorv.errors import run_generator
from qorv.fonts import Recipes, characters_in
from qorv.output import write_if_changed


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("recipes")
    parser.add_argument("--fonts", nargs="+", required=True)
    parser.add_argument("--texts", nargs="+", required=True, help="folders of gettext files")
    parser.add_argument("--output", required=True, type=Path)
    arguments = parser.parse_args()

    recipes, used = Recipes(arguments.recipes), characters_in(arguments.texts)
    for name in arguments.fonts:
        write_if_changed(arguments.output / f"{name}.ttf", recipes.cut(name, used))
    write_if_changed(arguments.output / "notices.txt", recipes.notices())


if __name__ == "__main__":
    run_generator(main)
