"""Screen capture, profiles and secure erase, with real FAT sticks and disks."""

import io
import random
import re

from harness.guest import differ
from harness.setup_ui import LIST_ROW
from harness.sticks import Stick
from PIL import Image

MIB = 1 << 20
BELOW_THE_CLOCK = (0, 96, 840, 768)  # and left of the monitor, whose values move


def test_screen_capture(setup_ui, tmp_path):
    full = Stick(tmp_path / "full.img", size_mib=2)
    stick = Stick(tmp_path / "stick.img")
    ui = setup_ui(sticks=[full, stick]).enter()
    ui.open_tab("Tuning")
    screen = ui.picture()

    def capture_to(size):
        ui.press("f12")
        ui.picture("capture")
        row = next(row for row in ui.texts(LIST_ROW) if re.search(rf"USB {size} MB", row))
        ui.choose_row(row)
        return row.split()[0]

    capture_to("[12]")
    ui.wait_for("USB flash drive is out of resources.")
    ui.answer("Ok")
    assert full.files() == []

    drive = capture_to("6.")
    ui.wait_for("Screen Capture Successfully")
    [name] = stick.files()
    assert re.fullmatch(r"\d{12}\.BMP", name) and ui.find(f"Image saved in {drive}{name}")
    bmp = stick.read(name)
    assert len(bmp) == 3_145_782
    assert not differ(Image.open(io.BytesIO(bmp)).convert("RGB"), screen, BELOW_THE_CLOCK)

    ui = setup_ui().enter()
    ui.press("f12")
    ui.wait_for("Screen Capture Failed")


def test_a_profile_brings_the_settings_back(setup_ui, tmp_path):
    stick = Stick(tmp_path / "stick.img", {"FAST.CMO": b"an older and much longer file" * 100})
    ui = setup_ui(sticks=[stick]).enter()

    def open_page():
        ui.open_tab("Tools")
        ui.activate("Settings Profiles")
        ui.wait_for("File Path: fs0:\\")

    def leave_page():
        ui.press("esc")
        ui.answer("Yes")
        ui.open_tab("Tuning")

    def load(name, message):
        open_page()
        ui.press("ret")
        ui.choose_file(name)
        ui.answer("Yes")
        ui.wait_for(message)
        ui.answer("Ok")
        ui.picture("profiles")
        leave_page()

    ui.open_tab("Tuning")
    ui.choose("Tuning Mode", "Manual")
    ui.enter_text("Base Clock (MHz)", "125")
    open_page()
    for keys, name in ("f2", "FAST.CMO"), ("ctrl-f2", "FAST_setting.txt"):
        ui.press(keys)
        ui.type("FAST\n")
        ui.wait_for(f"BIOS settings saved: fs0:\\{name}")
        ui.answer("Ok")
    assert stick.files() == ["FAST.CMO", "FAST_setting.txt"]
    text = stick.read("FAST_setting.txt").decode("utf-16-le")
    assert re.fullmatch(
        r"\ufeff\[\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\]\r\n([^\r\n]+ \[[^\r\n]*\]\r\n)+", text
    )
    assert "\r\nTuning Mode [Manual]\r\n" in text and "\r\nBase Clock (MHz) [125]\r\n" in text

    damaged = bytearray(stick.read("FAST.CMO"))
    damaged[100] ^= 1
    ui.guest.power_off()
    stick.write("DAMAGED.CMO", bytes(damaged))
    ui = setup_ui(sticks=[stick]).enter()
    load("DAMAGED.CMO", "O.C. Profile failed to load the profile.")
    assert (ui.value("Tuning Mode"), ui.value("Base Clock (MHz)")) == ("Auto", "100")
    load("FAST.CMO", "BIOS settings loaded successfully!")
    assert (ui.value("Tuning Mode"), ui.value("Base Clock (MHz)")) == ("Manual", "125")


def test_secure_erase(setup_ui, tmp_path):
    data = random.Random(1).randbytes(3 * MIB + 512)
    disks = [tmp_path / f"{name}.img" for name in ("rotating", "plain", "frozen", "bystander")]
    for disk in disks:
        disk.write_bytes(data)
    switches = {"plain-drives": "1", "frozen-drives": "2"}
    ui = setup_ui(disks=disks, rotating=[0], switches=switches).enter()

    def states():
        ui.wait_for("Total Capacity")
        texts = ui.texts()
        return {text: texts[at + 2] for at, text in enumerate(texts) if re.fullmatch(r"P\d", text)}

    ui.open_tab("Tools")
    ui.activate("SSD Secure Erase")
    assert states() == {"P2": "Not Supported", "P3": "Frozen", "P4": "Ready"}
    ui.picture("secure_erase")
    ui.press("ret")
    ui.wait_for("Your SSD does not support Secure Erase.")
    ui.answer("Ok")
    ui.press("down", "ret")
    ui.answer("Ok")
    ui.answer_and_wait_for_reset("Ok")

    assert states()["P3"] == "Ready"
    assert disks[2].read_bytes() == data
    ui.click("P3")
    ui.answer("Ok")
    before = len(ui.guest.log)
    ui.answer("Ok")
    ui.wait_for("Secure Erase is complete. The computer will now restart.")
    commands = re.findall(r"sata: port (\d) command (..)", ui.guest.log[before:])
    assert commands == [("2", code) for code in ("EC", "F1", "EC", "F3", "F4", "EC")]
    ui.answer_and_wait_for_reset("Ok")
    assert [disk.read_bytes() for disk in disks] == [data, data, bytes(len(data)), data]
    assert ui.guest.variables.get("SecureErase") == b"\0"
