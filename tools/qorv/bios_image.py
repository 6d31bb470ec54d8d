"""Firmware images for the reference board's flash chip, and the capsule header around them.

An image is as large as the chip: a volume with the seal, the firmware's own volumes, erased space,
and at the very end a volume with the flash driver. board/flash/flash_driver.cpp checks it.
"""

import hashlib
import struct
from dataclasses import dataclass
from uuid import UUID

from qorv import standard_compression, volume

CHIP_SIZE = 4 << 20
ERASED = b"\xff"

_CAPSULE = UUID("4a3ca68b-7723-48fb-803d-578cc1fec44d")
_CAPSULE_HEADER = struct.Struct("<16sIIIH")
_IMAGE_OFFSET = 2048
_DRIVER_FILE = UUID("97af1d95-203c-42de-8d6b-d13eb7e5a55a")
_NESTED_FILE = UUID("e2c4719b-05d8-4a36-9f71-8b6d3a50c4e7")
_SEAL_FILE = UUID("51b7e0a4-c3f2-4869-a0d5-2e94f6183b7c")
_SEAL = struct.Struct("<8sI32s")
_DIGEST = slice(112, 144)
_LABEL = struct.Struct("<31sx7sx7sx15sx")
_LABEL_MARK = b"@QORV FIRMWARE LABEL@"
# Where a processor would start. The emulated one never does, so this only halts.
_RESET_CODE = ERASED * 64 + b"\xf4\xeb\xfd".ljust(16, b"\0")


@dataclass
class Label:
    model: str = "K881LX-P"
    version: str = "1104"
    date: str = "06/01/2018"


def _compression_section(kind, compress):
    def pack(section):
        header = struct.pack("<IB", len(section), kind)
        return volume.section(volume.SECTION_COMPRESSION, header + compress(section))

    return pack


# The ways to wrap a section.
PACKINGS = {
    "none": lambda section: section,
    "stored": _compression_section(0, bytes),
    "standard": _compression_section(1, standard_compression.compress),
    "lzma": _compression_section(2, volume.lzma_compress),
    "guided": lambda section: volume.lzma_section([section]),
}


def _stamped(driver, label):
    if driver.count(_LABEL_MARK) != 1:
        raise ValueError("the flash driver has no place for the label")
    at = driver.index(_LABEL_MARK)
    texts = label.model, label.version[:2], label.version[2:], label.date
    return driver[:at] + _LABEL.pack(*map(str.encode, texts)) + driver[at + _LABEL.size :]


def driver_volume(driver, pack, nested):
    code = pack(volume.section(volume.SECTION_PE32, driver))
    file = volume.file(_DRIVER_FILE, volume.FILE_DRIVER, [code])
    if nested:
        inner = volume.section(volume.SECTION_VOLUME_IMAGE, volume.volume([file], aligned=False))
        file = volume.file(_NESTED_FILE, volume.FILE_VOLUME_IMAGE, [pack(inner)])
    return volume.volume([file], top=_RESET_CODE)


def image(driver, firmware=b"", label=Label(), packing="lzma", nested=False, size=CHIP_SIZE):
    """`driver` is flash_driver.efi and `firmware` any number of whole volumes."""
    seal = volume.section(volume.SECTION_RAW, _SEAL.pack(b"QORVSEAL", size, b""))
    head = volume.volume([volume.file(_SEAL_FILE, volume.FILE_FREEFORM, [seal])]) + firmware
    tail = driver_volume(_stamped(driver, label), PACKINGS[packing], nested)
    if len(head) + len(tail) > size:
        raise ValueError("the firmware does not fit the flash chip")
    data = bytearray(head.ljust(size - len(tail), ERASED) + tail)
    data[_DIGEST] = hashlib.sha256(data[: _DIGEST.start] + data[_DIGEST.stop :]).digest()
    return bytes(data)


def capsule(bare_image, sign=None):
    """`sign` is given every byte of the file but the room between the header and the image."""
    size = _IMAGE_OFFSET + len(bare_image)
    header = _CAPSULE_HEADER.pack(_CAPSULE.bytes_le, _IMAGE_OFFSET, 0, size, _IMAGE_OFFSET)
    signature = sign(header + bare_image) if sign else b""
    return (header + signature).ljust(_IMAGE_OFFSET, b"\0") + bare_image
