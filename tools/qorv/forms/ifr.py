"""The forms package: a form set in the UEFI Internal Forms Representation."""

import struct
from contextlib import contextmanager
from dataclasses import dataclass
from enum import IntEnum
from uuid import UUID

from .. import hii
from .model import Block, ItemType
from .variables import Kind

DEFAULT_STANDARD = 0
DEFAULT_MANUFACTURING = 0x20  # The id under which the engine looks for it.

_PLATFORM_SETUP_CLASS = UUID("93039971-8545-4b04-b45e-32eb8326040e")
_EXTENSION_GUID = UUID("0f0b1735-87a0-4193-b266-538c38af48ce")
_EXTENDED_CLASS = 3
_EXTENDED_SUBCLASS = 4
_PACKAGE_HEADER_SIZE = 4
_SCOPE = 0x80
_NO_STORAGE = 0xFFFF
_READ_ONLY, _CALLBACK, _RESET_REQUIRED = 0x01, 0x04, 0x10
_DISPLAY_UNSIGNED, _DISPLAY_HEXADECIMAL = 0x10, 0x20
_STORED_IN_CLOCK = 0x10
_TYPE_BOOLEAN = 4


class Op(IntEnum):
    FORM = 0x01
    SUBTITLE = 0x02
    TEXT = 0x03
    ONE_OF = 0x05
    CHECKBOX = 0x06
    NUMERIC = 0x07
    PASSWORD = 0x08
    ONE_OF_OPTION = 0x09
    SUPPRESS_IF = 0x0A
    ACTION = 0x0C
    FORM_SET = 0x0E
    REF = 0x0F
    NO_SUBMIT_IF = 0x10
    EQ_ID_VAL = 0x12
    AND = 0x15
    OR = 0x16
    NOT = 0x17
    GRAY_OUT_IF = 0x19
    DATE = 0x1A
    TIME = 0x1B
    STRING = 0x1C
    REFRESH = 0x1D
    VARSTORE = 0x24
    VARSTORE_EFI = 0x26
    END = 0x29
    EQUAL = 0x2F
    NOT_EQUAL = 0x30
    GREATER_THAN = 0x31
    GREATER_EQUAL = 0x32
    LESS_THAN = 0x33
    LESS_EQUAL = 0x34
    BITWISE_AND = 0x35
    QUESTION_REF1 = 0x40
    UINT64 = 0x45
    TRUE = 0x46
    DEFAULT = 0x5B
    DEFAULTSTORE = 0x5C
    GUID = 0x5F


_OPERATORS = {
    "==": Op.EQUAL, "!=": Op.NOT_EQUAL, "<": Op.LESS_THAN, "<=": Op.LESS_EQUAL,
    ">": Op.GREATER_THAN, ">=": Op.GREATER_EQUAL, "&": Op.BITWISE_AND,
    "and": Op.AND, "or": Op.OR, "not": Op.NOT, "true": Op.TRUE,
}


@dataclass
class Placement:
    """Where an item or one of its checks lies, in bytes from the start of the package."""

    opcode: int | None
    condition: int | None


