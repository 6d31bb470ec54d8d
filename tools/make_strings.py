"""Makes the driver's HII package list and the StringId enumeration from its gettext files."""

import argparse
from uuid import UUID

from qorv import hii
from qorv.catalog import read_catalog
from qorv.errors import run_generator
from qorv.output import cpp_enum, cpp_header, write_if_changed
from qorv.strings import number_messages

PACKAGE_LIST_GUID = UUID("6b1f3c52-8d0e-4a77-9c41-5e2a7d90b3f6")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--header", required=True)
    parser.add_argument("--package-list", required=True)
    arguments = parser.parse_args()

    messages = number_messages(read_catalog(arguments.folder))
    ids = [(message.context, number) for number, message in messages.items()]
    write_if_changed(arguments.header,
                     cpp_header("resources/strings", [cpp_enum("StringId", "uint16_t", ids)]))
    packages = hii.string_packages({number: message.texts for number, message in messages.items()})
    write_if_changed(arguments.package_list, hii.package_list(PACKAGE_LIST_GUID, packages))


if __name__ == "__main__":
    run_generator(main)
