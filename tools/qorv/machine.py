"""The reference machine: its state folder and its QEMU command line."""

import shutil
import subprocess
from dataclasses import dataclass, field
from pathlib import Path

from make_disk import make_disk
from qorv.bios_image import CHIP_SIZE, ERASED

ROOT = Path(__file__).resolve().parents[2]
BUILD = ROOT / "build/firmware"
STOCK_CODE = Path("/usr/share/OVMF/OVMF_CODE_4M.fd")
STOCK_VARIABLES = Path("/usr/share/OVMF/OVMF_VARS_4M.fd")
DEFAULT_LOADER = "EFI/BOOT/BOOTX64.EFI"
USB_PORTS = 8


def make_stick(image, label="STICK", size_mib=64):
    """An empty FAT stick without a partition table, so `mcopy -i image` reaches it."""
    subprocess.run(
        ["mkfs.fat", "-C", "-n", label, image, str(size_mib * 1024)],
        check=True,
        capture_output=True,
        env={"PATH": "/usr/sbin:/sbin:/usr/bin"},
    )
    return image


def make_demo_disk(image):
    """A disk that boots the board's demonstration loader."""
    make_disk(image, {DEFAULT_LOADER: BUILD / "demo_loader.efi"})
    return image


def option(*settings, **values):
    """One QEMU option value. A comma inside a value is written twice."""
    pairs = (f"{name}={str(value).replace(',', ',,')}" for name, value in values.items())
    return ",".join([*settings, *pairs])


@dataclass
class Machine:
    state: Path
    disks: list = field(default_factory=list)  # SATA disk images
    rotating: tuple = ()  # the numbers of those that are not solid-state drives
    sticks: list = field(default_factory=list)  # USB stick images
    pointer: str | None = "usb-tablet"
    network: str | None = None  # a QEMU -netdev without its id, such as "user"
    volume: Path = BUILD / "setup.fv"
    files: dict = field(default_factory=dict)  # further machine files: {name: path}
    switches: dict = field(default_factory=dict)  # {name: text}

    @property
    def variable_file(self):
        return self.state / "vars.fd"

    @property
    def flash_file(self):
        """What the flash tool writes. The machine itself always starts from `volume`."""
        return self.state / "flash.bin"

    @property
    def debug_log(self):
        return self.state / "debug.log"

    def prepare_state(self):
        self.state.mkdir(parents=True, exist_ok=True)
        if not self.variable_file.exists():
            shutil.copyfile(STOCK_VARIABLES, self.variable_file)
        if not self.flash_file.exists():
            self.flash_file.write_bytes(ERASED * CHIP_SIZE)

    def command(self):
        options = [*self._board(), *self._machine_files(), *self._devices()]
        return ["qemu-system-x86_64", "-nodefaults", *(word for pair in options for word in pair)]

    def _board(self):
        # KVM may open and then fail inside the firmware, so it is never chosen unasked.
        yield "-machine", "q35,accel=tcg"
        yield "-m", "512"
        yield "-name", "Qorv Setup"
        yield "-drive", option("if=pflash,format=raw,readonly=on", file=STOCK_CODE)
        yield "-drive", option("if=pflash,format=raw", file=self.variable_file)
        yield "-chardev", option("file,id=debug", path=self.debug_log)
        yield "-device", "isa-debugcon,chardev=debug,iobase=0xe9"
        yield "-device", option("pci-testdev", romfile=BUILD / "board.rom")
        chip = {"size": CHIP_SIZE, "mem-path": self.flash_file}
        yield "-object", option("memory-backend-file,id=flash,share=on", **chip)
        yield "-device", "ivshmem-plain,memdev=flash,master=on,addr=0x1c"

    def _machine_files(self):
        for name, path in {"volume": self.volume, **self.files}.items():
            yield "-fw_cfg", option(name=f"opt/qorv/{name}", file=path)
        for name, text in self.switches.items():
            yield "-fw_cfg", option(name=f"opt/qorv/{name}", string=text)

    def _devices(self):
        yield "-device", "VGA"
        yield "-device", f"qemu-xhci,p2={USB_PORTS},p3={USB_PORTS}"
        yield "-device", "usb-kbd"
        if self.pointer:
            yield "-device", self.pointer
        for number, image in enumerate(self.sticks):
            yield "-drive", option("if=none,format=raw", id=f"stick{number}", file=image)
            yield "-device", f"usb-storage,drive=stick{number},removable=on"
        for number, image in enumerate(self.disks):
            yield "-drive", option("if=none,format=raw", id=f"disk{number}", file=image)
            disk = f"ide-hd,drive=disk{number},bus=ide.{number},id=sata{number}"
            yield "-device", option(disk, rotation_rate=7200 if number in self.rotating else 1)
        if self.network:
            yield "-netdev", f"{self.network},id=network"
            yield "-device", "virtio-net-pci,netdev=network,romfile="
