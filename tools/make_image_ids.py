"""Makes the ImageId enumeration from the names of the SVG files."""

import argparse

from qorv.art import find_images
from qorv.errors import run_generator
from qorv.output import cpp_enum, cpp_header, write_if_changed


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--header", required=True)
    arguments = parser.parse_args()

    ids = [(image.name, image.number) for image in find_images(arguments.folder)]
    write_if_changed(arguments.header,
                     cpp_header("resources/art", [cpp_enum("ImageId", "uint32_t", ids)]))


if __name__ == "__main__":
    run_generator(main)
