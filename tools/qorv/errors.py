"""Mistakes in the generators' inputs, reported the way a compiler reports them."""

import sys
from dataclasses import dataclass


@dataclass(frozen=True)
class Location:
    path: object
    line: int = 1

    def __str__(self):
        return f"{self.path}:{self.line}"


class SourceError(Exception):
    """A mistake that the author of an input file has to mend."""

    def __init__(self, location, reason):
        super().__init__(f"{location}: error: {reason}")


def run_generator(main):
    """Calls main; a mistake in the input ends the process with a message, not a traceback."""
    try:
        main()
    except SourceError as error:
        sys.exit(str(error))
