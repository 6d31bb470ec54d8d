"""Cuts the font that the driver carries, as a header with its bytes."""

import argparse
import textwrap

from qorv.errors import run_generator
from qorv.fonts import Recipes
from qorv.output import cpp_header, write_if_changed


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("recipes")
    parser.add_argument("--header", required=True)
    arguments = parser.parse_args()

    font = Recipes(arguments.recipes).cut("builtin", {})
    rows = textwrap.fill(", ".join(map(str, font)), width=100)
    array = f"inline constexpr uint8_t kBuiltinFont[] = {{\n{rows}}};"
    write_if_changed(arguments.header, cpp_header("resources/fonts", [array]))


if __name__ == "__main__":
    run_generator(main)
