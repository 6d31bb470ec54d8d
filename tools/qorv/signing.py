"""The signature that a capsule needs before the internet update accepts it.

It is RSA-3072 with SHA-256 and PKCS #1 v1.5 padding. Filled up with zeros, it takes the capsule
header from byte 30 to the image, and covers every other byte of the file.
update/net/signature.cpp checks it.
"""

import os
import subprocess
import tempfile
from pathlib import Path

from debian import CACHE

KEY_BITS = 3072


def openssl(*arguments, **options):
    return subprocess.run(
        ["openssl", *arguments], capture_output=True, check=True, **options
    ).stdout


def make_key(path):
    openssl("genpkey", "-algorithm", "RSA", "-pkeyopt", f"rsa_keygen_bits:{KEY_BITS}", "-out", path)
    return path


def reference_key():
    """The file with the reference board's key pair, which is made at the first call."""
    key = CACHE / "keys/update.pem"
    if not key.exists():
        key.parent.mkdir(parents=True, exist_ok=True, mode=0o700)
        with tempfile.TemporaryDirectory(dir=key.parent) as scratch:
            try:
                os.link(make_key(Path(scratch) / key.name), key)
            except FileExistsError:
                pass  # Another build was faster, and its key holds.
    return key


def public_key(key):
    """The modulus and the exponent, as big-endian bytes, of a PEM file with either half."""
    half = ["-pubin"] if "PUBLIC KEY" in Path(key).read_text() else []
    text = openssl("rsa", *half, "-in", key, "-noout", "-modulus", "-text").decode()
    modulus = bytes.fromhex(text.rpartition("Modulus=")[2])
    exponent = int(text.partition("Exponent: ")[2].split()[0])
    if len(modulus) * 8 != KEY_BITS:
        raise SystemExit(f"{key} is not an RSA key of {KEY_BITS} bits")
    return modulus, exponent.to_bytes(4, "big")


def sign(message, key=None):
    """The signature of a capsule whose other bytes are `message`."""
    return openssl("dgst", "-sha256", "-sign", key or reference_key(), input=message)
