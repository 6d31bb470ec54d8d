"""The screens around the main one, and what they leave in NVRAM, on real firmware."""

import re
import struct
import uuid

from harness.boot_options import add_option, file_on, words
from harness.setup_ui import BUTTON, LIST_ROW, PROMPT, TAB
from harness.sticks import Stick
from make_disk import make_disk
from qorv.machine import BUILD, DEFAULT_LOADER, make_demo_disk

CLOCK = (110, 76)
BOARD_VARIABLES = uuid.UUID("4034591c-48ea-4cdc-864f-e7cb61cfd0f2")
STICK = "UEFI: STICK (64MB) "
DISK = "UEFI OS (P0: QEMU HARDDISK)"
# On the on-screen keyboard, where it first appears.
SCREEN_KEYS = {"shift": (228, 742), "q": (281, 668), "7": (512, 631), "enter": (785, 705)}


def save_and_reset(ui):
    ui.press("f10")
    ui.answer_and_wait_for_reset("Ok")


def wait_for_fan(ui, slowest, fastest):
    speed = lambda: int((ui.value("CPU Fan Speed") or "0 RPM").split()[0])
    ui.guest.wait_until(lambda: slowest < speed() < fastest, "the fan's speed")


def test_favourites_the_note_the_clock_and_the_fans_survive_a_reset(setup_ui):
    ui = setup_ui().enter()
    guest = ui.guest
    ui.wait_for("100.0 MHz")
    assert ui.value("Total Memory") in ui.texts("-")
    rail = lambda: next(text for text in ui.texts("-") if re.fullmatch(r"12\.\d+ V", text))
    first = rail()
    guest.wait_until(lambda: rail() != first, "the +12 V reading to move")

    guest.click(ui.find("Asset Tag").box[2] + 150, ui.find("Asset Tag").centre[1])
    guest.wait_for_screen(lambda picture: picture.getpixel((300, 590)) == (0x33, 0x40, 0x50))
    for key in ("shift", "q", "7"):
        guest.click(*SCREEN_KEYS[key])
    ui.wait_for("Q7")
    ui.picture("on_screen_keyboard")
    guest.click(*SCREEN_KEYS["enter"])

    guest.click(*CLOCK)
    ui.wait_for("System Date & Time setting")
    ui.type("7")
    ui.press("tab", "4", "tab")
    ui.type("2031")
    ui.press("tab", "9", "tab")
    ui.picture("date_time")
    ui.answer("Save")

    ui.press("f9")
    ui.type("Silent fan\nis on trial")
    ui.picture("quick_note")
    ui.answer("Save & Exit")

    ui.press("f3")
    ui.click("Monitor", BUTTON)
    ui.wait_for("CPU Fan")
    ui.press("right", "down", "ret", "down", "ret")
    ui.picture("favourites")
    ui.press("esc")
    ui.open_tab("Monitor")
    wait_for_fan(ui, 500, 1500)
    ui.open_tab("Favorites")
    ui.choose("Fan Control", "Disabled")
    save_and_reset(ui)

    ui.enter()
    ui.wait_for("07/04/2031")
    assert ui.value("Asset Tag") == "Q7"
    ui.press("f9")
    ui.wait_for("Silent fan\nis on trial")
    ui.press("tab", "esc", "f3", "tab", "f4")
    assert (ui.marked(TAB), ui.marked(PROMPT)) == ("Monitor", "Fan Control")
    ui.press("esc")
    assert {"34°C", "35°C", "36°C"} & set(ui.texts("-"))  # In the panel: ten degrees cooler.
    wait_for_fan(ui, 2000, 2400)


def test_a_password_is_set_changed_and_cleared(setup_ui):
    ui = setup_ui()

    def submit(*fields):
        ui.activate("Security", "Administrator Password")
        ui.type("\n".join(fields))
        ui.picture("password")
        ui.press("ret", "ret")

    def log_in(password):
        ui.guest.press_until("delete", lambda: ui.guest.find_in_log("Enter Password"))
        ui.guest.type(password + "\n")
        ui.wait_for("System Language")

    ui.enter()
    submit("One1", "One1")
    save_and_reset(ui)
    assert "One1".encode("utf-16-le") not in ui.guest.variables.get("VESKMUROSetup")

    log_in("One1")
    submit("One1", "two", "two")
    save_and_reset(ui)

    log_in("two")
    submit("two", "", "")
    ui.wait_for("Clear Old Password. Continue?")
    ui.answer("Ok")
    save_and_reset(ui)
    ui.enter()
    assert not any(ui.guest.variables.get("VESKMUROSetup")[:80])


