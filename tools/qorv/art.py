"""The GUI's images: SVG files named <number>-<snake_name>.svg."""

import re
import struct
import subprocess
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path

from .errors import Location, SourceError
from .output import write_if_changed

_FILE_NAME = re.compile(r"(\d+)-([a-z][a-z0-9]*(?:_[a-z0-9]+)*)")
_ENTRY = struct.Struct("<III")


@dataclass(frozen=True)
class Image:
    number: int
    name: str
    path: Path


def find_images(folder):
    """Returns the folder's images in the order of their numbers."""
    images, owners = [], {}
    for path in sorted(Path(folder).glob("*.svg")):
        match = _FILE_NAME.fullmatch(path.stem)
        if not match:
            raise SourceError(Location(path), "the name must be <number>-<snake_name>.svg")
        image = Image(int(match[1]), "".join(map(str.capitalize, match[2].split("_"))), path)
        for key in (image.number, image.name):
            if owners.setdefault(key, path) != path:
                raise SourceError(Location(path), f"{key} already belongs to {owners[key].name}")
        images.append(image)
    return sorted(images, key=lambda image: image.number)


def render_images(images, cache):
    """Returns each image's PNG bytes by number, rendering those that are newer than the cache."""
    with ThreadPoolExecutor() as pool:
        pictures = pool.map(lambda image: _render(image.path, Path(cache)), images)
        return {image.number: picture for image, picture in zip(images, pictures)}


def _render(source, cache):
    target = cache / f"{source.stem}.png"
    if not target.exists() or target.stat().st_mtime_ns <= source.stat().st_mtime_ns:
        if b"<text" in source.read_bytes():
            raise SourceError(Location(source), "<text> would depend on the builder's fonts")
        result = subprocess.run(["rsvg-convert", source], capture_output=True, check=False)
        if result.returncode != 0:
            raise SourceError(Location(source), result.stderr.decode().strip())
        write_if_changed(target, result.stdout)
        target.touch()
    return target.read_bytes()


def image_set(pictures):
    """Returns the volume file that holds the pictures; platform/volume_files.h has its layout."""
    directory = struct.pack("<I", len(pictures))
    offset = len(directory) + _ENTRY.size * len(pictures)
    for number, picture in pictures.items():
        directory += _ENTRY.pack(number, offset, len(picture))
        offset += len(picture)
    return directory + b"".join(pictures.values())
