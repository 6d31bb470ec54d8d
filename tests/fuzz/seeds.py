"""Writes the seeds of the targets that read files: seeds.py TARGET FOLDER."""

import io
import random
import sys
from pathlib import Path

from PIL import Image

ROOT = Path(__file__).resolve().parents[2]
sys.path[:0] = [str(ROOT / "tools"), str(ROOT / "tests/gui")]

import sample_images  # noqa: E402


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


SEEDS = {
    "png": lambda: image_samples(".png"),
    "jpeg": jpeg,
    "bmp": lambda: image_samples(".bmp"),
}

if __name__ == "__main__":
    folder = Path(sys.argv[2])
    folder.mkdir(parents=True, exist_ok=True)
    for number, seed in enumerate(SEEDS[sys.argv[1]]()):
        (folder / str(number)).write_bytes(seed)
