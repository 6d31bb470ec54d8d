"""Compiles a board description into everything that has to agree with it.

Writes, in the output folder: forms.hii (the HII package list), setup_data.bin, std_defaults.bin,
mfg_defaults.bin and form_ids.h.
"""

import argparse
from pathlib import Path

from qorv import hii
from qorv.errors import run_generator
from qorv.forms.defaults import build_defaults
from qorv.forms.form_set import read_form_set
from qorv.forms.headers import ids_header
from qorv.forms.ifr import FormsPackage
from qorv.forms.setup_data import build_setup_data
from qorv.forms.string_table import StringTable
from qorv.output import write_if_changed


def compile_description(paths, translations, namespace):
    """Returns the generated files' contents by name."""
    form_set = read_form_set(paths)
    strings = StringTable(form_set)
    package = FormsPackage(form_set, strings)
    packages = [package.data, *strings.packages(translations)]
    return {
        "forms.hii": hii.package_list(form_set.guid, packages),
        "setup_data.bin": build_setup_data(form_set, package, strings),
        "std_defaults.bin": build_defaults(form_set, factory=False),
        "mfg_defaults.bin": build_defaults(form_set, factory=True),
        "form_ids.h": ids_header(form_set, strings, namespace),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("descriptions", nargs="+")
    parser.add_argument("--output", required=True, type=Path)
    parser.add_argument("--namespace", required=True)
    parser.add_argument("--translations", help="a folder of gettext files; else only English")
    arguments = parser.parse_args()

    files = compile_description(arguments.descriptions, arguments.translations, arguments.namespace)
    for name, content in files.items():
        write_if_changed(arguments.output / name, content)


if __name__ == "__main__":
    run_generator(main)
