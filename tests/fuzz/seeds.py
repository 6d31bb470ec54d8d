"""Writes the seeds of the targets that read files: seeds.py TARGET FOLDER."""

import io
import random
import sys
import zipfile
import zlib
from pathlib import Path

from PIL import Image

ROOT = Path(__file__).resolve().parents[2]
sys.path[:0] = [str(ROOT / "tools"), str(ROOT / "tests/gui")]

import sample_images  # noqa: E402
from qorv import bios_image, volume  # noqa: E402

TEXT = b"a line that comes again, and again, and again\n" * 3 + bytes(range(40))


def image_samples(suffix):
    return [contents for name, contents in sample_images.formats().items() if name.endswith(suffix)]


def jpeg():
    size = (19, 17)  # Ends within a block.
    picture = Image.frombytes("RGB", size, random.Random(1).randbytes(size[0] * size[1] * 3))
    for subsampling in ("4:2:0", "4:2:2", "4:4:4"):
        for quality, optimize in ((20, True), (95, False)):
            file = io.BytesIO()
            picture.save(file, "JPEG", subsampling=subsampling, quality=quality, optimize=optimize)
            yield file.getvalue()


def inflate():
    """A block of each type."""
    skewed = bytes(random.Random(1).choices(b"aaaabbc", k=200))
    for data, level in ((skewed, 9), (TEXT, 9), (TEXT, 0)):
        yield zlib.compress(data, level, -zlib.MAX_WBITS)


def archives():
    for name in ("IMAGE.CAP", "folder/../IMAGE.CAP"):
        file = io.BytesIO()
        with zipfile.ZipFile(file, "w") as archive:
            archive.writestr(zipfile.ZipInfo(name), TEXT, zipfile.ZIP_DEFLATED)
        yield file.getvalue()


def firmware_images():
    for pack in bios_image.PACKINGS.values():
        for nested in (False, True):
            yield bios_image.driver_volume(TEXT, pack, nested)
    yield bios_image.capsule(volume.volume([]))


SEEDS = {
    "zip": archives,
    "inflate": inflate,
    "firmware-image": firmware_images,
    "png": lambda: image_samples(".png"),
    "jpeg": jpeg,
    "bmp": lambda: image_samples(".bmp"),
}

if __name__ == "__main__":
    folder = Path(sys.argv[2])
    folder.mkdir(parents=True, exist_ok=True)
    for number, seed in enumerate(SEEDS[sys.argv[1]]()):
        (folder / str(number)).write_bytes(seed)
