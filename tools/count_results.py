#!/usr/bin/python3
"""Adds up JUnit reports and prints "N passed, N failed".

A test that was skipped counts as failed, and so does a report that is missing or empty.
"""

import sys
from pathlib import Path
from xml.etree import ElementTree


def outcomes(report):
    cases = list(ElementTree.parse(report).iter("testcase")) if report.exists() else []
    if not cases:
        yield f"{report.stem} (nothing ran)", False
    for case in cases:
        passed = not any(part.tag in ("failure", "error", "skipped") for part in case)
        yield case.get("name"), passed


def main():
    results = [outcome for name in sys.argv[1:] for outcome in outcomes(Path(name))]
    failed = [name for name, passed in results if not passed]
    for name in failed:
        print(f"FAILED: {name}")
    print(f"{len(results) - len(failed)} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
