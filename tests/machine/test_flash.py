"""The flash tool, from a stick and at boot time."""

import random
import subprocess

import pytest
from harness.setup_ui import LIST_ROW, SCREENSHOTS
from harness.sticks import Stick
from qorv import bios_image
from qorv.bios_image import Label
from qorv.machine import BUILD

ACCENT = (0x35, 0xC9, 0xE8)
BAR_ROW = 649
BAR_SEARCH = 20  # rows above and below, within which the bar ends
LAYOUTS = [(packing, nested) for packing in bios_image.PACKINGS for nested in (False, True)]


def make_image(label=Label(), packing="lzma", nested=False):
    driver, firmware = (BUILD / "flash_driver.efi").read_bytes(), (BUILD / "setup.fv").read_bytes()
    return bios_image.image(driver, firmware, label, packing, nested)


def open_flash_tool(ui):
    ui.enter().open_tab("Tools")
    ui.activate("Firmware Update")
    ui.wait_for("File Path: fs0:\\")
    ui.press("ret")
    return ui


def read_file(ui, name, expected):
    ui.choose_file(name)
    ui.answer("Yes")
    ui.wait_for(expected)


def bar_length(picture):
    return sum(picture.getpixel((x, BAR_ROW)) == ACCENT for x in range(picture.width))


def bar_box(picture, colour):
    """Left, top, right and bottom of the bar, found by its colour."""
    columns = [x for x in range(picture.width) if picture.getpixel((x, BAR_ROW)) == colour]
    near = range(BAR_ROW - BAR_SEARCH, BAR_ROW + BAR_SEARCH)
    rows = [y for y in near if picture.getpixel((columns[0], y)) == colour]
    return columns[0], rows[0], columns[-1], rows[-1]


def last_word_left(picture, row):
    """Where the last word of a list row begins: after the last gap in its ink that is wider than a
    space, and before the list's scroll bar."""
    wide_gap, scroll_bar_room = 12, 20
    left, top, right, bottom = row.box
    background = picture.getpixel((left + 1, top + 1))
    start, gap = None, wide_gap
    for x in range(left + 1, right - scroll_bar_room):
        if all(picture.getpixel((x, y)) == background for y in range(top, bottom)):
            gap += 1
            continue
        if gap >= wide_gap:
            start = x
        gap = 0
    return start


def test_the_file_list_lines_up_its_names_in_english_and_japanese(setup_ui, tmp_path):
    # Sizes of one to eight digits, and a folder; all names begin with the same letter, whose ink
    # begins at the same distance from the pen.
    files = {f"D{digits}.CAP": bytes(10 ** (digits - 1)) for digits in range(1, 9)}
    stick = Stick(tmp_path / "stick.img", {**files, "DOCS/README.TXT": b"a folder"})
    names = ["DOCS", *files]
    ui = setup_ui(sticks=[stick]).enter()

    def shows_row(wanted):
        return any(wanted(row.text) for row in ui.seen(LIST_ROW))

    for language, tools, update, name in (
        ("English", "Tools", "Firmware Update", "en"),
        ("日本語", "ツール", "ファームウェア更新", "ja"),
    ):
        if name != "en":
            ui.click("English")  # the language button
            ui.choose_row(language)
        ui.open_tab(tools)
        ui.activate(update)
        ui.guest.wait_until(lambda: shows_row(lambda text: text.startswith("fs0:")), "the drives")
        ui.press("ret")
        ui.guest.wait_until(lambda: shows_row(lambda text: text.endswith("\tD8.CAP")), "the files")
        picture = ui.picture(f"flash_file_list_{name}")
        rows = [row for row in ui.seen(LIST_ROW) if row.text.split("\t")[-1] in names]
        assert len(rows) == len(names)
        assert len({last_word_left(picture, row) for row in rows}) == 1
        if name == "en":
            ui.press("esc")
            ui.answer("Yes")


