"""The GUI's kit and runtime on the real firmware, held to the pictures of the host tests."""

import re
import subprocess
import sys

from harness.guest import differ
from harness.sticks import Stick
from PIL import Image
from qorv.machine import ROOT

GUI_TESTS = ROOT / "tests/gui"
CENTER = (512, 384)
FIRST_BUTTON = (100, 660)
TILE = (490, 660)


def make_image_stick(folder):
    subprocess.run([sys.executable, GUI_TESTS / "sample_images.py", "showcase", folder], check=True)
    files = {file.name: file.read_bytes() for file in folder.glob("sample.*")}
    return Stick(folder / "stick.img", files)


def wait_for_picture(guest, name):
    expected = Image.open(GUI_TESTS / "pictures" / name).convert("RGB")
    return guest.wait_for_screen(lambda screen: not differ(screen, expected), name)


def press_and_expect(guest, key, text):
    guest.press(key)
    guest.wait_for_log(f"showcase: {text}")


def test_the_showcase_looks_and_works_as_on_the_host(machine, tmp_path):
    guest = machine(probes=["gui_showcase"], sticks=[make_image_stick(tmp_path)])
    at_rest = wait_for_picture(guest, "showcase.png")

    for x, y in ((120, 100), (760, 240), (300, 350)):
        guest.move(x, y)
        guest.wait_for_change(at_rest, (x, y, x + 4, y + 4))

    press_and_expect(guest, "right", "focus Second")
    guest.click(*FIRST_BUTTON)
    guest.wait_for_log("showcase: focus First")
    guest.wait_for_log("showcase: click First")

    guest.drag(TILE, (770, 240))
    guest.wait_for_log("showcase: dropped at 740, 210")
    guest.drag((770, 240), TILE)
    guest.wait_for_log("showcase: dropped at 460, 630")
    press_and_expect(guest, "spc", "slid")
    guest.move(*CENTER)
    wait_for_picture(guest, "showcase.png")

    press_and_expect(guest, "ret", "dialog 1 open")
    wait_for_picture(guest, "showcase_dialog.png")
    press_and_expect(guest, "ret", "dialog 2 open")
    guest.wait_for_log(re.compile(r"showcase: second \d+"))
    press_and_expect(guest, "esc", "dialog 2 closed")
    press_and_expect(guest, "esc", "dialog 1 closed")
    wait_for_picture(guest, "showcase.png")
