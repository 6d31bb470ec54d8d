"""The graphical setup's main road, on real firmware."""

import re
import uuid

from harness.setup_ui import BUTTON, LIST_ROW, PROMPT, TAB
from harness.sticks import Stick
from harness.variables import STORED_RUNTIME
from qorv.machine import DEFAULT_LOADER, make_demo_disk

TUNING_MODE = 1260  # in "Setup"
TIME_AUTHENTICATED = 0x20
PASSWORDS = uuid.UUID("c811fa38-42c8-4579-a9bb-60e94eddfb34")
NO_CHANGES = "You have not made any changes to the BIOS settings."
TABS = ["Favorites", "Main", "Tuning", "Advanced", "Monitor", "Boot", "Tools", "Exit"]
LANGUAGES = ["Français", "繁體中文", "简体中文", "日本語", "Deutsch", "Español", "Русский", "한국어"]


def test_a_change_is_reviewed_saved_and_logged(setup_ui, tmp_path):
    ui = setup_ui(disks=[make_demo_disk(tmp_path / "disk.img")]).enter()
    ui.wait_for("Choose the language of the setup program and of the start-up messages.")
    assert ui.texts(TAB) == TABS
    assert any(re.fullmatch(r"\d\d/\d\d/20\d\d", t) for t in ui.texts())

    def voltages():
        return [text for text in ui.texts() if re.fullmatch(r"\d+\.\d{3} V", text)]

    first = ui.guest.wait_until(voltages, "the monitor panel")
    ui.guest.wait_until(lambda: voltages() != first, "a reading to move")
    assert ui.picture("main").size == (1024, 768)

    ui.open_tab("Tuning")
    assert ui.find("Base Clock (MHz)").grayed
    ui.choose("Tuning Mode", "Manual")
    ui.enter_text("Base Clock (MHz)", "125")
    ui.activate("Memory Profile")
    ui.picture("tuning")
    ui.press("esc", "f10")
    changes = ["Tuning Mode [Auto]->[Manual]", "Base Clock (MHz) [100]->[125]"]
    assert ui.texts(LIST_ROW) == changes
    ui.picture("review")
    ui.answer_and_wait_for_reset("Ok")
    assert ui.guest.variables.get("Setup")[TUNING_MODE] == 1

    ui.enter()
    ui.click("Last Modified")
    ui.wait_for(changes[1])
    ui.click("Cancel")
    ui.click("Tuning", TAB)
    ui.wait_for("Tuning Mode")
    assert ui.value("Base Clock (MHz)") == "125"

    def run_exit_action(action):
        ui.open_tab("Exit")
        ui.activate(action)
        ui.answer("Ok")
        ui.open_tab("Tuning")

    ui.enter_text("Base Clock (MHz)", "130")
    run_exit_action("Save as User Defaults")
    ui.press("f5", "ret")
    assert ui.value("Tuning Mode") == "Auto"
    run_exit_action("Restore User Defaults")
    assert ui.value("Base Clock (MHz)") == "130"
    ui.press("f2", "ret")
    assert ui.value("Base Clock (MHz)") == "125"
    ui.choose("Tuning Mode", "Auto")
    ui.press("esc")
    ui.wait_for("Quit without saving?")
    ui.guest.skip_log()
    ui.guest.press("ret")
    ui.guest.wait_for_log("demo loader: started")
    assert ui.guest.variables.get("Setup")[TUNING_MODE] == 1


def test_every_language_at_full_hd(setup_ui):
    ui = setup_ui(switches={"display": "1920x1080"}).enter()
    ui.wait_for("System Language")
    assert ui.picture("full_hd").size == (1920, 1080)
    for language in LANGUAGES:
        before = ui.texts(PROMPT)
        ui.choose(ui.marked(PROMPT), language)
        assert ui.value(ui.marked(PROMPT)) == language
        assert ui.texts(PROMPT) != before and language in ui.texts(BUTTON)
    ui.picture("korean")


