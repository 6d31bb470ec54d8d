"""Reading what a form holds."""

from dataclasses import replace

from .expression import Term, bit_is_clear, mark, read_condition
from .model import Access, Block, Check, Item, ItemType, Option, Slot
from .syntax import Text
from .variables import LISTS, Kind

# The actions of the setup program that an item can run, by the number that it knows them under.
COMMANDS = {
    "save-and-exit": 1,
    "exit-without-saving": 2,
    "save": 3,
    "discard": 4,
    "load-defaults": 5,
    "save-user-defaults": 6,
    "restore-user-defaults": 7,
    "save-and-reset": 9,
    "reset-without-saving": 10,
    "flash-tool": 0x27,
    "secure-erase": 0x28,
}

# The setup recognises its special items by the constant that their condition compares with.
_TEMPLATE_MARK = 0xFFFF
_PERIODIC_MARK = 11
_LAUNCH_MARK = 1
_SEPARATOR = Text(":--:", translated=False)
_EMPTY = Text("", translated=False)
_ACCESS = {"grey": Access.GREY_FOR_USER, "hide": Access.HIDE_FROM_USER}
_LONGEST_STRING = 255


class BodyReader:
    """Turns the lines of one form into blocks and items."""

    def __init__(self, declarations, form_set, form):
        self.declarations = declarations
        self.form_set = form_set
        self.form = form
        self.readers = {
            "hide-if": self._conditional,
            "grey-if": self._conditional,
            "each": self._each,
            "subtitle": self._subtitle,
            "separator": self._separator,
            "text": self._text,
            "link": self._link,
            "command": self._command,
            "launch": self._launch,
            "action": self._action,
            "date": self._clock,
            "time": self._clock,
            "choice": self._choice,
            "checkbox": self._checkbox,
            "number": self._number,
            "string": self._string,
            "password": self._string,
        }

    def read(self, line):
        return [node for child in line.take_all(*self.readers)
                for node in self.readers[child.keyword](child)]

    def _conditional(self, line):
        condition = read_condition(line, self.declarations)
        return [Block(line.keyword == "hide-if", condition, self.read(line))]

    def _each(self, line):
        count = self.declarations.field(line)
        if not count.variable.list_kind:
            raise line.error(f"{count.variable.name} counts no list")
        body = self.read(line)
        if len(body) != 1 or getattr(body[0], "type", None) not in (ItemType.LINK, ItemType.CHOICE):
            raise line.error("`each` holds exactly one `link` or `choice`")
        body[0].name += f"Of{count.variable.name}"
        return [Block(True, mark(count, _TEMPLATE_MARK), body, is_mark=True)]

    def _subtitle(self, line):
        return [Item(ItemType.SUBTITLE, line.location, prompt=self.text(line))]

    def _separator(self, line):
        return [Item(ItemType.TEXT, line.location, prompt=_SEPARATOR)]

    def _text(self, line):
        item = Item(ItemType.TEXT, line.location, prompt=self.text(line))
        item.value = self.text(line) if line.peek() else _EMPTY
        if child := line.take("help"):
            item.help = child.text()
        if not (live := line.take("live")):
            return [item]
        if not isinstance(item.value, Slot):
            raise live.error("only a text with a named value can be live")
        # The setup redraws the row in front of a periodic action after each of its callbacks.
        action = Item(ItemType.ACTION, line.location, item.value.name, callback=True, periodic=True)
        marked = Block(True, mark(self.declarations.field(live), _PERIODIC_MARK), [action])
        return [item, Block(True, [Term("true")], [marked])]

    def _link(self, line):
        target = line.lookup({form.name: form for form in self.form_set.forms}, "form")
        item = Item(ItemType.LINK, line.location, f"Open{target.name}", target=target)
        item.prompt = line.text() if line.has_text() else target.title
        return [self._question(line, item)]

    def _command(self, line):
        name = "".join(word.capitalize() for word in line.peek().split("-"))
        number = line.lookup(COMMANDS, "command")
        for variable in self.form_set.variables:
            if variable.list_kind == LISTS["actions"] and variable.fields:
                return self._marked_link(line, name, next(iter(variable.fields.values())), number)
        raise line.error("`command` needs a variable with `list actions` and a field")

    def _launch(self, line):
        field = self.declarations.field(line)
        if not field.variable.launch_paths:
            raise line.error(f"{field.variable.name} launches nothing")
        return self._marked_link(line, field.variable.name, field, _LAUNCH_MARK)

    def _marked_link(self, line, name, field, number):
        item = Item(ItemType.LINK, line.location, name, line.text(), target=self.form)
        return [Block(True, mark(field, number), [self._question(line, item)], is_mark=True)]

    def _action(self, line):
        item = Item(ItemType.ACTION, line.location, line.name(), line.text(), callback=True)
        return [self._question(line, item)]

    def _clock(self, line):
        item = Item(ItemType[line.keyword.upper()], line.location, line.name(), line.text())
        return [self._question(line, item)]

    def _choice(self, line):
        item = self._stored(line, ItemType.CHOICE)
        for child in line.take_all("option"):
            option = Option(child.number(item.storage.values), child.text())
            if child.accept("unless"):
                option.hide_if = read_condition(child, self.declarations)
            item.options.append(option)
        if child := line.take("option-for-each-bit"):
            item.options += self._bit_options(child)
        values = [option.value for option in item.options]
        if not values or len(set(values)) != len(values):
            raise line.error("`choice` needs options, each with a value of its own")
        item.minimum, item.maximum = min(values), max(values)
        return [_with_defaults(line, item, values)]

    def _bit_options(self, line):
        field, name = self.declarations.field(line), line.name()
        return [
            Option(bit, _new_slot(line, self.form_set, f"{name}{bit}"), bit_is_clear(field, bit))
            for bit in range(8 * field.width)
        ]

    def _checkbox(self, line):
        item = self._stored(line, ItemType.CHECKBOX)
        if item.storage.width != 1:
            raise line.error(f"a checkbox needs one byte, and {item.storage} is wider")
        return [_with_defaults(line, item, (0, 1))]

    def _number(self, line):
        item = self._stored(line, ItemType.NUMBER)
        limits, values = line.need("range"), item.storage.values
        item.minimum = limits.number(values)
        item.maximum = limits.number(range(item.minimum, values.stop))
        if limits.accept("step"):
            item.step = limits.number(range(values.stop))
        item.hexadecimal = limits.accept("hexadecimal")
        if item.help:
            shown = "\n[{:X} ... {:X}]" if item.hexadecimal else "\n[{} ... {}]"
            item.help = replace(item.help, suffix=shown.format(item.minimum, item.maximum))
        return [_with_defaults(line, item, range(item.minimum, item.maximum + 1))]

    def _string(self, line):
        item = self._stored(line, ItemType[line.keyword.upper()])
        item.maximum = item.storage.width // 2
        if item.maximum > _LONGEST_STRING:
            raise line.error(f"a question holds at most {_LONGEST_STRING} characters")
        if child := line.take("shortest"):
            item.minimum = child.number(range(item.maximum + 1))
        return [item]

    def _stored(self, line, item_type):
        storage = self.declarations.field(line)
        if storage.is_text != (item_type in (ItemType.STRING, ItemType.PASSWORD)):
            raise line.error(f"`{line.keyword}` does not fit the type of {storage}")
        prefix = storage.variable.name if storage.variable.index else ""
        item = Item(item_type, line.location, prefix + storage.name, line.text(), storage=storage)
        if child := line.take("refresh"):
            item.refresh_seconds = child.number(range(1, 0x100))
        for child in line.take_all("refuse-save"):
            message = child.text()
            child.expect("if")
            item.checks.append(Check(message, read_condition(child, self.declarations)))
        item.read_only = bool(line.take("read-only"))
        item.reset_required = bool(line.take("reset-required"))
        return self._question(line, item)

    def _question(self, line, item):
        if child := line.take("help"):
            item.help = child.text()
        if child := line.take("for-user"):
            item.access = child.lookup(_ACCESS, "access rule")
        if line.take("callback"):
            item.callback = True
        return item

    def text(self, line):
        return read_text_or_slot(line, self.form_set)


def read_text_or_slot(line, form_set):
    """Reads a text in quotes, or the name of a string that the board's code fills in."""
    return line.text() if line.has_text() else _new_slot(line, form_set, line.name())


def _new_slot(line, form_set, name):
    if name in form_set.named_strings:
        raise line.error(f"the string {name} is given twice")
    form_set.named_strings[name] = Slot(name, line.text() if line.has_text() else _EMPTY)
    return form_set.named_strings[name]


def _with_defaults(line, item, allowed):
    def read(child):
        value = child.number(item.storage.values)
        if value not in allowed:
            raise child.error(f"the question does not offer the value {value}")
        return value

    if item.storage.variable.kind in (Kind.SETTINGS, Kind.DRIVER):
        item.default = item.factory_default = read(line.need("default"))
        if child := line.take("factory-default"):
            item.factory_default = read(child)
    return item
