"""Debian's Linux kernel with a one-script user space, for tests that boot an operating system."""

import stat

import debian

KERNEL_PACKAGE = "linux-image-amd64"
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


def fetch_linux():
    """Returns the paths of the kernel, its variable file system and the shell, by their names."""
    # The package of that name only links to the documentation of the kernel that it stands for.
    documentation = debian.unpacked("binary", KERNEL_PACKAGE) / "usr/share/doc" / KERNEL_PACKAGE
    kernel = debian.unpacked("binary", documentation.readlink().name)
    return {
        "vmlinuz": next(kernel.glob("boot/vmlinuz-*")),
        "efivarfs.ko": next(kernel.glob("lib/modules/*/kernel/fs/efivarfs/efivarfs.ko")),
        "busybox": debian.unpacked("binary", "busybox-static") / "bin/busybox",
    }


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
        "busybox": linux["busybox"].read_bytes(),
        "efivarfs.ko": linux["efivarfs.ko"].read_bytes(),
        "TRAILER!!!": b"",
    }
    path.write_bytes(b"".join(
        _cpio_member(inode, name, data) for inode, (name, data) in enumerate(members.items(), 1)))
