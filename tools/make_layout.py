"""Makes the header with the variable indexes and field offsets of a board description."""

import argparse

from qorv.errors import run_generator
from qorv.forms.headers import layout_header
from qorv.forms.syntax import read_description
from qorv.forms.variables import Declarations
from qorv.output import write_if_changed


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("variables")
    parser.add_argument("--header", required=True)
    arguments = parser.parse_args()

    root = read_description([arguments.variables])
    variables = list(Declarations(root).variables.values())
    root.check_all_read()
    write_if_changed(arguments.header, layout_header(variables, "qorv"))


if __name__ == "__main__":
    run_generator(main)
