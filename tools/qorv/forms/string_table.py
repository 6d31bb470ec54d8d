"""The string ids of a form set, and their translations."""

from pathlib import Path

from .. import hii
from ..catalog import LANGUAGES, SOURCE_LANGUAGE, Message, add_translations
from .model import Slot
from .syntax import Text

# Each language's file translates this into the language's own name.
_LANGUAGE_NAME = "English"


class StringTable:
    def __init__(self, form_set):
        self.ids = {Text(_LANGUAGE_NAME, location=form_set.title.location): hii.LANGUAGE_NAME_ID}
        for slot in form_set.named_strings.values():
            self.id(slot)

    def id(self, text):
        """Returns the id of a text or slot, giving it one when it has none yet; 0 for None."""
        return self.ids.setdefault(text, len(self.ids) + 1) if text else 0

    def texts(self):
        return {number: key.text if isinstance(key, Slot) else key
                for key, number in self.ids.items()}

    def messages(self):
        """Returns what needs translating, by the key that a gettext file has for it."""
        return {(None, text.english): Message(None, "", text.location,
                                              {SOURCE_LANGUAGE: text.english})
                for text in self.texts().values() if text.translated}

    def packages(self, translations):
        """Returns the string packages; without a folder of translations, only the English one."""
        languages = LANGUAGES if translations else [SOURCE_LANGUAGE]
        messages = self.messages()
        for language in languages[1:]:
            add_translations(messages, Path(translations) / f"{language}.po")

        def in_each_language(text):
            texts = (messages[None, text.english].texts if text.translated
                     else dict.fromkeys(languages, text.english))
            return {language: words + text.suffix for language, words in texts.items()}

        table = {number: in_each_language(text) for number, text in self.texts().items()}
        return hii.string_packages(table, languages)
