"""From power-on to setup or a loader: the logo, keys, time-outs, passwords and popups."""

import re
import struct
import time
import uuid

import polib
import pytest
from PIL import Image

from harness.guest import differ
from harness.variables import STORED_BOOT
from qorv.machine import BUILD, ROOT, make_demo_disk

PASSWORD_STORE = uuid.UUID("c811fa38-42c8-4579-a9bb-60e94eddfb34")
FOR_EVER = 0xFFFF
LOADER = "demo loader: started"
PROMPT = "Enter Password"
HINT = "Please press DEL or F2 to enter UEFI BIOS setting"
CELL_WIDTH, CELL_HEIGHT = 8, 19


@pytest.fixture
def post(machine, variables, tmp_path):
    """Powers on with these settings and a disk that boots."""
    disk = make_demo_disk(tmp_path / "demo.img")

    def power_on(timeout, user="", administrator="", probes=("post_watch",), **options):
        fields = (text.encode("utf-16-le").ljust(40, b"\0") for text in (user, administrator))
        variables.set("VESKMUROSetup", b"".join(fields) + b"\1", PASSWORD_STORE, STORED_BOOT)
        variables.set("Timeout", struct.pack("<H", timeout))
        return machine(probes=probes, disks=[disk], **options)

    return power_on


def keep(picture, name):
    (ROOT / "build/screenshots").mkdir(exist_ok=True)
    picture.save(ROOT / f"build/screenshots/post_{name}.png")
    return picture


def shows_bitmap(screen, name, place):
    with Image.open(BUILD / f"generated/board/{name}.bmp") as bitmap:
        left, top = place(*bitmap.size)
        return not differ(
            screen.crop((left, top, left + bitmap.width, top + bitmap.height)), bitmap
        )


def shows_logo(screen):
    return shows_bitmap(
        screen, "logo", lambda w, h: ((screen.width - w) // 2, screen.height * 382 // 1000 - h // 2)
    )


def shows_hint(screen):
    """Grey ink in just those cells of the hint's place that hold no blank."""
    left, top = (screen.width - len(HINT) * CELL_WIDTH) // 2, screen.height - 60 - CELL_HEIGHT
    columns = range(left, left + len(HINT) * CELL_WIDTH, CELL_WIDTH)
    cells = (screen.crop((x, top, x + CELL_WIDTH, top + CELL_HEIGHT)) for x in columns)
    return [(0x98,) * 3 in cell.getdata() for cell in cells] == [c != " " for c in HINT]


def gui_files_read(guest):
    source = (ROOT / "platform/volume_files.h").read_text()
    guids = re.findall(r'k(?:\w+Font|GuiImage)File = "(.*)"', source)
    return [guid for guid in guids if f"reads {guid}".lower() in guest.log.lower()]


def test_the_logo_waits_for_tab_and_then_for_delete(post):
    guest = post(FOR_EVER)
    guest.wait_for_log("watch: waiting")
    screen = keep(guest.screenshot(), "logo")
    assert screen.size == (1024, 768) and shows_logo(screen) and shows_hint(screen)
    assert "console:" not in guest.log

    guest.press("tab")
    guest.wait_for_log("console: Press DEL or F2")
    screen = keep(guest.screenshot(), "text_screen")
    assert shows_bitmap(screen, "badge", lambda *_: (112, 89)) and not shows_logo(screen)
    for catalog in (ROOT / "resources/strings").glob("*.po"):
        entry = polib.pofile(catalog).find("NoBootOption", by="msgctxt")
        assert f"console: {entry.msgstr or entry.msgid}" in guest.log
        assert f"glyphs of {catalog.stem}: Success" in guest.log

    assert "watch: waited" not in guest.log
    guest.press("delete")
    guest.wait_for_log("watch: entering setup, access 0")
    assert gui_files_read(guest) and LOADER not in guest.log


def test_a_plain_boot_waits_out_its_time_and_loads_nothing_of_the_gui(post):
    guest = post(0)
    guest.wait_for_log(LOADER)
    assert not gui_files_read(guest)

    guest = post(3, switches={"display": "1920x1080"})
    times_before_the_wait = []

    def wait_has_begun():
        now = time.monotonic()
        return guest.find_in_log("watch: waiting") or times_before_the_wait.append(now)

    guest.wait_until(wait_has_begun, "the wait for keys")
    screen = guest.screenshot()
    guest.wait_for_log(LOADER)
    assert time.monotonic() - times_before_the_wait[-1] >= 3
    assert screen.size == guest.screenshot().size == (1920, 1080)


@pytest.mark.parametrize("typed, access", [("user", 1), ("Admin", 0)])
def test_the_password_at_post_decides_the_access(post, typed, access):
    guest = post(0, user="user", administrator="Admin")
    guest.wait_for_log(PROMPT)
    guest.type(typed)
    keep(guest.screenshot(), "password")
    guest.press("ret")
    guest.wait_for_log(f"watch: waiting, access {access}")
    guest.wait_for_log(LOADER)


def test_three_wrong_passwords_boot_nothing(post):
    guest = post(0, user="a")
    guest.wait_for_log(PROMPT)
    for _ in range(3):
        guest.type("x\n")
        guest.wait_for_log("Invalid Password")
        guest.press("ret")
    guest.wait_for_log("error 03051001")
    guest.type("a\n" * 5)
    assert "board: boot phase" not in guest.log


def test_a_driver_gets_the_answers_given_to_each_popup(post):
    guest = post(FOR_EVER, probes=["post_popups"])
    dialogue = [
        ("Boot anyway?", ["right", "ret"], "message Success 1"),
        (" Buttons ", ["right", "right", "ret"], "buttons Success 2 key 0"),
        (" Hot key ", ["f5"], "buttons Success 255 key 15"),
        ("████", ["q"], "progress Success q"),
        (PROMPT, ["4", "x", "2", "ret", "p", "w", "ret"], "entry Success 42 pw"),
        ("ESC to boot using defaults", ["down", "ret"], "menu Success 3"),
    ]
    for number, (shown, keys, answer) in enumerate(dialogue):
        guest.wait_for_log(shown)
        guest.press(*keys[:-1])
        keep(guest.screenshot(), f"popup_{number}")
        guest.press(keys[-1])
        guest.wait_for_log(f"popups: {answer}\n")

    guest.wait_for_log("This closes by itself.")
    guest.wait_for_log("popups: info Success")
    middle = (0, 340, 1024, 500)
    guest.wait_for_screen(lambda s: shows_logo(s) and not s.crop(middle).getbbox(), "the bare logo")


def test_without_its_setup_data_the_driver_leaves_nothing_behind(post):
    guest = post(0, volume=BUILD / "setup_without_blob.fv")
    guest.wait_for_log("watch: manager 0, screen info 0, hot keys 0, strings 0")
    guest.wait_for_log("board: stopped: Not Found")
