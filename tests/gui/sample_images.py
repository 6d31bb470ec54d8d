"""Writes the image files that the GUI's tests decode: sample_images.py showcase|formats FOLDER."""

import random
import struct
import sys
import zlib
from pathlib import Path

from PIL import Image, ImageDraw

WIDTH, HEIGHT = 13, 11  # Odd, so that rows end within a byte and need padding.
GRAY, RGB, PALETTE, GRAY_ALPHA, RGBA = 0, 2, 3, 4, 6
CHANNELS = {GRAY: 1, RGB: 3, PALETTE: 1, GRAY_ALPHA: 2, RGBA: 4}
DEPTHS = {GRAY: (1, 2, 4, 8, 16), RGB: (8, 16), PALETTE: (1, 2, 4, 8), GRAY_ALPHA: (8, 16),
          RGBA: (8, 16)}  # fmt: skip
# The first column and row of each pass, and their steps.
ADAM7 = ((0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
         (0, 1, 1, 2))  # fmt: skip
FILTER_TYPES = 5


def write_showcase(folder):
    picture = Image.new("RGB", (96, 64))
    picture.putdata([(x * 2, 60 + y * 3, 230 - x) for y in range(64) for x in range(96)])
    ImageDraw.Draw(picture).polygon([(12, 52), (36, 12), (60, 52)], fill="white")
    picture.save(folder / "sample.bmp")
    picture.save(folder / "sample.jpg", quality=90, subsampling="4:2:0")
    picture.putalpha(Image.linear_gradient("L").resize(picture.size))
    picture.save(folder / "sample.png")


def chunk(kind, data=b""):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def make_png(noise, color, depth, interlaced):
    """Any bytes are a valid filtered row, so noise exercises every filter."""
    rows = b""
    for x, y, step_x, step_y in ADAM7 if interlaced else ((0, 0, 1, 1),):
        size = -(-len(range(x, WIDTH, step_x)) * CHANNELS[color] * depth // 8)
        for _ in range(y, HEIGHT, step_y):
            rows += bytes([noise.randrange(FILTER_TYPES)]) + noise.randbytes(size)
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, depth, color, 0, 0, interlaced)
    chunks = [chunk(b"IHDR", header), chunk(b"gAMA", struct.pack(">I", 100000))]
    if color == PALETTE:
        chunks.append(chunk(b"PLTE", noise.randbytes(3 << depth)))
        chunks.append(chunk(b"tRNS", noise.randbytes(1 << depth - 1)))
    chunks += [chunk(b"IDAT", zlib.compress(rows)), chunk(b"IEND")]
    return b"\x89PNG\r\n\x1a\n" + b"".join(chunks)


def make_bmp(noise, depth, height=HEIGHT, masks=()):
    palette = noise.randbytes(4 << depth) if depth <= 8 else b""
    info_size = 108 if len(masks) == 4 else 40
    extra = struct.pack(f"<{len(masks)}I", *masks).ljust(info_size - 40, b"\0")
    info = struct.pack("<IiiHHI20x", info_size, WIDTH, height, 1, depth, 3 if masks else 0)
    pixels = noise.randbytes(-(-WIDTH * depth // 32) * 4 * HEIGHT)
    offset = 14 + len(info + extra + palette)
    return (
        struct.pack("<2sI4xI", b"BM", offset + len(pixels), offset)
        + info
        + extra
        + palette
        + pixels
    )


def formats():
    """A small file of each kind that the decoders know, by name."""
    noise = random.Random(1)
    files = {
        f"color{color}_depth{depth}_interlace{interlaced}.png": make_png(
            noise, color, depth, interlaced
        )
        for color, depths in DEPTHS.items()
        for depth in depths
        for interlaced in (0, 1)
    }
    files |= {f"depth{depth}.bmp": make_bmp(noise, depth) for depth in (1, 4, 8, 16, 24, 32)}
    files["top_down.bmp"] = make_bmp(noise, 24, -HEIGHT)
    files["rgb565.bmp"] = make_bmp(noise, 16, masks=(0xF800, 0x7E0, 0x1F))
    files["alpha.bmp"] = make_bmp(noise, 32, masks=(0xFF0000, 0xFF00, 0xFF, 0xFF000000))
    return files


def write_formats(folder):
    """Beside each file, NAME.argb holds the colours that Pillow finds in it."""
    for name, contents in formats().items():
        (folder / name).write_bytes(contents)
        picture = Image.open(folder / name)
        if picture.mode.startswith("I"):  # 16-bit grey, which Pillow would clip instead of scaling.
            picture = Image.frombytes("L", picture.size, bytes(v >> 8 for v in picture.getdata()))
        (folder / f"{name}.argb").write_bytes(picture.convert("RGBA").tobytes("raw", "BGRA"))


if __name__ == "__main__":
    {"showcase": write_showcase, "formats": write_formats}[sys.argv[1]](Path(sys.argv[2]))