def test_failures_are_told_and_a_good_image_follows(setup_ui, tmp_path):
    good = make_image(Label(version="2207", date="12/24/2019"))
    damaged = bytearray(good)
    damaged[0x9000] ^= 1
    stick = Stick(tmp_path / "stick.img", {
        "BIOS/OLD/A.CAP": b"", "BIOS/README.TXT": b"not listed",
        "BIOS/GOOD.CAP": bios_image.capsule(good),
        "BIOS/random.cap": random.Random(1).randbytes(300_000), "BIOS/DAMAGED.CAP": bytes(damaged),
        "BIOS/OTHER.CAP": make_image(Label(model="Z100-A")),
    })  # fmt: skip
    ui = open_flash_tool(setup_ui(sticks=[stick], switches={"weak-flash-block": "5"}))
    guest, store = ui.guest, ui.guest.machine.flash_file
    old = store.read_bytes()
    assert {"Model: K881LX-P", "Version: 1003", "Date: 03/09/2018"} <= set(ui.texts())
    for name, folder in ("BIOS", "BIOS"), ("OLD", "BIOS\\OLD"), ("..", "BIOS"):
        ui.choose_file(name)
        ui.wait_for(f"File Path: fs0:\\{folder}\\")
    assert not any("README" in row for row in ui.texts(LIST_ROW))
    ui.picture("flash_tool")

    for name, message in [("random.cap", "Selected file is not a UEFI BIOS!"),
                          ("OTHER.CAP", "Selected file is not a proper BIOS!"),
                          ("DAMAGED.CAP", "Selected file is not a proper BIOS!")]:  # fmt: skip
        read_file(ui, name, message)
        ui.answer("Ok")
    description = "BIOS information:\n  Model: K881LX-P\n  Ver. 2207\n  Date: 12/24/2019"
    read_file(ui, "GOOD.CAP", description)
    ui.picture("flash_question")
    ui.answer("Yes")
    ui.wait_for("BIOS update failed!")
    ui.answer("Ok")
    assert store.read_bytes() == old

    read_file(ui, "GOOD.CAP", description)
    guest.skip_log()
    guest.press("ret")
    guest.wait_for_log("flash: writing")
    lengths = {}

    def paused_screenshot():
        guest.qmp.execute("stop")  # The write must not end while a busy host takes the picture.
        picture = guest.screenshot()
        guest.qmp.execute("cont")
        return picture

    def watch():
        # Were the keys alive, the tool would ask whether to leave.
        guest.press("esc", pace=0)
        picture = paused_screenshot()
        lengths[bar_length(picture)] = picture
        return len(lengths) >= 3

    guest.wait_until(watch, "the bar to move")
    guest.wait_for_log("Update successfully! System will be reset!")
    # The bar that the tool paints between blocks, and the one that the page shows after the write.
    during, after = sorted(lengths.items())[1][1], paused_screenshot()
    SCREENSHOTS.mkdir(parents=True, exist_ok=True)
    during.save(SCREENSHOTS / "flash_writing.png")
    after.save(SCREENSHOTS / "flash_written.png")
    left, top, right, bottom = bar_box(during, ACCENT)
    # Behind the success message, the page is dimmed.
    whole = bar_box(after, after.getpixel((left, BAR_ROW)))
    assert (whole[0], whole[1], whole[3]) == (left, top, bottom) and whole[2] > right
    guest.wait_for_log("board: power on")
    assert "Do you want to leave" not in guest.log
    assert store.read_bytes() == good
    assert guest.variables.get("QORVBIOSPath") == "fs0:\\BIOS\\GOOD.CAP".encode("utf-16-le").ljust(
        300, b"\0"
    )


def test_the_driver_is_found_however_it_is_packed(setup_ui, tmp_path):
    versions = [str(3000 + number) for number in range(len(LAYOUTS))]
    files = {
        f"{v}.CAP": make_image(Label(version=v), *layout) for v, layout in zip(versions, LAYOUTS)
    }
    ui = open_flash_tool(setup_ui(sticks=[Stick(tmp_path / "stick.img", files)]))
    for version in versions:
        read_file(ui, f"{version}.CAP", "Do you really want to update BIOS?")
        ui.press("esc")
        ui.wait_for(f"Version: {version}")


def test_a_flash_update_boot_needs_no_key(machine):
    guest = machine(switches={"boot-mode": "0x12"}, files={"capsule": BUILD / "update.cap"})
    guest.wait_for_log("flash: written")
    guest.wait_for_log("board: power on")
    assert guest.machine.flash_file.read_bytes() == (BUILD / "update.cap").read_bytes()[2048:]
    assert guest.variables.get("EnterLumoUpdate") == b"\0"


def test_a_recovery_boot_opens_the_tool_and_leaving_resets(setup_ui):
    ui = setup_ui(switches={"boot-mode": "0x20", "display": "1920x1080"})
    ui.wait_for("QORV LUMO Flash 3 Utility v03.00")
    ui.picture("flash_recovery")
    ui.press("esc")
    ui.answer_and_wait_for_reset("Yes")


@pytest.mark.parametrize("layout", ["setup.fv", *LAYOUTS], ids=str)
def test_an_independent_parser_has_no_complaint(tmp_path, layout):
    file = tmp_path / "image.bin"
    file.write_bytes(
        (BUILD / layout).read_bytes() if layout == "setup.fv" else make_image(Label(), *layout)
    )
    run = subprocess.run(
        ["UEFIExtract", file, "report"], capture_output=True, text=True, check=True
    )
    # A lone volume is not a whole flash chip, and so has no reset code.
    excused = "parse: not a single Volume Top File" if layout == "setup.fv" else None
    lines = (run.stdout + run.stderr).splitlines()
    assert [line for line in lines if not (excused and line.startswith(excused))] == []
    report = (tmp_path / "image.bin.report.txt").read_text()
    assert report.count("PE32 image section") == (2 if layout == "setup.fv" else 3)
