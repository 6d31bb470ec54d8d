"""Firmware volumes (FFS2), their files and their sections, as the PI standard lays them out."""

import lzma
import struct
from uuid import UUID

SECTION_COMPRESSION = 0x01
SECTION_GUID_DEFINED = 0x02
SECTION_PE32 = 0x10
SECTION_DXE_DEPEX = 0x13
SECTION_USER_INTERFACE = 0x15
SECTION_VOLUME_IMAGE = 0x17
SECTION_FREEFORM = 0x18
SECTION_RAW = 0x19

FILE_RAW = 0x01
FILE_FREEFORM = 0x02
FILE_DRIVER = 0x07
FILE_APPLICATION = 0x09
FILE_VOLUME_IMAGE = 0x0B
FILE_PAD = 0xF0

DEPEX_TRUE = bytes([0x06, 0x08])

_FFS2 = UUID("8c8ce578-8a3d-4f1c-9935-896185c32dd3")
_TOP_FILE = UUID("1ba0062e-c779-4582-8566-336ae8f78f09")
_PAD_FILE = UUID("ffffffff-ffff-ffff-ffff-ffffffffffff")
_LZMA = UUID("ee4e5898-3914-4259-9d6e-dc7bd79403cf")
_VOLUME_HEADER = struct.Struct("<16x16sQ4sIHH3xBII8x")
_VOLUME_ATTRIBUTES = 0x0000FEFF  # Memory mapped, and erased bytes are 0xFF.
_ALIGNED_LIKE_POOL = 0x00030000
_VOLUME_REVISION = 2
_BLOCK_SIZE = 4096
_ERASED = b"\xff"
_FILE_HEADER = struct.Struct("<16sBBBx3sB")
_FILE_WITHOUT_CHECKSUM = 0xAA
_FILE_STATE_VALID = 0xF8
_SECTION_HEADER_SIZE = 4
_GUID_DEFINED_HEADER = struct.Struct("<16sHH")
_PROCESSING_REQUIRED = 1
_LZMA_PROPERTIES_SIZE = 5


def _join(parts, alignment, filler):
    data = bytearray()
    for part in parts:
        data += filler * (-len(data) % alignment) + part
    return bytes(data)


def section(kind, data):
    return (_SECTION_HEADER_SIZE + len(data)).to_bytes(3, "little") + bytes([kind]) + data


def freeform_section(subtype, data):
    return section(SECTION_FREEFORM, subtype.bytes_le + data)


def join_sections(sections):
    return _join(sections, 4, b"\0")


def lzma_compress(data):
    """Returns an LZMA stream whose header states the size, as firmware decoders require."""
    options = {"id": lzma.FILTER_LZMA1, "preset": 6, "dict_size": max(len(data), _BLOCK_SIZE)}
    stream = lzma.compress(data, lzma.FORMAT_ALONE, filters=[options])
    header = stream[:_LZMA_PROPERTIES_SIZE] + struct.pack("<Q", len(data))
    return header + stream[len(header):]


def lzma_section(sections):
    data_offset = _SECTION_HEADER_SIZE + _GUID_DEFINED_HEADER.size
    header = _GUID_DEFINED_HEADER.pack(_LZMA.bytes_le, data_offset, _PROCESSING_REQUIRED)
    return section(SECTION_GUID_DEFINED, header + lzma_compress(join_sections(sections)))


def file(guid, kind, sections):
    body = join_sections(sections)
    size = (_FILE_HEADER.size + len(body)).to_bytes(3, "little")
    checksum = -sum(_FILE_HEADER.pack(guid.bytes_le, 0, 0, kind, size, 0)) & 0xFF
    return _FILE_HEADER.pack(guid.bytes_le, checksum, _FILE_WITHOUT_CHECKSUM, kind, size,
                             _FILE_STATE_VALID) + body


def volume(files, aligned=True, top=None):
    """A volume inside a section is not `aligned`. `top` is the raw contents of the file with
    which the last volume of a flash chip ends."""
    body = _join([*files, b""], 8, _ERASED)
    last = file(_TOP_FILE, FILE_RAW, [top]) if top else b""
    # What follows the files has room for a header: an erased one, or that of a pad file.
    blocks = -(-(_VOLUME_HEADER.size + len(body) + _FILE_HEADER.size + len(last)) // _BLOCK_SIZE)
    rest = _ERASED * (blocks * _BLOCK_SIZE - _VOLUME_HEADER.size - len(body) - len(last))
    if top:
        rest = file(_PAD_FILE, FILE_PAD, [rest[_FILE_HEADER.size :]])
    attributes = _VOLUME_ATTRIBUTES | (_ALIGNED_LIKE_POOL if aligned else 0)

    def header(checksum):
        return _VOLUME_HEADER.pack(_FFS2.bytes_le, blocks * _BLOCK_SIZE, b"_FVH", attributes,
                                   _VOLUME_HEADER.size, checksum, _VOLUME_REVISION, blocks,
                                   _BLOCK_SIZE)

    words = struct.unpack(f"<{_VOLUME_HEADER.size // 2}H", header(0))
    return header(-sum(words) & 0xFFFF) + body + rest + last
