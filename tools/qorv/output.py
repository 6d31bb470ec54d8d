"""Writing generated files."""

import os
from pathlib import Path


def write_if_changed(path, content):
    """Writes text or bytes atomically. An unchanged file keeps its date, so nothing rebuilds."""
    path = Path(path)
    data = content.encode() if isinstance(content, str) else bytes(content)
    if path.exists() and path.read_bytes() == data:
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    temporary = path.with_name(f"{path.name}.{os.getpid()}.tmp")
    temporary.write_bytes(data)
    temporary.replace(path)


def cpp_header(source, sections, namespace="qorv", includes=("<cstdint>",)):
    """Returns a C++ header that holds the given blocks of text."""
    blocks = [
        f"// Generated from {source}. Do not edit.\n#pragma once",
        "\n".join(f"#include {name}" for name in includes),
        f"namespace {namespace} {{",
        *sections,
        f"}}  // namespace {namespace}",
    ]
    return "\n\n".join(blocks) + "\n"


def cpp_enum(name, base, values):
    """Returns a scoped enumeration of (name, value) pairs."""
    members = "".join(f"  {member} = {value},\n" for member, value in values)
    return f"enum class {name} : {base} {{\n{members}}};"
