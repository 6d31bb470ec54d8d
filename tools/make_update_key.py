#!/usr/bin/python3
"""Writes the public key that downloaded firmware must be signed with as a C++ header.

Without arguments, prints the file of the reference board's key pair.
"""

import argparse
import textwrap

from qorv.output import cpp_header, write_if_changed
from qorv.signing import public_key, reference_key


def byte_array(name, values):
    listing = textwrap.fill(", ".join(f"0x{value:02X}" for value in values), 96)
    body = textwrap.indent(listing, "    ")
    return f"inline constexpr std::array<uint8_t, {len(values)}> {name} = {{\n{body}}};"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("key", nargs="?", help="a PEM file with the public key, or with the pair")
    parser.add_argument("--header")
    args = parser.parse_args()
    if not args.header:
        print(reference_key())
        return
    modulus, exponent = public_key(args.key or reference_key())
    arrays = [byte_array("kUpdateKeyModulus", modulus), byte_array("kUpdateKeyExponent", exponent)]
    header = cpp_header("the update key", arrays, includes=("<array>", "<cstdint>"))
    write_if_changed(args.header, header)


if __name__ == "__main__":
    main()