class FormsPackage:
    """The encoded package, and where everything in it went."""

    def __init__(self, form_set, strings):
        self.placements = {}  # By item: its own placement, then those of its checks.
        self._strings = strings
        self._code = bytearray()
        self._question_ids = {}
        for item in form_set.items():
            self._question_ids.setdefault(item.storage, item.question_id)
        self._form_set(form_set)
        self.data = hii.package(hii.PACKAGE_FORMS, self._code)

    def _position(self):
        return _PACKAGE_HEADER_SIZE + len(self._code)

    def _emit(self, opcode, body=b"", scope=0):
        self._code += bytes([opcode, len(body) + 2 | scope]) + body

    @contextmanager
    def _scope(self, opcode, body=b""):
        self._emit(opcode, body, _SCOPE)
        yield
        self._emit(Op.END)

    def _ids(self, *texts):
        return struct.pack(f"<{len(texts)}H", *map(self._strings.id, texts))

    def _form_set(self, form_set):
        class_guids = b"\x01" + _PLATFORM_SETUP_CLASS.bytes_le
        head = form_set.guid.bytes_le + self._ids(form_set.title, form_set.help) + class_guids
        with self._scope(Op.FORM_SET, head):
            for code, value in ((_EXTENDED_CLASS, form_set.form_class), (_EXTENDED_SUBCLASS, 0)):
                self._emit(Op.GUID, struct.pack("<16sBH", _EXTENSION_GUID.bytes_le, code, value))
            for default_id in (DEFAULT_STANDARD, DEFAULT_MANUFACTURING):
                self._emit(Op.DEFAULTSTORE, struct.pack("<HH", 0, default_id))
            for variable in form_set.variables:
                self._varstore(variable)
            for form in form_set.forms:
                with self._scope(Op.FORM, struct.pack("<H", form.id) + self._ids(form.title)):
                    self._body(form.body, None)

    def _varstore(self, variable):
        guid, name = variable.guid.bytes_le, variable.stored_name.encode("ascii") + b"\0"
        store_id = variable.store_id
        if variable.kind == Kind.DRIVER:
            self._emit(Op.VARSTORE, struct.pack("<16sHH", guid, store_id, variable.size) + name)
        else:
            head = struct.pack("<H16sIH", store_id, guid, variable.attributes, variable.size)
            self._emit(Op.VARSTORE_EFI, head + name)

    def _body(self, body, outermost_condition):
        for node in body:
            if isinstance(node, Block):
                condition = outermost_condition or self._position()
                with self._scope(Op.SUPPRESS_IF if node.hides else Op.GRAY_OUT_IF):
                    self._expression(node.condition)
                    self._body(node.body, condition)
            else:
                self.placements[node] = [Placement(self._position(), outermost_condition)]
                self._item(node)

    def _expression(self, terms):
        first, *rest = map(self._term, terms)
        if not rest:
            self._emit(*first)
            return
        with self._scope(*first):
            for term in rest:
                self._emit(*term)

    def _term(self, term):
        if term.operator == "number":
            return Op.UINT64, struct.pack("<Q", term.value)
        if not term.field:
            return _OPERATORS[term.operator], b""
        question = self._question_ids[term.field]
        if term.operator == "field":
            return Op.QUESTION_REF1, struct.pack("<H", question)
        return Op.EQ_ID_VAL, struct.pack("<HH", question, term.value)

    def _item(self, item):
        if item.type == ItemType.SUBTITLE:
            self._emit(Op.SUBTITLE, self._ids(item.prompt, item.help) + b"\0")
        elif item.type == ItemType.TEXT:
            self._emit(Op.TEXT, self._ids(item.prompt, item.help, item.value))
        elif item.type == ItemType.LINK:
            self._emit(Op.REF, self._question_header(item) + struct.pack("<H", item.target.id))
        else:
            opcode, tail = _question_tail(item)
            with self._scope(opcode, self._question_header(item) + tail):
                self._question_scope(item)

    def _question_header(self, item):
        flags = (_READ_ONLY * item.read_only | _CALLBACK * item.callback
                 | _RESET_REQUIRED * item.reset_required)
        storage = item.storage
        place = (storage.variable.store_id, storage.offset) if storage else (0, _NO_STORAGE)
        return (self._ids(item.prompt, item.help)
                + struct.pack("<HHHB", item.question_id, *place, flags))

    def _question_scope(self, item):
        # The options come first: the setup takes the opcode after a template for their pattern.
        for option in item.options:
            body = self._ids(option.text) + b"\0" + _typed_value(item, option.value)
            if option.hide_if:
                with self._scope(Op.SUPPRESS_IF):
                    self._expression(option.hide_if)
                    self._emit(Op.ONE_OF_OPTION, body)
            else:
                self._emit(Op.ONE_OF_OPTION, body)
        for default_id, value in default_entries(item):
            self._emit(Op.DEFAULT, struct.pack("<H", default_id) + _typed_value(item, value))
        if item.refresh_seconds:
            self._emit(Op.REFRESH, bytes([item.refresh_seconds]))
        for check in item.checks:
            self.placements[item].append(Placement(None, self._position()))
            with self._scope(Op.NO_SUBMIT_IF, self._ids(check.message)):
                self._expression(check.condition)


def default_entries(item):
    if item.default is None:
        return []
    return [(DEFAULT_STANDARD, item.default), (DEFAULT_MANUFACTURING, item.factory_default)]


def _size_code(field):
    return field.width.bit_length() - 1


def _typed_value(item, value):
    code = _TYPE_BOOLEAN if item.type == ItemType.CHECKBOX else _size_code(item.storage)
    return bytes([code]) + item.storage.encode(value)


def _limits(item):
    display = _DISPLAY_HEXADECIMAL if item.hexadecimal else _DISPLAY_UNSIGNED
    flags = _size_code(item.storage) | (0 if item.storage.signed else display)
    limits = map(item.storage.encode, (item.minimum, item.maximum, item.step))
    return bytes([flags]) + b"".join(limits)


def _question_tail(item):
    """Returns a question's opcode and what follows the header that all questions share."""
    match item.type:
        case ItemType.CHOICE:
            return Op.ONE_OF, _limits(item)
        case ItemType.NUMBER:
            return Op.NUMERIC, _limits(item)
        case ItemType.CHECKBOX:
            return Op.CHECKBOX, bytes([(item.default or 0) | (item.factory_default or 0) << 1])
        case ItemType.STRING:
            return Op.STRING, bytes([item.minimum, item.maximum, 0])
        case ItemType.PASSWORD:
            return Op.PASSWORD, struct.pack("<HH", item.minimum, item.maximum)
        case ItemType.DATE:
            return Op.DATE, bytes([_STORED_IN_CLOCK])
        case ItemType.TIME:
            return Op.TIME, bytes([_STORED_IN_CLOCK])
        case ItemType.ACTION:
            return Op.ACTION, struct.pack("<H", 0)
