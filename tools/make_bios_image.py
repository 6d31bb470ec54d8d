"""Builds a firmware file for the flash tool: by default a signed capsule."""

import argparse
from pathlib import Path

from qorv import bios_image, signing
from qorv.output import write_if_changed


def main():
    standard = bios_image.Label()
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("volumes", nargs="*", type=Path, help="the firmware, such as setup.fv")
    parser.add_argument("--output", required=True, type=Path)
    parser.add_argument("--driver", required=True, type=Path, help="flash_driver.efi")
    parser.add_argument("--model", default=standard.model)
    parser.add_argument("--version", default=standard.version, help="four digits")
    parser.add_argument("--date", default=standard.date)
    parser.add_argument("--packing", choices=bios_image.PACKINGS, default="lzma",
                        help="how the flash driver is compressed")
    parser.add_argument("--nested", action="store_true", help="put its volume inside another")
    parser.add_argument("--size", type=int, default=bios_image.CHIP_SIZE, help="of the flash chip")
    parser.add_argument("--header", choices=["signed", "unsigned", "none"], default="signed")
    args = parser.parse_args()

    data = bios_image.image(args.driver.read_bytes(), b"".join(map(Path.read_bytes, args.volumes)),
                            bios_image.Label(args.model, args.version, args.date), args.packing,
                            args.nested, args.size)
    if args.header != "none":
        data = bios_image.capsule(data, signing.sign if args.header == "signed" else None)
    write_if_changed(args.output, data)


if __name__ == "__main__":
    main()