def test_the_review_lists_a_password_the_boot_order_and_the_language(setup_ui, tmp_path):
    stick = Stick(tmp_path / "stick.img", {DEFAULT_LOADER: b"\0"})
    ui = setup_ui(disks=[make_demo_disk(tmp_path / "disk.img")], sticks=[stick]).enter()
    ui.activate("Security", "Administrator Password")
    ui.type("One1\nOne1\n")
    ui.press("ret")
    ui.open_tab("Boot")
    ui.wait_for("Boot Option #2")
    first, second = ui.value("Boot Option #1"), ui.value("Boot Option #2")
    ui.choose("Boot Option #1", second)
    ui.press("f10")
    assert ui.texts(LIST_ROW) == [
        "Administrator Password [Not Installed]->[Installed]",
        f"Boot Option #1 [{first.rstrip()}]->[{second.rstrip()}]",
        f"Boot Option #2 [{second.rstrip()}]->[{first.rstrip()}]",
    ]
    ui.picture("review_more")
    ui.answer("Cancel")

    ui.click("English")  # the language button
    ui.choose_row("日本語")
    ui.press("f10")
    ui.wait_for("システム言語 [English]->[日本語]")
    assert ui.texts(LIST_ROW)[1] == "管理者パスワード [未設定]->[設定済み]"
    ui.picture("review_more_ja")
    shown = ui.texts(LIST_ROW)
    ui.answer_and_wait_for_reset("OK")
    log = ui.guest.variables.get("BiosEventLog").decode("utf-16-le").split("\0")
    assert log[1:-1] == shown


def logged(guest):
    """The lines of the stored change log, after its time stamp."""
    return guest.variables.get("BiosEventLog").decode("utf-16-le").split("\0")[1:-1]


def test_a_save_and_exit_logs_what_it_stored_and_a_later_review_finds_nothing(setup_ui, tmp_path):
    ui = setup_ui(disks=[make_demo_disk(tmp_path / "disk.img")]).enter()
    ui.open_tab("Advanced")
    ui.activate("Power Management")
    ui.choose("After Power Loss", "Power On")
    ui.open_tab("Exit")
    ui.activate("Save Changes and Exit")
    ui.wait_for("Save & Exit Setup")
    ui.focus_button("Ok")
    ui.guest.skip_log()
    ui.guest.press("ret")
    ui.guest.wait_for_log("demo loader: started")
    assert logged(ui.guest) == ["After Power Loss [Stay Off]->[Power On]"]
    stored = ui.guest.variables.get("BiosEventLog")

    ui.guest.press("esc")  # back to the firmware, which enters setup again
    ui.wait_for("System Language", PROMPT)
    ui.press("f10")
    ui.wait_for(NO_CHANGES, LIST_ROW)
    assert ui.texts(LIST_ROW) == [NO_CHANGES]
    ui.picture("review_after_save_and_exit")
    ui.answer_and_wait_for_reset("Ok")
    assert ui.guest.variables.get("BiosEventLog") == stored


def test_a_save_that_stores_in_part_says_what_it_could_not_store(setup_ui, variables):
    # Only a signed write can store over the passwords' variable.
    variables.set("VESKMUROSetup", bytes(81), PASSWORDS, STORED_RUNTIME | TIME_AUTHENTICATED)
    ui = setup_ui().enter()
    ui.activate("Security", "Administrator Password")
    ui.type("One1\nOne1\n")
    ui.press("ret")

    def refusal():
        names = ('"VESKMUROSetup"', "「VESKMUROSetup」")
        return [text for text in ui.texts() if any(name in text for name in names)]

    rounds = [
        ("en-US", None, ("Tuning", "Tuning Mode", "Manual", 1), "Ok"),
        ("ja-JP", "日本語", ("調整", "調整モード", "自動", 0), "OK"),
    ]
    for code, language, (tab, prompt, option, mode), ok in rounds:
        if language:
            ui.click("English")  # the language button
            ui.choose_row(language)
        ui.open_tab(tab)
        ui.choose(prompt, option)
        ui.press("f10")
        ui.answer(ok)
        ui.guest.wait_until(refusal, "the refusal")
        assert ui.guest.variables.get("Setup")[TUNING_MODE] == mode
        ui.picture(f"save_failed_in_part_{code}")
        ui.answer(ok)
        ui.guest.wait_until(lambda: not refusal(), "the box to close")
    assert logged(ui.guest) == ["調整モード [手動]->[自動]"]
