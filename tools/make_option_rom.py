#!/usr/bin/python3
"""Wraps a UEFI driver as the option ROM of QEMU's PCI test device."""

import struct
import sys
from pathlib import Path

VENDOR, DEVICE = 0x1B36, 0x0005
BLOCK = 512
ROM_SIGNATURE, EFI_SIGNATURE = 0xAA55, 0x0EF1
BOOT_SERVICE_DRIVER, X86_64, UNCOMPRESSED = 11, 0x8664, 0
CODE_TYPE_EFI, LAST_IMAGE = 3, 0x80
PCI_DATA_OFFSET, PCI_DATA_SIZE = 0x1C, 0x18


def option_rom(image):
    blocks = 1 + -(-len(image) // BLOCK)
    header = struct.pack(
        "<HHIHHH8xHH2x",
        *(ROM_SIGNATURE, blocks, EFI_SIGNATURE, BOOT_SERVICE_DRIVER, X86_64, UNCOMPRESSED),
        *(BLOCK, PCI_DATA_OFFSET),
    )
    pci_data = struct.pack(
        "<4sHH2xH4xH2xBB2x",
        *(b"PCIR", VENDOR, DEVICE, PCI_DATA_SIZE, blocks, CODE_TYPE_EFI, LAST_IMAGE),
    )
    return ((header + pci_data).ljust(BLOCK, b"\0") + image).ljust(blocks * BLOCK, b"\0")


if __name__ == "__main__":
    Path(sys.argv[2]).write_bytes(option_rom(Path(sys.argv[1]).read_bytes()))
