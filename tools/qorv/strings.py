"""The driver's own texts: their names and string ids."""

import re

from .errors import SourceError

_NAME = re.compile(r"[A-Z][A-Za-z0-9]*")
_FIXED_ID = re.compile(r"^id: (\d+)$", re.MULTILINE)
_LAST_ID = 0xFFFE


def number_messages(messages):
    """Returns the messages by string id.

    An extracted comment "id: N" fixes a message's id; the others follow the highest fixed one.
    """
    numbered, floating, names = {}, [], set()
    for message in messages:
        if not _NAME.fullmatch(message.context or ""):
            raise SourceError(message.location, "msgctxt must be the text's name, in PascalCase")
        if message.context in names:
            raise SourceError(message.location, f"the name {message.context} is given twice")
        names.add(message.context)
        fixed = _FIXED_ID.search(message.comment)
        if not fixed:
            floating.append(message)
            continue
        number = int(fixed[1])
        if not 1 <= number <= _LAST_ID:
            raise SourceError(message.location, f"the id {number} is out of range")
        if number in numbered:
            raise SourceError(message.location,
                              f"the id {number} already belongs to {numbered[number].context}")
        numbered[number] = message
    numbered.update(enumerate(floating, start=max(numbered, default=0) + 1))
    return dict(sorted(numbered.items()))