def test_the_boot_menu_the_front_page_and_the_dragged_boot_order(setup_ui, tmp_path):
    stick = Stick(
        tmp_path / "stick.img", {DEFAULT_LOADER: (BUILD / "boot_reporter.efi").read_bytes()}
    )
    ui = setup_ui(disks=[make_demo_disk(tmp_path / "disk.img")], sticks=[stick]).enter("f8")
    guest = ui.guest

    def go_to_front_page():
        ui.open_tab("Exit")
        ui.activate("Go to Front Page")
        ui.answer("Ok")
        ui.picture("front_page")

    def drag_before(moved, other):
        place = lambda caption: ui.wait_for(caption, BUTTON).centre
        guest.drag(place(moved), place(other))
        guest.wait_until(lambda: place(moved) < place(other), f"{moved!r} to move")

    ui.move_to(STICK, LIST_ROW, "down", "up")
    ui.picture("boot_menu")
    ui.focus_button("Ok")
    guest.press("ret")
    guest.wait_for_log("reporter: Boot0001")

    ui.wait_for("System Language")
    go_to_front_page()
    drag_before("Boot Order", "Advanced Mode")
    ui.click("Boot Order")
    drag_before(STICK, DISK)
    ui.picture("boot_popup")
    ui.press("esc")
    ui.answer("Ok")
    ui.click("Advanced Mode")
    ui.wait_for("System Language")
    save_and_reset(ui)
    assert guest.variables.get("FPLayoutOrder") == struct.pack("<5H", 8, 5, 6, 7, 9)
    assert guest.variables.get("BootOrder")[:4] == struct.pack("<2H", 1, 0)

    ui.enter()
    go_to_front_page()
    assert ui.texts(BUTTON)[0] == "Boot Order"
    ui.click("UEFI Shell")
    guest.wait_for_log("Shell>")
    guest.type("exit\n")
    guest.wait_for_screen(lambda picture: picture.getpixel((5, 5)) == (0x0E, 0x11, 0x16))
    ui.click("BBS Menu")
    ui.click(DISK)
    guest.wait_for_log("demo loader: started")


def test_a_module_uses_the_setup_service(setup_ui):
    ui = setup_ui(probes=["service_user"]).enter()
    ui.guest.wait_for_log("service_user: ready")
    ui.open_tab("Advanced")
    ui.activate("Service user", "Rename")
    ui.wait_for("The computer's new name")
    ui.type("45678\n")
    ui.wait_for("Use this name?")
    ui.answer("Yes")
    ui.guest.wait_for_log("service_user: name pc456, choice 0")
    ui.open_tab("Main")
    assert ui.value("Asset Tag") == "pc456"


# The texts by which the screens below are reached, in the two languages whose pictures are kept.
WAYS = [
    ("clock", "System Date & Time setting", "システムの日付と時刻の設定"),
    ("refused", "Invalid Input Range", "入力値が範囲外です"),
    ("ok", "Ok", "OK"),
    ("cancel", "Cancel", "キャンセル"),
    ("save", "Save", "保存"),
    ("security", "Security", "セキュリティ"),
    ("first", "Administrator Password", "管理者パスワード"),
    ("boot", "Boot", "起動"),
    ("option", "Boot Option #1", "起動オプション #1"),
    ("exit", "Exit", "終了"),
    ("front page", "Go to Front Page", "フロントページへ"),
    ("order", "Boot Order", "起動順序"),
    ("advanced", "Advanced Mode", "詳細モード"),
    ("language", "System Language", "システム言語"),
]
TEXTS = {
    language: {way: texts[column] for way, *texts in WAYS}
    for column, language in enumerate(["en", "ja"])
}
LONG_NAMES = [f"Network drive {n} behind the second storage controller" for n in range(12)]


