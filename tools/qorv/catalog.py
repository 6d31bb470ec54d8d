"""A folder of gettext files, one for each language, read as one table of texts."""

import re
from dataclasses import dataclass
from pathlib import Path

import polib

from .errors import Location, SourceError

LANGUAGES = ("en-US", "fr-FR", "zh-cht", "chs", "ja-JP", "de-DE", "es-ES", "ru-RU", "ko-KR")
SOURCE_LANGUAGE = LANGUAGES[0]

_DIRECTIVE = re.compile(r"%[-+0,]*(?:\d+|\*)?(?:\.(?:\d+|\*))?[lL]*[acdgiprsStuxX%]")


@dataclass
class Message:
    context: str | None
    comment: str  # The extracted comment of the source language's entry.
    location: Location
    texts: dict  # By language.


def format_directives(text):
    return _DIRECTIVE.findall(text)


def read_entries(path):
    """Returns the live entries of one file by (context, source text)."""
    if not path.is_file():
        raise SourceError(Location(path), "this language's file is missing")
    try:
        catalog = polib.pofile(str(path), encoding="utf-8")
    except OSError as error:
        line = re.search(r"line (\d+)", str(error))
        raise SourceError(Location(path, int(line[1]) if line else 1), "syntax error") from error
    entries = {}
    for entry in catalog:
        key = (entry.msgctxt, entry.msgid)
        if entry.obsolete:
            continue
        if key in entries:
            raise SourceError(Location(path, entry.linenum), f"{_describe(key)} is given twice")
        entries[key] = entry
    return entries


def read_catalog(folder):
    """Returns the folder's messages, each checked to be whole in every language."""
    source = Path(folder) / f"{SOURCE_LANGUAGE}.po"
    messages = {
        key: Message(entry.msgctxt, entry.comment, Location(source, entry.linenum),
                     {SOURCE_LANGUAGE: entry.msgstr or entry.msgid})
        for key, entry in read_entries(source).items()
    }
    for language in LANGUAGES[1:]:
        add_translations(messages, Path(folder) / f"{language}.po")
    return list(messages.values())


def add_translations(messages, path):
    """Completes messages, a dictionary by (context, source text), from one language's file."""
    entries = read_entries(path)
    for key, message in messages.items():
        entry = entries.pop(key, None)
        if entry is None or entry.fuzzy or (entry.msgid and not entry.msgstr):
            raise SourceError(message.location, f"{_describe(key)} has no translation in {path}")
        expected, found = format_directives(entry.msgid), format_directives(entry.msgstr)
        if found != expected:
            raise SourceError(Location(path, entry.linenum),
                              f"{_describe(key)} has the format directives {found}, not {expected}")
        message.texts[path.stem] = entry.msgstr
    for key, entry in entries.items():
        raise SourceError(Location(path, entry.linenum),
                          f"{_describe(key)} translates no {SOURCE_LANGUAGE} text")


def _describe(key):
    context, text = key
    return f'{context} ("{text}")' if context else f'"{text}"'
