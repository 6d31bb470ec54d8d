"""Boot#### and Key#### variables, as an operating system's installer writes them."""

import struct
import zlib

ACTIVE = 1
END_NODE = b"\x7f\xff\x04\x00"
GPT = 2
ONE_KEY = 1 << 30


def _text(text):
    return (text + "\0").encode("utf-16-le")


def _media_node(subtype, data):
    return struct.pack("<BBH", 4, subtype, 4 + len(data)) + data


def file_on(partition, path):
    """The short-form device path of a file on a partition that make_disk returned."""
    where = struct.pack(
        "<IQQ16sBB",
        partition.number,
        partition.start,
        partition.sectors,
        partition.guid.bytes_le,
        GPT,
        GPT,
    )
    return _media_node(1, where) + _media_node(4, _text(path)) + END_NODE


def add_option(variables, number, path, arguments="", description="Test"):
    value = struct.pack("<IH", ACTIVE, len(path)) + _text(description) + path
    variables.set(f"Boot{number:04X}", value + (_text(arguments) if arguments else b""))


def add_key(variables, number, option, character):
    crc = zlib.crc32(variables.get(f"Boot{option:04X}"))
    variables.set(
        f"Key{number:04X}", struct.pack("<IIHHH", ONE_KEY, crc, option, 0, ord(character))
    )


def words(*numbers):
    return struct.pack(f"<{len(numbers)}H", *numbers)
