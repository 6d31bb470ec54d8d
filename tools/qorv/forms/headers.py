"""The C++ names of what a description declares."""

from ..errors import SourceError
from ..output import cpp_enum, cpp_header

_INCLUDES = ("<cstdint>", '"platform/guid.h"')


def layout_header(variables, namespace):
    """Returns the header with every variable's identity and the offsets of its fields."""
    indexes = cpp_enum("VariableIndex", "uint32_t", [(v.name, v.index) for v in variables])
    return cpp_header("the board description", [indexes, *map(_layout, variables)], namespace,
                      _INCLUDES)


def ids_header(form_set, strings, namespace):
    """Returns the header with what a form set's callbacks need: question and string ids."""
    questions = {}
    for item in form_set.items():
        first = questions.setdefault(item.name, item) if item.is_question else item
        if first is not item and (item.callback or first.callback):
            raise SourceError(item.location, f"a callback cannot tell the two {item.name} apart")
    named = [(name, strings.id(slot)) for name, slot in form_set.named_strings.items()]
    return cpp_header("the board description", [
        f"inline constexpr Guid kFormSetGuid = {_guid(form_set.guid)};",
        cpp_enum("Question", "uint16_t", [(name, q.question_id) for name, q in questions.items()]),
        cpp_enum("FormString", "uint16_t", named),
    ], namespace, _INCLUDES)


def _guid(guid):
    return f'"{str(guid).upper()}"_guid'


def _layout(variable):
    lines = [f"// {variable.comment}"] if variable.comment else []
    lines += [
        f"struct {variable.name}Layout {{",
        f"  static constexpr VariableIndex kIndex = VariableIndex::{variable.name};",
        f'  static constexpr const char16_t* kName = u"{variable.stored_name}";',
        f"  static constexpr Guid kGuid = {_guid(variable.guid)};",
        f"  static constexpr uint32_t kAttributes = {variable.attributes};",
        f"  static constexpr uint32_t kSize = {variable.size};",
    ]
    for field in variable.fields.values():
        notes = [f"{field.width} bytes." if field.width > 1 else "", field.comment]
        comment = "  // " + " ".join(filter(None, notes)) if any(notes) else ""
        lines.append(f"  static constexpr uint32_t k{field.name} = {field.offset};{comment}")
    return "\n".join([*lines, "};"])
