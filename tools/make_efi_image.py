#!/usr/bin/python3
"""Turns a statically linked, position-independent ELF file into a UEFI image.

Fails when the code relies on something that firmware does not give it.
"""

import argparse
import re
import subprocess
from pathlib import Path

SECTIONS = (".text", ".rodata", ".data", ".rela", ".rsrc", ".reloc")
FORBIDDEN = {
    "uses the red zone": re.compile(r"-0x[0-9a-f]+\(%rsp[,)]"),
    "reads thread-local storage": re.compile(r"%fs:"),
}


def output_of(*command):
    return subprocess.run(command, capture_output=True, text=True, check=True).stdout


def find_faults(disassembly):
    function = ""
    for line in disassembly.splitlines():
        if line.endswith(">:"):
            function = line.split(" ", 1)[1]
        # `lea` only computes an address.
        elif "\tlea " not in line:
            yield from (f"{function} {why}" for why, code in FORBIDDEN.items() if code.search(line))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("elf", type=Path)
    parser.add_argument("image", type=Path)
    parser.add_argument("--format", required=True, help="objcopy's name for the kind of image")
    args = parser.parse_args()

    faults = set(find_faults(output_of("objdump", "-dC", "--no-show-raw-insn", args.elf)))
    relocations = set(re.findall(r"R_X86_64_\w+", output_of("readelf", "-rW", args.elf)))
    faults |= {f"needs {kind}" for kind in relocations - {"R_X86_64_RELATIVE", "R_X86_64_NONE"}}
    if faults:
        raise SystemExit("\n".join(f"{args.elf}: {fault}" for fault in sorted(faults)))

    kept = [f"--only-section={section}" for section in SECTIONS]
    output_of("objcopy", *kept, "--strip-all", "--target", args.format, args.elf, args.image)
    print(f"{args.image.name}: {args.image.stat().st_size // 1024} KiB")


if __name__ == "__main__":
    main()
