"""The compiler of board descriptions. The form data model's tests run what it makes."""

import struct
import textwrap

import pytest

from make_forms import compile_description
from qorv.errors import SourceError

PREAMBLE = """\
variable 0 Setup
  guid EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9
  size 8
  field 0 u8 Mode
  field 1 u8 Flag
  field 2 i16 Offset
  field 4 u8 Unasked = 9
formset 'Test'
  guid 7B59104A-C00D-4158-87FF-F04D6396A915
"""
FLAG = "checkbox Setup.Flag 'Flag'\n  default 1\n"
OFFSET = "number Setup.Offset 'Offset'\n  range -9 9\n  default -2\n  factory-default 3\n"


def compile_form(folder, body, top_level="", translations=None):
    """Compiles one form, whose body starts at line 2 of form.forms."""
    preamble, form = folder / "preamble.forms", folder / "form.forms"
    preamble.write_text(PREAMBLE)
    form.write_text(f"form 1 Top 'Top'\n{textwrap.indent(body, '  ')}\n{top_level}")
    return compile_description([preamble, form], translations, "test")


def controls(files):
    """Returns the setup data from each control of page 1 onwards."""
    blob = files["setup_data.bin"]
    page_list, area = struct.unpack_from("<II", blob, 44)
    (page,) = struct.unpack_from("<I", blob, page_list + 8)
    (count,) = struct.unpack_from("<I", blob, page + 28)
    return [blob[area + offset:] for offset in struct.unpack_from(f"<{count}I", blob, page + 32)]


def test_setup_data_forms_and_default_streams_agree(tmp_path):
    body = FLAG + "hide-if Setup.Mode == 1\n" + textwrap.indent(OFFSET, "  ")
    files = compile_form(tmp_path, body)
    blob, package = files["setup_data.bin"], files["forms.hii"][20:]
    (length_table,) = struct.unpack_from("<I", blob, 56)
    assert blob[length_table:length_table + 4] == package[:3] + b"\0"

    _, number, hidden = controls(files)
    opcode, condition = struct.unpack_from("<Qq", number, 40)
    assert (package[opcode], package[opcode + condition]) == (0x07, 0x0A)  # NUMERIC, SUPPRESS_IF
    assert package[opcode + 6:opcode + 8] == number[12:14]  # The question id.
    assert struct.unpack_from("<hh", number, 64) == (3, -2)
    # No item sets Mode, so the condition refers to a question that the compiler added.
    assert package[opcode + condition + 4:opcode + condition + 6] == hidden[12:14]

    for name, offset in (("std_defaults.bin", -2), ("mfg_defaults.bin", 3)):
        stream = files[name]
        assert stream[:6] == b"NVAR" + struct.pack("<H", len(stream))
        assert stream[26:] == b"Setup\0" + struct.pack("<BBhB3x", 0, 1, offset, 9)


def test_a_question_keeps_its_key_when_the_form_around_it_changes(tmp_path):
    (alone,) = controls(compile_form(tmp_path, FLAG))
    body = "subtitle 'S'\n" + OFFSET + FLAG.replace("'Flag'", "'Another prompt'") + FLAG
    _, other, moved, twin = controls(compile_form(tmp_path, body))
    assert moved[36:40] == alone[36:40]
    assert len({other[36:40], moved[36:40], twin[36:40]}) == 3


@pytest.mark.parametrize("body, top_level, line, reason", [
    ("chekbox Setup.Flag 'F'", "", 2, "`chekbox` does not belong in `form`"),
    ("checkbox Setup.Flog 'F'", "", 2, "unknown field `Setup.Flog`"),
    ("checkbox Setup.Flag 'F", "", 2, "cannot read"),
    ("checkbox Setup.Flag 'F'", "", 2, "needs a `default`"),
    ("checkbox Setup.Offset 'F'", "", 2, "needs one byte"),
    ("string Setup.Flag 'F'", "", 2, "does not fit the type"),
    (FLAG + "  default 0", "", 4, "`default` is given twice"),
    (FLAG + " callback", "", 4, "indentation"),
    (FLAG + FLAG.replace("1", "0"), "", 4, "other defaults"),
    (OFFSET.replace("-2", "10"), "", 4, "does not offer the value 10"),
    ("choice Setup.Mode 'M'\n  option 256 'A'", "", 3, "not between 0 and 255"),
    ("hide-if Setup.Mode = 1", "", 2, "unknown comparison `=`"),
    ("hide-if Setup.Mode == 1 Setup.Flag == 1", "", 2, "unexpected `Setup.Flag`"),
    ("hide-if true\n  action Go 'Go'\n    for-user hide", "", 3, "would override the condition"),
    ("link Nowhere", "", 2, "unknown form `Nowhere`"),
    ("separator", "form 2 Lost 'L'", 3, "no link leads to the form Lost"),
    ("separator", "form 1 Again 'A'", 3, "same id or name"),
    ("separator", f"variable 1 V\n  guid {'0' * 32}\n  size 4\n  field 0 u16 A\n  field 1 u8 B", 7,
     "V.B overlaps V.A"),
    ("separator", f"variable 1 V\n  guid {'0' * 32}\n  size 1\n  field 0 u16 A", 6, "ends beyond"),
])
def test_a_mistake_gives_file_line_and_reason(tmp_path, body, top_level, line, reason):
    with pytest.raises(SourceError) as caught:
        compile_form(tmp_path, body, top_level)
    assert f"form.forms:{line}: error: " in str(caught.value)
    assert reason in str(caught.value)


def test_an_untranslated_text_is_reported_where_it_is_used(tmp_path):
    (tmp_path / "fr-FR.po").write_text('msgid "English"\nmsgstr "Français"\n')
    with pytest.raises(SourceError, match='form.forms:3: error: "Fans" has no translation'):
        compile_form(tmp_path, "subtitle 'AHCI'\nsubtitle \"Fans\"", translations=tmp_path)
