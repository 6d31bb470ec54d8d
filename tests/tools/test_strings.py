"""The driver's texts: numbering, the checks on translations, and the fonts that show them."""

import io
import struct
from pathlib import Path

import pytest
from fontTools.ttLib import TTFont

from qorv import hii
from qorv.catalog import LANGUAGES, read_catalog
from qorv.errors import SourceError
from qorv.fonts import Recipes, characters_in
from qorv.strings import number_messages

RECIPES = Path(__file__).resolve().parents[2] / "resources/fonts/fonts.toml"


def entry(name, english, translation="", number=None):
    comment = f"#. id: {number}\n" if number else ""
    return f'{comment}msgctxt "{name}"\nmsgid "{english}"\nmsgstr "{translation}"\n\n'


def write_catalog(folder, **files):
    """Writes nine files with three texts; a keyword such as de_DE replaces one file's contents."""
    for language in LANGUAGES:
        usual = (entry("Floating", "b", "B") + entry("Port", "%s on %d", "%s: %d", 300)
                 + entry("Name", "a", language, 1))
        (folder / f"{language}.po").write_text(files.get(language.replace("-", "_"), usual))
    return folder


def test_fixed_ids_are_kept_and_gaps_are_skipped_in_the_package(tmp_path):
    messages = number_messages(read_catalog(write_catalog(tmp_path)))
    assert {number: message.context for number, message in messages.items()} == {
        1: "Name", 300: "Port", 301: "Floating"}

    package = hii.string_packages({n: message.texts for n, message in messages.items()})[3]
    length_and_type, header_size, strings_offset = struct.unpack_from("<III", package)
    assert (length_and_type, header_size, strings_offset) == (0x04000000 | len(package), 50, 50)
    assert package[44:50] == b"\x01\x00chs\0"
    assert package[50:] == (b"\x14" + "chs\0".encode("utf-16-le") + b"\x21" + struct.pack("<H", 298)
                            + b"\x14" + "%s: %d\0".encode("utf-16-le") + b"\x14B\0\0\0" + b"\0")


REST = entry("Floating", "b", "B") + entry("Name", "a", "A", 1)


@pytest.mark.parametrize("files, message", [
    ({"de_DE": REST}, r"en-US.po:\d+: error: Port .* no translation in .*de-DE.po"),
    ({"de_DE": REST + entry("Port", "%s on %d")}, "no translation"),
    ({"de_DE": REST + entry("Port", "an older text", "x")}, "no translation"),
    ({"ko_KR": REST + entry("Port", "%s on %d", "%d: %s")}, r"ko-KR.po:\d+: .*format directives"),
    ({"chs": REST + entry("Port", "%s on %d", "%s%d") + entry("Gone", "c", "C")}, "translates no"),
    ({"en_US": REST + entry("Port", "%s on %d", number=1)}, "id 1 already belongs to Name"),
    ({"fr_FR": "msgid oops\n\nnonsense"}, r"fr-FR.po:\d+: error: syntax error"),
])
def test_mistakes_fail_the_build(tmp_path, files, message):
    with pytest.raises(SourceError, match=message):
        number_messages(read_catalog(write_catalog(tmp_path, **files)))


def test_one_face_holds_every_script_and_a_missing_glyph_fails_the_build(tmp_path):
    recipes = Recipes(RECIPES)
    (tmp_path / "chs.po").write_text(entry("Name", "a", "简한の"))
    font = TTFont(io.BytesIO(recipes.cut("text", characters_in([tmp_path]))))
    names = font["cmap"].getcmap(3, 1).cmap
    for character in "éЖ简한の":
        assert font["glyf"][names[ord(character)]].numberOfContours > 0
    assert ord("体") not in names

    (tmp_path / "chs.po").write_text(entry("Name", "a", "ก"))
    with pytest.raises(SourceError, match=r"chs.po:\d+: error: .* no glyph for U\+0E01"):
        recipes.cut("text", characters_in([tmp_path]))
