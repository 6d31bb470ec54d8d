"""The SetupDataBlob: the engine's page, control and variable tables, compiled ahead of time."""

import struct

from ..hii import utf16z
from .ifr import default_entries
from .model import ItemType
from .variables import Kind

_SIGNATURE = b"QORV SETUP DATA"
_HEADER = struct.Struct("<20s16s4x7I")
_PAGE_INFO_SIZE = 16
_VARIABLE = struct.Struct("<16s80sIII12xH6x")
_PAGE = struct.Struct("<8xHH2xHHH8xI")
_CONTROL = struct.Struct("<8xIH2xB3xHHH2xIH2xHHQqHHH2x")
_FORM_SET_KEY = struct.Struct("<16sH2x")
_ALIGNMENT = 8

_KIND_EFI, _KIND_NEVER_WRITTEN, _KIND_CACHE_ONLY = 0x1000, 0x2, 0x4
_KIND_FLAGS = {
    Kind.SETTINGS: _KIND_EFI,
    Kind.ENGINE: _KIND_EFI,
    Kind.READ_ONLY: _KIND_EFI | _KIND_NEVER_WRITTEN,
    Kind.CACHE_ONLY: _KIND_EFI | _KIND_NEVER_WRITTEN | _KIND_CACHE_ONLY,
    Kind.DRIVER: 0,
}
_SPECIAL_LIST, _SPECIAL_VOLUME_FILE, _SPECIAL_PATHS, _SPECIAL_CALLBACK_FIRST = 1, 2, 4, 8

_CONTROL_TYPES = {
    ItemType.LINK: 1, ItemType.TEXT: 3, ItemType.DATE: 4, ItemType.TIME: 5, ItemType.CHOICE: 6,
    ItemType.SUBTITLE: 8, ItemType.CHECKBOX: 10, ItemType.NUMBER: 11, ItemType.PASSWORD: 13,
    ItemType.STRING: 19, ItemType.ACTION: 27,
}
_CONTROL_TYPE_NO_SUBMIT = 22
_VISIBLE, _RESET_REQUIRED, _READ_ONLY, _CALLBACK = 0x1, 0x8, 0x10, 0x20
_ACCESS_SHIFT, _REFRESH_SHIFT = 1, 8
_TICKS_PER_SECOND = 5
_NO_TARGET = 0xFFFF

# Page 0 is the engine's root page and key 0 its form set; the description's come after them.
_FIRST_PAGE = 1
_FORM_SET_ID = 1
_FIRST_ROOT_LINK_OFFSET = 27  # In the IFR that the engine writes for the root page.


def build_setup_data(form_set, package, strings):
    pages, controls = _PageTables(form_set, package, strings).build()
    keys = [_FORM_SET_KEY.pack(bytes(16), 0),
            _FORM_SET_KEY.pack(form_set.guid.bytes_le, form_set.form_class)]
    page_list_offset = _aligned_size(_HEADER.size) + _PAGE_INFO_SIZE
    sections = [
        bytes(_PAGE_INFO_SIZE),
        _record_list(pages, base=page_list_offset),
        controls,
        _record_list([_variable_record(variable) for variable in form_set.variables]),
        struct.pack("<I4x", len(package.data)),
        _record_list(list(_special_records(form_set.variables))),
        _record_list(keys),
    ]
    body, offsets = b"", []
    for section in sections:
        offsets.append(_aligned_size(_HEADER.size) + len(body))
        body += _aligned(section)
    return _aligned(_HEADER.pack(_SIGNATURE, form_set.guid.bytes_le, *offsets)) + body


def _aligned_size(size):
    return size + -size % _ALIGNMENT


def _aligned(data):
    return data.ljust(_aligned_size(len(data)), b"\0")


def _record_list(records, base=0):
    """Returns a count, each record's offset from the list's start plus base, and the records."""
    offsets, position = [], base + _aligned_size(4 + 4 * len(records))
    for record in records:
        offsets.append(position)
        position += len(record)
    return _aligned(struct.pack(f"<I{len(records)}I", len(records), *offsets)) + b"".join(records)


