"""The "StdDefaults" and "MfgDefaults" images: streams of NVAR records."""

import struct

from .variables import Kind

_RECORD = struct.Struct("<4sH3sB16s")
_NO_NEWER_COPY = b"\xff\xff\xff"
_IN_USE, _INLINE_GUID, _ASCII_NAME = 0x80, 0x04, 0x02


def build_defaults(form_set, factory):
    """Returns one record for each variable of settings, with its standard or factory values."""
    values = {field: field.default for variable in form_set.variables
              for field in variable.fields.values() if field.default is not None}
    for item in form_set.items():
        if item.default is not None:
            values[item.storage] = item.factory_default if factory else item.default
    return b"".join(_record(variable, values) for variable in form_set.variables
                    if variable.kind == Kind.SETTINGS)


def _record(variable, values):
    data = bytearray(variable.size)
    for field in variable.fields.values():
        if field in values:
            data[field.offset:field.offset + field.width] = field.encode(values[field])
    tail = variable.stored_name.encode("ascii") + b"\0" + data
    return _RECORD.pack(b"NVAR", _RECORD.size + len(tail), _NO_NEWER_COPY,
                        _IN_USE | _INLINE_GUID | _ASCII_NAME, variable.guid.bytes_le) + tail
