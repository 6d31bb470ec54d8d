#!/usr/bin/python3
"""Fetches Debian source and binary packages into a cache, without installing them.

    debian.py source NAME...    prints the folder of each unpacked source package
    debian.py binary NAME...    prints the folder of each unpacked binary package

The cache is $QORV_CACHE, or ~/.cache/qorv-setup. Sources are listed through a private copy of the
machine's own apt sources, so the system's configuration is left alone.
"""

import fcntl
import os
import re
import shutil
import subprocess
import sys
import tempfile
from functools import cache
from pathlib import Path

CACHE = Path(os.environ.get("QORV_CACHE") or Path.home() / ".cache/qorv-setup")


def run(command, **options):
    return subprocess.run(command, capture_output=True, text=True, check=False, **options)


def write_source_lists(folder):
    """Copies the machine's apt sources, adding the source index of each."""
    for file in [Path("/etc/apt/sources.list"), *Path("/etc/apt/sources.list.d").glob("*")]:
        if file.suffix == ".sources":
            text = re.sub(r"(?m)^Types:.*$", "Types: deb deb-src", file.read_text())
        elif file.suffix == ".list" and file.exists():
            text = re.sub(r"(?m)^deb (.*)$", r"deb \1\ndeb-src \1", file.read_text())
        else:
            continue
        (folder / file.name).write_text(text)


@cache
def apt_options():
    """Brings the private package lists up to date, and returns the options that select them."""
    root = CACHE / "apt"
    for folder in ("sources", "lists/partial", "cache/archives/partial"):
        (root / folder).mkdir(parents=True, exist_ok=True)
    write_source_lists(root / "sources")
    settings = {
        "Dir::Etc::SourceList": "/dev/null",
        "Dir::Etc::SourceParts": root / "sources",
        "Dir::State::Lists": root / "lists",
        "Dir::Cache": root / "cache",
        "Acquire::Retries": 3,
    }
    options = [f"-o{name}={value}" for name, value in settings.items()]
    # A foreign repository without sources fails the update, and does not matter.
    run(["apt-get", *options, "update"])
    return options


def versions(query, name):
    """Newest first: a mirror may list a version that it no longer serves."""
    listing = run(["apt-cache", *apt_options(), *query, name]).stdout
    found = list(dict.fromkeys(re.findall(r"(?m)^Version: (\S+)$", listing)))

    def newer_than(version):
        return sum(
            run(["dpkg", "--compare-versions", other, "gt", version]).returncode == 0
            for other in found
        )

    return sorted(found, key=newer_than)


def fetch_source(name, version, scratch):
    command = ["apt-get", *apt_options(), "source", "--only-source", "--download-only"]
    result = run([*command, f"{name}={version}"], cwd=scratch)
    if result.returncode != 0:
        return result
    return run(["dpkg-source", "-x", next(scratch.glob("*.dsc")), "unpacked"], cwd=scratch)


def fetch_binary(name, version, scratch):
    result = run(["apt-get", *apt_options(), "download", f"{name}={version}"], cwd=scratch)
    if result.returncode != 0:
        return result
    return run(["dpkg-deb", "-x", next(scratch.glob("*.deb")), "unpacked"], cwd=scratch)


KINDS = {
    "source": (["showsrc", "--only-source"], fetch_source),
    "binary": (["show"], fetch_binary),
}


def unpacked(kind, name):
    """The folder that holds the package's files, fetched at the first call."""
    folder = CACHE / kind / name
    folder.parent.mkdir(parents=True, exist_ok=True)
    with open(CACHE / "lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if folder.exists():
            return folder
        query, fetch = KINDS[kind]
        errors = ""
        for version in versions(query, name):
            with tempfile.TemporaryDirectory(dir=CACHE) as scratch:
                result = fetch(name, version, Path(scratch))
                if result.returncode == 0:
                    shutil.move(Path(scratch) / "unpacked", folder)
                    return folder
                errors += result.stderr
    raise SystemExit(f"{errors}Debian's {kind} package {name} cannot be fetched")


if __name__ == "__main__":
    if len(sys.argv) < 3 or sys.argv[1] not in KINDS:
        raise SystemExit(__doc__)
    for package in sys.argv[2:]:
        print(unpacked(sys.argv[1], package))
