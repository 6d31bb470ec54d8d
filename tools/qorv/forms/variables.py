"""The setup variables and their fields."""

import re
from dataclasses import dataclass, field
from enum import Enum
from uuid import UUID

ATTRIBUTE_BOOT_SERVICE = 0x2
_ATTRIBUTES = {"non-volatile": 0x1, "runtime": 0x4}
_LONGEST_NAME = 39
_FIELD_TYPE = re.compile(r"(?P<sign>[ui])(?P<bits>8|16|32|64)|text\[(?P<characters>[1-9]\d*)\]")

# What the setup makes of a template that a variable counts.
LISTS = {
    "boot-options": 1,
    "actions": 2,
    "driver-entries": 3,
    "languages": 5,
    "legacy-devices": 7,
    "secure-drives": 8,
    "form-sets": 14,
    "health-drivers": 16,
    "health-controllers": 17,
    "driver-options": 18,
}


class Kind(Enum):
    SETTINGS = "settings"  # Saved, and part of the default streams.
    ENGINE = "engine"  # Saved, but the engine decides its contents and size.
    READ_ONLY = "read-only"  # Published by someone else and never saved.
    CACHE_ONLY = "cache-only"  # Never in storage.
    DRIVER = "driver"  # Read and written through the form set's Config Access protocol.


@dataclass(eq=False)
class Field:
    variable: "Variable"
    name: str
    offset: int
    width: int
    signed: bool
    is_text: bool
    comment: str
    default: int | None = None  # For a field that no question sets.

    def __str__(self):
        return f"{self.variable.name}.{self.name}"

    @property
    def values(self):
        count = 1 << 8 * self.width
        return range(-count // 2, count // 2) if self.signed else range(count)

    def encode(self, value):
        return value.to_bytes(self.width, "little", signed=self.signed)


@dataclass(eq=False)
class Variable:
    index: int
    name: str
    stored_name: str
    guid: UUID
    size: int
    store_id: int
    comment: str
    attributes: int = ATTRIBUTE_BOOT_SERVICE
    kind: Kind = Kind.SETTINGS
    list_kind: int = 0
    callback_first: bool = False
    launch_paths: str = ""
    fields: dict = field(default_factory=dict)


class Declarations:
    """The named GUIDs and the variables of a description."""

    def __init__(self, root):
        self.guids = {}
        for line in root.take_all("guid"):
            name = line.name()
            self.guids[name] = self.guid(line)
        self.variables = {}
        for line in root.take_all("variable"):
            self._add(self._read_variable(line), line)

    def guid(self, line):
        word = line.word("a GUID")
        try:
            return self.guids.get(word) or UUID(word)
        except ValueError:
            raise line.error(f"`{word}` is not a GUID") from None

    def field(self, line):
        word = line.word("a field, such as Setup.FastBoot")
        variable, _, name = word.partition(".")
        if variable not in self.variables or name not in self.variables[variable].fields:
            raise line.error(f"unknown field `{word}`")
        return self.variables[variable].fields[name]

    def _add(self, variable, line):
        if variable.index != len(self.variables):
            raise line.error(f"the next variable's index is {len(self.variables)}")
        for other in self.variables.values():
            same_storage = (other.stored_name, other.guid) == (variable.stored_name, variable.guid)
            if same_storage or other.name == variable.name or other.store_id == variable.store_id:
                raise line.error(f"variable {other.index} has the same name or store id")
        self.variables[variable.name] = variable

    def _read_variable(self, line):
        index, name = line.number(), line.name()
        variable = Variable(index, name, name, self.guid(line.need("guid")),
                            line.need("size").number(range(1, 0x10000)), index + 1, line.comment)
        if child := line.take("name"):
            variable.stored_name = child.text().english
        if len(variable.stored_name) > _LONGEST_NAME or not variable.stored_name.isascii():
            raise line.error(f"a stored name has at most {_LONGEST_NAME} ASCII characters")
        if child := line.take("store-id"):
            variable.store_id = child.number(range(1, 0x10000))
        if child := line.take("attributes"):
            while child.peek():
                variable.attributes |= child.lookup(_ATTRIBUTES, "attribute")
        if child := line.take("kind"):
            variable.kind = child.lookup({kind.value: kind for kind in Kind}, "kind")
        if child := line.take("list"):
            variable.list_kind = child.lookup(LISTS, "list")
            variable.callback_first = child.accept("callback-first")
        if child := line.take("launches"):
            variable.launch_paths = child.text().english
            if len(variable.launch_paths) > _LONGEST_NAME:
                raise child.error(f"the paths take at most {_LONGEST_NAME} characters")
        for child in line.take_all("field"):
            _add_field(variable, child)
        return variable


def _add_field(variable, line):
    offset, type_name = line.number(), line.word("a type")
    match = _FIELD_TYPE.fullmatch(type_name)
    if not match:
        raise line.error(f"unknown type `{type_name}`")
    width = int(match["bits"]) // 8 if match["bits"] else 2 * int(match["characters"])
    new = Field(variable, line.name(), offset, width, match["sign"] == "i", not match["bits"],
                line.comment)
    if not new.is_text and line.accept("="):
        new.default = line.number(new.values)
    if offset + width > variable.size:
        raise line.error(f"{new} ends beyond the variable's {variable.size} bytes")
    for other in variable.fields.values():
        if other.name == new.name:
            raise line.error(f"{new} is given twice")
        if offset < other.offset + other.width and other.offset < offset + width:
            raise line.error(f"{new} overlaps {other}")
    variable.fields[new.name] = new
