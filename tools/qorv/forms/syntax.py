"""The description's surface: a line is a keyword and its arguments; indentation nests lines."""

import re
from dataclasses import dataclass, field
from pathlib import Path

from ..errors import Location, SourceError

_TOKEN = re.compile(r"""\s*(?:
    \#\s*(?P<comment>.*)
  | (?P<token>"(?:\\.|[^"\\])*" | '(?:\\.|[^'\\])*' | [=!<>]= | [=<>&()] | [^\s"'\#=!<>&()]+)
)""", re.VERBOSE)
_NAME = re.compile(r"[A-Z][A-Za-z0-9]*")


@dataclass(frozen=True)
class Text:
    """Something to show. Double quotes mark a text to translate, single quotes one to leave."""

    english: str
    translated: bool = True
    location: Location = field(default=None, compare=False)
    suffix: str = ""  # Follows the text in every language.


@dataclass
class Line:
    """One line, and a cursor over its arguments."""

    keyword: str
    arguments: list
    location: Location
    comment: str = ""
    children: list = field(default_factory=list)
    taken: bool = False

    def error(self, reason):
        return SourceError(self.location, reason)

    def peek(self):
        return self.arguments[0] if self.arguments else ""

    def accept(self, word):
        found = self.peek() == word
        if found:
            self.arguments.pop(0)
        return found

    def expect(self, word):
        if not self.accept(word):
            raise self.error(f"expected `{word}`")

    def word(self, what):
        if not self.arguments:
            raise self.error(f"`{self.keyword}` needs {what}")
        return self.arguments.pop(0)

    def name(self):
        word = self.word("a name")
        if not _NAME.fullmatch(word):
            raise self.error(f"`{word}` is not a name in PascalCase")
        return word

    def number(self, allowed=range(0x10000)):
        word = self.word("a number")
        try:
            value = int(word, 0)
        except ValueError:
            raise self.error(f"`{word}` is not a number") from None
        if value not in allowed:
            raise self.error(f"{word} is not between {allowed.start} and {allowed.stop - 1}")
        return value

    def lookup(self, table, what):
        word = self.word(f"a {what}")
        if word not in table:
            raise self.error(f"unknown {what} `{word}`")
        return table[word]

    def has_text(self):
        return self.peek().startswith(('"', "'"))

    def text(self):
        if not self.has_text():
            raise self.error(f"`{self.keyword}` needs a text in quotes")
        word = self.arguments.pop(0)
        content = re.sub(r"\\(.)", lambda match: "\n" if match[1] == "n" else match[1], word[1:-1])
        return Text(content, word[0] == '"', self.location)

    def take(self, keyword):
        """Removes and returns the child with this keyword, or None."""
        found = self.take_all(keyword)
        if len(found) > 1:
            raise found[1].error(f"`{keyword}` is given twice")
        return found[0] if found else None

    def need(self, keyword):
        child = self.take(keyword)
        if not child:
            raise self.error(f"`{self.keyword}` needs a `{keyword}` line")
        return child

    def take_all(self, *keywords):
        found = [child for child in self.children if child.keyword in keywords and not child.taken]
        for child in found:
            child.taken = True
        return found

    def check_all_read(self):
        """Fails on whatever no reader took, so that a misspelt word is never just ignored."""
        if self.arguments:
            raise self.error(f"unexpected `{self.peek()}`")
        for child in self.children:
            if not child.taken:
                raise child.error(f"`{child.keyword}` does not belong in `{self.keyword}`")
            child.check_all_read()


def read_description(paths):
    """Returns a line whose children are the top-level lines of all the files."""
    root = Line("description", [], Location(paths[0]))
    for path in paths:
        open_lines = [(-1, root)]
        for number, source in enumerate(Path(path).read_text("utf-8").splitlines(), start=1):
            line = _read_line(source.strip(), Location(path, number))
            if line:
                _nest(open_lines, line, len(source) - len(source.lstrip()))
    return root


def _read_line(source, location):
    tokens, comment, position = [], "", 0
    while position < len(source):
        match = _TOKEN.match(source, position)
        if not match:
            raise SourceError(location, f"cannot read `{source[position:].strip()}`")
        if match["token"]:
            tokens.append(match["token"])
        comment = match["comment"] or ""
        position = match.end()
    return Line(tokens[0], tokens[1:], location, comment) if tokens else None


def _nest(open_lines, line, indent):
    closed = indent
    while open_lines[-1][0] >= indent:
        closed, _ = open_lines.pop()
    if closed != indent:
        raise line.error("the indentation matches no line above")
    open_lines[-1][1].children.append(line)
    open_lines.append((indent, line))
