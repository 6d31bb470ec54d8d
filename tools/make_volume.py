"""Packs the driver, its setup data and its data files into a firmware volume."""

import argparse
import re
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path
from uuid import UUID

from qorv import volume
from qorv.hii import utf16z
from qorv.output import write_if_changed

GUID_HEADER = Path(__file__).resolve().parent.parent / "platform/volume_files.h"
GUIDS = {name: UUID(text)
         for name, text in re.findall(r'(k\w+) = "(.+)"_guid', GUID_HEADER.read_text())}

# Unpacking takes time at every boot, so it has to save at least this many bytes.
WORTHWHILE_SAVING = 32 * 1024


def packed(section, compress):
    smaller = volume.lzma_section([section]) if compress else section
    return smaller if len(section) - len(smaller) >= WORTHWHILE_SAVING else section


def driver_file(arguments):
    sections = [volume.section(volume.SECTION_DXE_DEPEX, volume.DEPEX_TRUE)]
    if arguments.driver:
        image = volume.section(volume.SECTION_PE32, arguments.driver.read_bytes())
        sections.append(packed(image, arguments.compress))
    for name, path in ("kNoticesSection", arguments.notices), ("kSetupDataSection", arguments.blob):
        if path:
            sections.append(volume.freeform_section(GUIDS[name], path.read_bytes()))
    sections.append(volume.section(volume.SECTION_USER_INTERFACE, utf16z("Setup")))
    return volume.file(GUIDS["kSetupDriverFile"], volume.FILE_DRIVER, sections)


def other_file(guid, path, compress):
    """An .efi file becomes an application; anything else is data."""
    file_kind, section_kind = volume.FILE_FREEFORM, volume.SECTION_RAW
    if path.suffix == ".efi":
        file_kind, section_kind = volume.FILE_APPLICATION, volume.SECTION_PE32
    section = volume.section(section_kind, path.read_bytes())
    return volume.file(guid, file_kind, [packed(section, compress)])


def named_path(text):
    name, _, path = text.partition("=")
    return GUIDS.get(name) or UUID(name), Path(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("files", nargs="*", type=named_path, metavar="GUID=PATH",
                        help="a GUID or its name in volume_files.h; the last for a GUID holds")
    parser.add_argument("--output", required=True, type=Path)
    parser.add_argument("--driver", type=Path)
    parser.add_argument("--blob", type=Path)
    parser.add_argument("--notices", required=True, type=Path)
    parser.add_argument("--compress", action="store_true")
    arguments = parser.parse_args()

    with ThreadPoolExecutor() as pool:
        jobs = [pool.submit(driver_file, arguments)]
        jobs += [pool.submit(other_file, guid, path, arguments.compress)
                 for guid, path in dict(arguments.files).items()]
        image = volume.volume([job.result() for job in jobs])
    write_if_changed(arguments.output, image)
    print(f"{arguments.output.name}: {len(image) // 1024} KiB")


if __name__ == "__main__":
    main()
