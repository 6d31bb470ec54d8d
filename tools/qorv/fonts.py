"""Cutting TrueType fonts down to the characters in use.

The GUI draws a text with a single face, so one face takes its glyphs from several sources.
"""

import functools
import io
import tomllib
from pathlib import Path

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

from .catalog import read_entries
from .errors import Location, SourceError

_UNITS_PER_EM = 2048
_MISSING_GLYPH = ".notdef"
_NOTICE_NAME_IDS = (4, 0, 13)  # Full name, copyright and licence.


def characters_in(folders):
    """Returns the printable characters of the folders' gettext files, each with a place of use."""
    places = {}
    for path in (path for folder in folders for path in sorted(Path(folder).glob("*.po"))):
        for entry in read_entries(path).values():
            for character in set(entry.msgid + entry.msgstr):
                if character >= " ":
                    places.setdefault(ord(character), Location(path, entry.linenum))
    return places


class _Source:
    def __init__(self, path):
        self.font = TTFont(path, fontNumber=0, lazy=True)
        self.names = self.font.getBestCmap()
        self.glyphs = self.font.getGlyphSet()
        if self.font["head"].unitsPerEm != _UNITS_PER_EM:
            raise SourceError(Location(path), f"the font needs {_UNITS_PER_EM} units per em")

    @functools.cache
    def glyph(self, name):
        """Returns a glyph without components or hints, and its horizontal metrics."""
        outline, pen = DecomposingRecordingPen(self.glyphs), TTGlyphPen(None)
        self.glyphs[name].draw(outline)
        outline.replay(pen)
        return pen.glyph(), self.font["hmtx"][name]

    def notice(self):
        return "\n".join(filter(None, map(self.font["name"].getDebugName, _NOTICE_NAME_IDS)))


class Recipes:
    def __init__(self, path):
        self._settings = tomllib.loads(Path(path).read_text())
        self.fonts = self._settings["fonts"]
        self._sources = {}

    def notices(self):
        """Returns the copyright and licence lines of the sources that were cut so far."""
        return "\n\n".join(source.notice() for source in self._sources.values()) + "\n"

    def cut(self, name, used):
        """Returns the font's TrueType file; used is what characters_in gave."""
        sources = [self._source(path) for path in self.fonts[name]["sources"]]
        required = used if self.fonts[name].get("texts", True) else {}
        ranges = self._settings["ranges"]
        optional = (code for first, last in ranges for code in range(first, last + 1))
        glyphs, names = {_MISSING_GLYPH: sources[0].glyph(_MISSING_GLYPH)}, {}
        for code in sorted({*required, *optional}):
            if source := next((source for source in sources if code in source.names), None):
                names[code] = f"uni{code:04X}"
                glyphs[names[code]] = source.glyph(source.names[code])
            elif code in required:
                raise SourceError(required[code], f"the {name} font has no glyph for U+{code:04X}")
        return self._build(name, glyphs, names, sources)

    def _source(self, path):
        if path not in self._sources:
            self._sources[path] = _Source(Path(self._settings["folder"]) / path)
        return self._sources[path]

    def _build(self, name, glyphs, names, sources):
        ascent, descent = self._settings["ascent"], self._settings["descent"]
        builder = FontBuilder(_UNITS_PER_EM)
        builder.updateHead(created=0, modified=0)
        builder.setupGlyphOrder(list(glyphs))
        builder.setupCharacterMap(names)
        builder.setupGlyf({glyph: outline for glyph, (outline, _) in glyphs.items()})
        builder.setupHorizontalMetrics({glyph: metrics for glyph, (_, metrics) in glyphs.items()})
        builder.setupHorizontalHeader(ascent=ascent, descent=-descent)
        builder.setupOS2(sTypoAscender=ascent, sTypoDescender=-descent, usWinAscent=ascent,
                         usWinDescent=descent)
        builder.setupNameTable({
            "familyName": f"Qorv Setup {name}",
            "styleName": "Regular",
            "copyright": "\n".join(source.notice() for source in sources),
        }, mac=False)
        builder.setupPost(keepGlyphNames=False)
        output = io.BytesIO()
        builder.save(output)
        return output.getvalue()
