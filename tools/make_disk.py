#!/usr/bin/python3
"""Makes a disk image with a GUID partition table and one EFI system partition.

    make_disk.py disk.img demo.efi=EFI/BOOT/BOOTX64.EFI

The image is sparse and reproducible: its GUIDs are derived from its label.
"""

import argparse
import os
import struct
import subprocess
import uuid
import zlib
from dataclasses import dataclass
from pathlib import Path, PurePosixPath

SECTOR = 512
MIB = 1 << 20
FIRST_PARTITION_SECTOR = MIB // SECTOR
ENTRY_COUNT = 128
ENTRY_SIZE = 128
TABLE_SECTORS = ENTRY_COUNT * ENTRY_SIZE // SECTOR
GPT_REVISION = 0x10000
GPT_HEADER = struct.Struct("<8sIII4xQQQQ16sQIII")
PROTECTIVE_PARTITION_TYPE = 0xEE
EFI_SYSTEM_PARTITION = uuid.UUID("c12a7328-f81f-11d2-ba4b-00a0c93ec93b")
GUID_NAMESPACE = uuid.UUID("5b0c6a1e-83d4-4f0b-9a57-0e6c1f2d7a93")


@dataclass(frozen=True)
class Partition:
    """What a hard-drive device path node says about a partition."""

    number: int
    start: int
    sectors: int
    guid: uuid.UUID


def _protective_mbr(disk_sectors):
    entry = struct.pack(
        "<B3sB3sII", 0, b"\x00\x02\x00", PROTECTIVE_PARTITION_TYPE, b"\xff\xff\xff", 1,
        disk_sectors - 1)
    return bytes(446) + entry.ljust(64, b"\0") + b"\x55\xaa"


def _partition_table(partition):
    entry = struct.pack(
        "<16s16sQQQ72s", EFI_SYSTEM_PARTITION.bytes_le, partition.guid.bytes_le, partition.start,
        partition.start + partition.sectors - 1, 0, "EFI system partition".encode("utf-16-le"))
    return entry.ljust(ENTRY_COUNT * ENTRY_SIZE, b"\0")


def _gpt_header(disk_guid, disk_sectors, table, own_sector, other_sector, table_sector):
    def pack(crc):
        return GPT_HEADER.pack(
            b"EFI PART", GPT_REVISION, GPT_HEADER.size, crc, own_sector, other_sector,
            2 + TABLE_SECTORS, disk_sectors - TABLE_SECTORS - 2, disk_guid.bytes_le, table_sector,
            ENTRY_COUNT, ENTRY_SIZE, zlib.crc32(table))

    return pack(zlib.crc32(pack(0)))


def _write_tables(image, label, disk_sectors, partition):
    disk_guid = uuid.uuid5(GUID_NAMESPACE, f"disk {label}")
    table = _partition_table(partition)
    last = disk_sectors - 1
    backup_table = last - TABLE_SECTORS
    pieces = {
        0: _protective_mbr(disk_sectors),
        1: _gpt_header(disk_guid, disk_sectors, table, 1, last, 2),
        2: table,
        backup_table: table,
        last: _gpt_header(disk_guid, disk_sectors, table, last, 1, backup_table),
    }
    with open(image, "wb") as out:
        out.truncate(disk_sectors * SECTOR)
        for sector, data in pieces.items():
            out.seek(sector * SECTOR)
            out.write(data)


def _fill_partition(image, label, partition, files):
    def mtools(tool, *arguments):
        subprocess.run(
            [tool, "-i", f"{image}@@{partition.start * SECTOR}", *map(str, arguments)],
            check=True, env={**os.environ, "MTOOLS_SKIP_CHECK": "1"})

    mtools("mformat", "-T", partition.sectors, "-h", 64, "-s", 32, "-H", partition.start,
           "-v", label, "::")
    folders = {folder for name in files for folder in PurePosixPath(name).parents if folder.name}
    for folder in sorted(folders):
        mtools("mmd", f"::{folder}")
    for name, source in files.items():
        mtools("mcopy", source, f"::{name}")


def make_disk(image, files, label="QORV", size_mib=64):
    """Writes `image` holding `files` ({path on the disk: source}) and returns its partition."""
    disk_sectors = size_mib * MIB // SECTOR
    partition = Partition(
        number=1, start=FIRST_PARTITION_SECTOR, sectors=disk_sectors - 2 * FIRST_PARTITION_SECTOR,
        guid=uuid.uuid5(GUID_NAMESPACE, f"partition {label}"))
    _write_tables(image, label, disk_sectors, partition)
    _fill_partition(image, label, partition, files)
    return partition


def main():
    parser = argparse.ArgumentParser(
        description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("image", type=Path)
    parser.add_argument("files", nargs="*", metavar="SOURCE=PATH", help="a file to put on the disk")
    parser.add_argument("--label", default="QORV", help="volume label, at most 11 characters")
    parser.add_argument("--size", type=int, default=64, help="disk size in MiB")
    arguments = parser.parse_args()
    pairs = [file.rpartition("=") for file in arguments.files]
    if not all(source and name for source, _, name in pairs):
        parser.error("files are given as SOURCE=PATH")
    files = {name: source for source, _, name in pairs}
    make_disk(arguments.image, files, arguments.label, arguments.size)


if __name__ == "__main__":
    main()
