"""HII packages and package lists, as the UEFI standard lays them out."""

import struct

from .catalog import LANGUAGES

PACKAGE_FORMS = 0x02
PACKAGE_STRINGS = 0x04
PACKAGE_END = 0xDF

LANGUAGE_NAME_ID = 1

_BLOCK_END = 0x00
_BLOCK_STRING_UCS2 = 0x14
_BLOCK_SKIP2 = 0x21
_PACKAGE_HEADER_SIZE = 4
_STRING_HEADER = struct.Struct("<II32xH")
_LIST_HEADER = struct.Struct("<16sI")


def utf16z(text):
    return (text + "\0").encode("utf-16-le")


def package(kind, body):
    return struct.pack("<I", kind << 24 | _PACKAGE_HEADER_SIZE + len(body)) + body


def string_package(language, texts):
    """Returns the package of one language; texts is a dictionary by string id."""
    tag = language.encode("ascii") + b"\0"
    header_size = _PACKAGE_HEADER_SIZE + _STRING_HEADER.size + len(tag)
    body = bytearray(_STRING_HEADER.pack(header_size, header_size, LANGUAGE_NAME_ID) + tag)
    next_id = 1
    for string_id, text in sorted(texts.items()):
        if string_id > next_id:
            body += struct.pack("<BH", _BLOCK_SKIP2, string_id - next_id)
        body += bytes([_BLOCK_STRING_UCS2]) + utf16z(text)
        next_id = string_id + 1
    body.append(_BLOCK_END)
    return package(PACKAGE_STRINGS, body)


def string_packages(table, languages=LANGUAGES):
    """Returns one package for each language; table maps string ids to texts by language."""
    return [
        string_package(language, {number: texts[language] for number, texts in table.items()})
        for language in languages
    ]


def package_list(guid, packages):
    body = b"".join(packages) + package(PACKAGE_END, b"")
    return _LIST_HEADER.pack(guid.bytes_le, _LIST_HEADER.size + len(body)) + body