def test_many_long_boot_options_the_clock_and_a_sub_page(setup_ui, variables, tmp_path):
    disk = tmp_path / "disk.img"
    partition = make_disk(disk, {"os.efi": BUILD / "boot_reporter.efi"})
    for number, name in enumerate(LONG_NAMES, 1):
        add_option(variables, number, file_on(partition, r"\os.efi"), description=name)
    variables.set("BootOrder", words(*range(1, len(LONG_NAMES) + 1)))
    ui = setup_ui(disks=[disk]).enter()
    guest = ui.guest
    entry = lambda number: ui.guest.wait_until(
        lambda: next((t for t in ui.texts(BUTTON) if t.startswith(f"{LONG_NAMES[number]} ")), None)
    )

    for language, text in TEXTS.items():
        guest.click(*CLOCK)
        ui.wait_for(text["clock"])
        ui.type("13")
        ui.press("tab")
        ui.wait_for(text["refused"])
        ui.answer(text["ok"])
        ui.picture(f"date_time_refused_{language}")
        assert len([seen for seen in ui.seen() if seen.focused]) == 1
        ui.press("shift-tab")
        ui.picture(f"date_time_back_{language}")
        assert [seen.text for seen in ui.seen() if seen.focused] == [text["cancel"]]
        ui.press("up")  # to the second, which lies above and nearest, and not round to Save
        seconds = next(seen.box for seen in ui.seen() if seen.focused)
        cancel, save = (ui.find(text[way], BUTTON).box for way in ("cancel", "save"))
        assert seconds[3] <= cancel[1] and seconds[2] > save[2]
        ui.picture(f"date_time_up_{language}")
        ui.press("esc")

        ui.activate(text["security"])
        ui.wait_for(text["first"])
        assert ui.marked(PROMPT) == text["first"]
        ui.picture(f"sub_page_{language}")
        ui.press("esc")

        ui.open_tab(text["boot"])
        ui.focus_row(text["option"])
        ui.picture(f"boot_options_{language}")
        ui.press("ret")
        ui.picture(f"boot_option_list_{language}")
        ui.press("esc")

        ui.open_tab(text["exit"])
        ui.activate(text["front page"])
        ui.answer(text["ok"])
        ui.click(text["order"])
        assert entry(0).endswith("...")  # It is longer than its tile.
        ui.picture(f"boot_popup_many_{language}")
        place = lambda number: ui.wait_for(entry(number), BUTTON).centre
        lower, upper = sorted((0, 1), key=place, reverse=True)
        guest.drag(place(lower), place(upper))
        guest.wait_until(lambda: place(lower) < place(upper), "the drag")
        assert ui.marked(BUTTON) == entry(lower)
        ui.picture(f"boot_popup_dragged_{language}")
        ui.press("esc")
        ui.answer(text["ok"])
        ui.click(text["advanced"])
        ui.wait_for(text["language"])
        if language == "en":
            ui.click("English")  # the language button
            ui.choose_row("日本語")
            ui.press("f10")
            ui.answer_and_wait_for_reset("OK")
            ui.enter()


def test_long_texts_show_whole_lines_in_english_and_japanese(setup_ui, variables):
    log = ["[2026/12/29 08:00:00]"] + [f"Switch {n} [Disabled]->[Enabled]" for n in range(1, 16)]
    variables.set("BiosEventLog", "".join(line + "\0" for line in log).encode("utf-16-le"), BOARD_VARIABLES)
    ui = setup_ui(probes=["form_driver"]).enter()

    def cut_prompts():
        return [seen.text for seen in ui.seen(PROMPT) if seen.cut]

    for language, name in (("English", "en"), ("日本語", "ja")):
        if name != "en":
            ui.click("English")  # the language button
            ui.choose_row(language)
        ui.press("f5")  # A question of one line, in a band that fits it.
        ui.wait_for(ui.texts(BUTTON)[-1], BUTTON)
        ui.picture(f"one_line_question_{name}")
        ui.press("esc")
        ui.open_tab(ui.texts(TAB)[3])
        ui.activate("Test card")
        ui.wait_for("Grow the form", PROMPT)
        ui.picture(f"page_list_open_{name}")
        assert cut_prompts() == []
        notes = next(prompt for prompt in ui.texts(PROMPT) if prompt.startswith("Keep notes"))
        ui.focus_row(notes)
        ui.guest.wait_until(lambda: ui.find(notes, PROMPT).in_view, "the whole row in view")
        ui.picture(f"long_help_{name}")
        assert cut_prompts() == []
        ui.press("pgup")
        ui.guest.wait_until(lambda: not ui.find(notes, PROMPT).in_view, "a page up")
        ui.picture(f"page_list_paged_up_{name}")
        assert cut_prompts() == []
        ui.press("end")
        ui.guest.wait_until(lambda: ui.find(notes, PROMPT).in_view, "the end of the page")

        def help_top():
            return max(seen.box[1] for seen in ui.seen() if seen.text == notes)

        first = help_top()
        ui.press(*["m"] * 4)
        ui.picture(f"long_help_scrolled_{name}")
        # The pointer takes the help back by part of a line, and K shows whole lines from there.
        scrolled = help_top()
        width, height = ui.guest.screenshot().size
        x, top = width * 400 // 1024, height * 630 // 768
        ui.guest.drag((x, top), (x, top + height * 8 // 768))
        ui.guest.wait_until(lambda: help_top() > scrolled, "the pointer to scroll the help")
        ui.picture(f"long_help_dragged_{name}")
        ui.press("k")
        ui.guest.wait_until(lambda: help_top() == first, "K to scroll the help to its first line")
        ui.picture(f"long_help_dragged_back_{name}")
        ui.press("esc")

        ui.click(ui.texts(BUTTON)[-2])  # Last Modified
        ui.wait_for(log[1], LIST_ROW)
        rows = ui.seen(LIST_ROW)
        shown = sum(row.in_view for row in rows)
        assert [row.in_view for row in rows] == [True] * shown + [False] * (len(rows) - shown)
        ui.picture(f"long_log_{name}")
        ui.press("esc")
