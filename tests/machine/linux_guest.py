"""Debian's Linux kernel with a one-script user space, for tests that boot an operating system.

The packages are downloaded once, not installed; the three files needed are kept in the cache.
"""

import fcntl
import re
import stat
import subprocess
import tempfile
from pathlib import Path

KERNEL_PACKAGE = "linux-image-amd64"
WANTED_FILES = {
    "vmlinuz": "boot/vmlinuz-*",
    "efivarfs.ko": "lib/modules/*/kernel/fs/efivarfs/efivarfs.ko",
    "busybox": "bin/busybox",
}
CPIO_ALIGNMENT = 4

# `report NAME VALUE` writes a line to the kernel's console.
INIT_PROLOGUE = """#!/busybox sh
/busybox mkdir -p /bin /dev /proc /sys
/busybox --install -s /bin
mount -t devtmpfs dev /dev
mount -t proc proc /proc
mount -t sysfs sys /sys
insmod /efivarfs.ko
mount -t efivarfs efivarfs /sys/firmware/efi/efivars
report() {
  printf "linux: %s=%s\\n" "$1" "$2"
}
"""
INIT_EPILOGUE = "\nreport done 1\nexec sleep 1000\n"


def _download(folder):
    depends = subprocess.check_output(["apt-cache", "depends", KERNEL_PACKAGE], text=True)
    kernel = re.search(r"Depends: (linux-image-\S+)", depends).group(1)
    with tempfile.TemporaryDirectory(dir=folder) as scratch:
        subprocess.run(["apt-get", "download", kernel, "busybox-static"], cwd=scratch, check=True)
        for package in Path(scratch).glob("*.deb"):
            subprocess.run(["dpkg-deb", "--extract", package, scratch], check=True)
        for name, pattern in WANTED_FILES.items():
            next(Path(scratch).glob(pattern)).rename(folder / name)


def fetch_linux(cache):
    """Returns the folder below `cache` that holds the kernel, its module and the shell."""
    folder = Path(cache) / "linux"
    folder.mkdir(parents=True, exist_ok=True)
    with open(folder / "lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        if not all((folder / name).exists() for name in WANTED_FILES):
            _download(folder)
    return folder


def _cpio_member(inode, name, data):
    def padded(chunk):
        return chunk + bytes(-len(chunk) % CPIO_ALIGNMENT)

    fields = (inode, stat.S_IFREG | 0o755, 0, 0, 1, 0, len(data), 0, 0, 0, 0, len(name) + 1, 0)
    header = "070701" + "".join(f"{field:08x}" for field in fields)
    return padded(f"{header}{name}\0".encode()) + padded(data)


def make_initramfs(path, linux, script):
    """Writes an initial file system whose only program is the shell `script`."""
    members = {
        "init": (INIT_PROLOGUE + script + INIT_EPILOGUE).encode(),
        "busybox": (linux / "busybox").read_bytes(),
        "efivarfs.ko": (linux / "efivarfs.ko").read_bytes(),
        "TRAILER!!!": b"",
    }
    path.write_bytes(b"".join(
        _cpio_member(inode, name, data) for inode, (name, data) in enumerate(members.items(), 1)))
