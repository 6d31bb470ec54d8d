"""A form set as the description gives it, before it takes any binary shape."""

from dataclasses import dataclass, field
from enum import Enum, IntEnum, auto
from uuid import UUID

from .syntax import Text
from .variables import Field


class ItemType(Enum):
    SUBTITLE = auto()
    TEXT = auto()
    LINK = auto()
    ACTION = auto()
    CHOICE = auto()
    CHECKBOX = auto()
    NUMBER = auto()
    STRING = auto()
    PASSWORD = auto()
    DATE = auto()
    TIME = auto()


class Access(IntEnum):
    """What remains of an item for someone who gave the user password."""

    EVERYONE = 0
    GREY_FOR_USER = 2
    HIDE_FROM_USER = 3


@dataclass(eq=False)
class Slot:
    """A string that the board's code sets at run time; it never shares its id with another."""

    name: str
    text: Text


@dataclass
class Option:
    value: int
    text: Text | Slot
    hide_if: list | None = None


@dataclass
class Check:
    """A condition under which the settings cannot be saved, and what to say then."""

    message: Text
    condition: list


@dataclass(eq=False)
class Item:
    type: ItemType
    location: object
    name: str = ""
    prompt: Text | Slot | None = None
    help: Text | None = None
    value: Text | Slot | None = None  # The second column of a text.
    target: "Form | None" = None
    storage: Field | None = None
    options: list = field(default_factory=list)
    minimum: int = 0  # Of a number's value, or of a string's length.
    maximum: int = 0
    step: int = 1
    hexadecimal: bool = False
    default: int | None = None
    factory_default: int | None = None
    read_only: bool = False
    callback: bool = False
    reset_required: bool = False
    access: Access = Access.EVERYONE
    refresh_seconds: int = 0
    periodic: bool = False  # An action that the setup calls back on every tick.
    checks: list = field(default_factory=list)
    question_id: int = 0
    key: int = 0  # Identifies the item inside its form, across builds.

    @property
    def is_question(self):
        return self.type not in (ItemType.SUBTITLE, ItemType.TEXT)


@dataclass(eq=False)
class Block:
    """Items that a condition hides or greys out."""

    hides: bool
    condition: list
    body: list
    is_mark: bool = False  # The condition never holds; it only tells the setup what the item is.


@dataclass(eq=False)
class Form:
    id: int
    name: str
    title: Text | Slot
    location: object
    body: list = field(default_factory=list)
    parent: "Form | None" = None

    def items(self):
        return [node for node in walk(self.body) if isinstance(node, Item)]


@dataclass
class FormSet:
    guid: UUID
    title: Text
    help: Text | None
    form_class: int
    variables: list
    forms: list = field(default_factory=list)
    named_strings: dict = field(default_factory=dict)

    def items(self):
        return [item for form in self.forms for item in form.items()]


def walk(body):
    """Yields every block and item in the order of the description."""
    for node in body:
        yield node
        if isinstance(node, Block):
            yield from walk(node.body)
