"""From the boot options to a running program."""

import hashlib
import re
import struct
import uuid

from harness.boot_options import add_key, add_option, file_on, words
from harness.setup_ui import PROMPT
from harness.sticks import Stick
from harness.variables import BOARD, STORED_BOOT
from linux_guest import fetch_linux, make_initramfs
from make_disk import make_disk
from qorv.machine import BUILD, DEFAULT_LOADER, make_demo_disk

REPORTER = BUILD / "boot_reporter.efi"
REPORT = re.compile(r"reporter: (.*)")
NO_OPTION = "No option to boot to."
TPM_BOOT_FLOW = uuid.UUID("b6460a49-0ac1-484f-ae58-f16eb239db3d")
RECOVERY = 2
WAIT_FOR_EVER = 0xFFFF

LINUX_SCRIPT = """
report cmdline "$(cat /proc/cmdline)"
report current "$(cat /sys/firmware/efi/efivars/BootCurrent-* | tail -c2 | od -An -tx2 | xargs)"
report timeout "$(tail -c2 /sys/firmware/efi/efivars/Timeout-8be4* | od -An -tx2 | xargs)"
report language "$(tail -c6 /sys/firmware/efi/efivars/PlatformLang-8be4* | head -c5)"
report logo "$(head -c2 /sys/firmware/acpi/bgrt/image)"
report secrets "$(ls /sys/firmware/efi/efivars | grep -c -e VESKMUROSetup -e UserDefaults)"
"""


def next_reports(guest, count):
    return [guest.wait_for_log(REPORT)[1].strip() for _ in range(count)]


def test_linux_boots_with_its_command_line_and_sees_the_logo(machine, variables, tmp_path):
    linux = fetch_linux()
    make_initramfs(tmp_path / "initrd", linux, LINUX_SCRIPT)
    disk = tmp_path / "linux.img"
    partition = make_disk(disk, {"vmlinuz": linux["vmlinuz"], "initrd": tmp_path / "initrd"})
    command_line = r"initrd=\initrd console=ttyS0 quiet"
    add_option(variables, 0x1A, file_on(partition, r"\vmlinuz"), command_line)
    variables.set("Timeout", words(1))
    variables.set("PlatformLang", b"de-DE\0")

    guest = machine(disks=[disk])
    guest.wait_until(lambda: "linux: done" in guest.serial, "Linux's user space", timeout=300)

    assert dict(re.findall(r"linux: (\w+)=(.*)", guest.serial)) == {
        "cmdline": command_line,
        "current": "001a",
        "timeout": "0001",
        "language": "de-DE",
        "logo": "BM",
        "secrets": "0",
        "done": "1",
    }


def test_boot_next_runs_once_and_failures_fall_through_to_a_stick(machine, variables, tmp_path):
    disk = tmp_path / "disk.img"
    partition = make_disk(disk, {"os.efi": REPORTER})
    stick = Stick(tmp_path / "stick.img", {DEFAULT_LOADER: REPORTER.read_bytes()})
    add_option(variables, 1, file_on(partition, r"\missing.efi"))
    add_option(variables, 2, file_on(partition, r"\os.efi"), "fail")
    add_option(variables, 3, file_on(partition, r"\os.efi"), "third")
    variables.set("BootOrder", words(1, 2, 3))
    variables.set("BootNext", words(3))
    variables.set("Timeout", words(0))
    in_order = [
        r"Boot0002 'fail' \os.efi",
        r"Boot0003 'third' \os.efi",
        r"Boot0000 '' \EFI\BOOT\BOOTX64.EFI",
    ]

    guest = machine(disks=[disk], sticks=[stick])
    assert next_reports(guest, 4) == [r"Boot0003 'third' \os.efi", *in_order]
    guest.reset()
    assert next_reports(guest, 3) == in_order
    assert guest.variables.get("BootOrder") == words(1, 2, 3, 0)


def test_a_boot_flow_whose_fallback_comes_back_waits_for_a_key(machine, variables, tmp_path):
    disk = tmp_path / "disk.img"
    partition = make_disk(disk, {"os.efi": REPORTER})
    add_option(variables, 1, file_on(partition, r"\os.efi"), "returns")
    variables.set("BootOrder", words(1))
    variables.set("Timeout", words(0))
    variables.set("TPMBootFlow", struct.pack("<I", RECOVERY), TPM_BOOT_FLOW, STORED_BOOT)

    guest = machine(disks=[disk])
    for boots in (1, 2):
        guest.wait_for_log(NO_OPTION)
        assert guest.log.count("reporter: ") == boots
        guest.press("spc")


def test_a_key_boots_its_option(machine, variables, tmp_path):
    disk = tmp_path / "disk.img"
    partition = make_disk(disk, {"os.efi": REPORTER})
    add_option(variables, 1, file_on(partition, r"\os.efi"), "first")
    add_option(variables, 2, file_on(partition, r"\os.efi"), "by key")
    add_key(variables, 0, option=2, character="b")
    variables.set("BootOrder", words(1, 2))
    variables.set("Timeout", words(WAIT_FOR_EVER))

    guest = machine(disks=[disk])
    guest.wait_for_log("board: boot phase")
    report = guest.press_until("b", lambda: guest.find_in_log(REPORT))
    assert report[1].startswith("Boot0002 'by key'")


def test_a_locked_drive_boots_once_it_is_unlocked(machine, variables, tmp_path):
    digest = hashlib.sha256(b"open".ljust(32, b"\0")).digest()
    variables.set("DriveSecurity0", b"\1\0" + digest + bytes(32), BOARD, STORED_BOOT)
    variables.set("Timeout", words(0))
    guest = machine(disks=[make_demo_disk(tmp_path / "disk.img")])

    guest.wait_for_log("Enter User password:")
    guest.type("shut\n")
    guest.wait_for_log("Invalid Password")
    guest.type("\nopen\n")
    guest.wait_for_log("demo loader: started")

    guest.reset()
    guest.wait_for_log("Enter User password:")
    guest.press("esc")
    guest.wait_for_log("HDD is Locked")
    guest.press("ret")
    guest.wait_for_log("error 03051002")
    assert guest.log.count("demo loader: started") == 1


def test_the_first_start_offers_the_media_and_keeps_what_is_saved(setup_ui, tmp_path):
    stick = Stick(tmp_path / "stick.img", {DEFAULT_LOADER: REPORTER.read_bytes()})
    ui = setup_ui(disks=[make_demo_disk(tmp_path / "disk.img")], sticks=[stick]).enter()
    guest = ui.guest
    ui.open_tab("Tools")
    ui.focus_row("UEFI Shell")
    guest.press("ret")
    guest.wait_for_log("Shell>")
    guest.type("run fs0:/efi/boot/none.efi\n")
    guest.wait_for_log("run: Not Found")
    ui.picture("shell")
    guest.type("exit\n")

    ui.open_tab("Boot")
    assert ui.value("Boot Option #1") == "UEFI OS (P0: QEMU HARDDISK)"
    ui.choose("Boot Option #1", "UEFI: STICK (64MB) ")
    ui.picture("boot_order")
    ui.open_tab("Main")
    ui.choose(ui.marked(PROMPT), "Deutsch")
    ui.press("f10")
    guest.skip_log()
    guest.press("ret")

    assert next_reports(guest, 1) == [r"Boot0001 '' \EFI\BOOT\BOOTX64.EFI"]
    guest.wait_for_log("Qorv demonstration loader")
    ui.picture("demo_loader")
    assert guest.variables.get("PlatformLang") == b"de-DE\0"
