"""Reading a whole description into a checked form set."""

import zlib

from ..errors import SourceError
from .expression import Term
from .items import BodyReader, read_text_or_slot
from .model import Block, Form, FormSet, Item, ItemType, Slot, walk
from .syntax import read_description
from .variables import Declarations

# A `driver-entries` list calls back with an entry's number in place of a question id.
_FIRST_QUESTION_ID = 0x100


def read_form_set(paths):
    root = read_description(paths)
    declarations = Declarations(root)
    form_set = _read_header(root.need("formset"), declarations)
    for line in root.take_all("message"):
        if not isinstance(read_text_or_slot(line, form_set), Slot):
            raise line.error("`message` needs a name")
    lines = root.take_all("form")
    if not lines:
        raise root.error("the description has no `form`")
    for line in lines:
        _declare_form(line, form_set)
    for line, form in zip(lines, form_set.forms):
        form.body = BodyReader(declarations, form_set, form).read(line)
    root.check_all_read()

    _add_hidden_questions(form_set)
    _link_parents(form_set)
    _check_defaults_agree(form_set)
    for form in form_set.forms:
        _check_access(form)
        _assign_keys(form)
    questions = (item for item in form_set.items() if item.is_question)
    for number, item in enumerate(questions, start=_FIRST_QUESTION_ID):
        item.question_id = number
    return form_set


def _read_header(line, declarations):
    help_line, class_line = line.take("help"), line.take("class")
    return FormSet(declarations.guid(line.need("guid")), line.text(),
                   help_line.text() if help_line else None,
                   class_line.number() if class_line else 0,
                   list(declarations.variables.values()))


def _declare_form(line, form_set):
    form = Form(line.number(range(1, 0x10000)), line.name(), line.text(), line.location)
    for other in form_set.forms:
        if other.id == form.id or other.name == form.name:
            raise line.error(f"the form at {other.location} has the same id or name")
    form_set.forms.append(form)


def _conditions(form_set):
    for form in form_set.forms:
        for node in walk(form.body):
            if isinstance(node, Block):
                yield node.condition
            else:
                yield from (option.hide_if for option in node.options if option.hide_if)
                yield from (check.condition for check in node.checks)


def _add_hidden_questions(form_set):
    """IFR conditions can only name questions, so each field that they test needs one."""
    asked = {item.storage for item in form_set.items()}
    tested = dict.fromkeys(term.field for condition in _conditions(form_set)
                           for term in condition if term.field)
    first = form_set.forms[0]
    hidden = [
        Item(ItemType.NUMBER, first.location, f"Hidden{field.variable.name}{field.name}",
             storage=field, maximum=field.values.stop - 1)
        for field in tested if field not in asked
    ]
    if hidden:
        first.body.append(Block(True, [Term("true")], hidden))


def _link_parents(form_set):
    """A form's parent is the form that is the first to link to it, going down from the top."""
    reached = [form_set.forms[0]]
    for form in reached:
        for item in form.items():
            if item.target and item.target not in reached:
                item.target.parent = form
                reached.append(item.target)
    for form in form_set.forms:
        if form not in reached:
            raise SourceError(form.location, f"no link leads to the form {form.name}")


def _check_defaults_agree(form_set):
    first = {}
    for item in form_set.items():
        if item.default is None:
            continue
        other = first.setdefault(item.storage, item)
        if (other.default, other.factory_default) != (item.default, item.factory_default):
            raise SourceError(item.location,
                              f"{other.location} gives {item.storage} other defaults")


def _check_access(form):
    for block in walk(form.body):
        if isinstance(block, Block) and not block.is_mark:
            for item in walk(block.body):
                if isinstance(item, Item) and item.access:
                    raise SourceError(item.location,
                                      "`for-user` would override the condition around this item")


def _assign_keys(form):
    """Keys depend on names alone: favourites store them, and must survive a firmware update."""
    taken = set()
    for item in form.items():
        if item.is_question:
            item.key = zlib.crc32(item.name.encode())
            while item.key in taken:
                item.key = zlib.crc32(item.name.encode(), item.key)
            taken.add(item.key)