def _variable_record(variable):
    return _VARIABLE.pack(variable.guid.bytes_le, utf16z(variable.stored_name), variable.attributes,
                          variable.store_id, _KIND_FLAGS[variable.kind], variable.size)


def _special_records(variables):
    for variable in variables:
        guid = variable.guid.bytes_le
        if variable.list_kind:
            flags = _SPECIAL_LIST | _SPECIAL_CALLBACK_FIRST * variable.callback_first
            yield _VARIABLE.pack(guid, b"", 0, variable.list_kind, flags, 0)
        elif variable.launch_paths:
            flags = _SPECIAL_VOLUME_FILE | _SPECIAL_PATHS
            yield _VARIABLE.pack(guid, utf16z(variable.launch_paths), 0, 0, flags, 0)


def _control_flags(item):
    if item.periodic:
        ticks = 1
    elif item.type in (ItemType.DATE, ItemType.TIME):
        ticks = _TICKS_PER_SECOND
    else:
        ticks = min(item.refresh_seconds * _TICKS_PER_SECOND, 0xFF)
    return (_VISIBLE | item.access << _ACCESS_SHIFT | _RESET_REQUIRED * item.reset_required
            | _READ_ONLY * item.read_only | _CALLBACK * item.callback | ticks << _REFRESH_SHIFT)


def _control_head(control_type, page, *, variable=0, question=0, defaults=0, target=_NO_TARGET,
                  flags=_VISIBLE, help_id=0, key=0, opcode=0, condition=0, width=0, prompt=0):
    return _CONTROL.pack(variable, question, defaults, control_type, page, target, flags, help_id,
                         key & 0xFFFF, key >> 16, opcode, condition, width, width, prompt)


class _PageTables:
    def __init__(self, form_set, package, strings):
        self.forms = form_set.forms
        self.package = package
        self.strings = strings
        self.page_ids = {form: page for page, form in enumerate(self.forms, start=_FIRST_PAGE)}
        self.controls = bytearray()

    def build(self):
        """Returns the page records and the control area."""
        root_link = _control_head(_CONTROL_TYPES[ItemType.LINK], 0, target=_FIRST_PAGE,
                                  opcode=_FIRST_ROOT_LINK_OFFSET)
        pages = [self._page((0, 0, 0, 0, 0), [root_link])]
        for form, page in self.page_ids.items():
            head = (_FORM_SET_ID, form.id, self.strings.id(form.title), page,
                    self.page_ids.get(form.parent, 0))
            records = [record for item in form.items() for record in self._records(item, page)]
            pages.append(self._page(head, records))
        return pages, bytes(self.controls)

    def _page(self, head, records):
        page = _PAGE.pack(*head, len(records))
        for record in records:
            page += struct.pack("<I", len(self.controls))
            self.controls += _aligned(record)
        return _aligned(page)

    def _records(self, item, page):
        place, *checks = self.package.placements[item]
        entries = [(number, item.storage.encode(value)) for number, value in default_entries(item)]
        record = _control_head(
            _CONTROL_TYPES[item.type], page,
            variable=item.storage.variable.index if item.storage else 0,
            question=item.question_id,
            defaults=len(entries),
            target=self.page_ids.get(item.target, _NO_TARGET),
            flags=_control_flags(item),
            help_id=self.strings.id(item.help),
            key=item.key,
            opcode=place.opcode,
            # The engine adds the opcode's address, so this offset is negative.
            condition=place.condition - place.opcode if place.condition else 0,
            width=item.storage.width if entries else 0,
            prompt=self.strings.id(item.prompt))
        if entries:
            record += item.storage.encode(item.factory_default) + item.storage.encode(item.default)
            record += b"".join(struct.pack("<H", number) + value for number, value in entries)
        yield record
        for check in checks:
            yield _control_head(_CONTROL_TYPE_NO_SUBMIT, page, condition=check.condition)
