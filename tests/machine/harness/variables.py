"""Reads and writes the stock firmware's variable file."""

import struct
import uuid
from dataclasses import dataclass

GLOBAL = uuid.UUID("8be4df61-93ca-11d2-aa0d-00e098032b8c")
# The board keeps these two global variables under its own GUID.
BOARD = uuid.UUID("b0a4d17c-62e9-4f35-9c08-7e51d3a6f2b4")
KEPT_BY_BOARD = ("Timeout", "PlatformLang")
STORED_BOOT, STORED_RUNTIME = 3, 7

VOLUME_HEADER_LENGTH = 48
STORE_HEADER_SIZE = 28
HEADER = struct.Struct("<HBxI28xII16s")
START = 0x55AA
STATE_OFFSET = 2
LIVE, BEING_REPLACED, DELETED = 0x3F, 0x3E, 0x3C


@dataclass(frozen=True)
class Record:
    offset: int
    state: int
    name: str
    guid: uuid.UUID
    attributes: int
    value: bytes


class VariableStore:
    """May be read at any time, and written while no guest runs on it."""

    def __init__(self, file):
        self._file = file

    def record(self, name, guid=None):
        """The variable, under any GUID when none is given; None when it does not exist."""
        guid = BOARD if name in KEPT_BY_BOARD else guid
        found = [r for r in self._scan()[0] if r.name == name and guid in (None, r.guid)]
        return max(found, key=lambda record: record.state == LIVE, default=None)

    def get(self, name, guid=None):
        record = self.record(name, guid)
        return record and record.value

    def names(self):
        return {record.name for record in self._scan()[0]}

    def set(self, name, value, guid=GLOBAL, attributes=STORED_RUNTIME):
        """An empty value deletes the variable."""
        guid = BOARD if name in KEPT_BY_BOARD else guid
        old, end = self.record(name, guid), self._scan()[1]
        encoded = (name + "\0").encode("utf-16-le")
        with open(self._file, "r+b") as file:
            if old:
                file.seek(old.offset + STATE_OFFSET)
                file.write(bytes([DELETED]))
            if value:
                file.seek(end)
                file.write(
                    HEADER.pack(START, LIVE, attributes, len(encoded), len(value), guid.bytes_le)
                )
                file.write(encoded + value)

    def _scan(self):
        """The records that count, and where the free space begins."""
        data = self._file.read_bytes()
        offset = struct.unpack_from("<H", data, VOLUME_HEADER_LENGTH)[0] + STORE_HEADER_SIZE
        records = []
        while True:
            start, state, attributes, name_size, size, guid = HEADER.unpack_from(data, offset)
            name_at = offset + HEADER.size
            end = name_at + name_size + size
            if start != START or end > len(data):
                return records, offset
            if state in (LIVE, BEING_REPLACED):
                name = data[name_at : name_at + name_size - 2].decode("utf-16-le")
                guid = uuid.UUID(bytes_le=guid)
                records.append(
                    Record(offset, state, name, guid, attributes, data[end - size : end])
                )
            offset = (end + 3) & ~3
