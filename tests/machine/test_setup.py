"""The graphical setup's main road, on real firmware."""

import datetime
import re

from harness.setup_ui import BUTTON, LIST_ROW, PROMPT, TAB

TUNING_MODE = 1260  # in "Setup"
TABS = ["Favorites", "Main", "Tuning", "Advanced", "Monitor", "Boot", "Tools", "Exit"]
LANGUAGES = ["Français", "繁體中文", "简体中文", "日本語", "Deutsch", "Español", "Русский", "한국어"]


def test_a_change_is_reviewed_saved_and_logged(setup_ui):
    ui = setup_ui().enter()
    ui.wait_for("Choose the language of the setup program and of the start-up messages.")
    assert ui.texts(TAB) == TABS
    assert any(re.fullmatch(rf"\d\d/\d\d/{datetime.date.today().year}", t) for t in ui.texts())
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

    ui.press("f5", "ret")
    assert ui.value("Tuning Mode") == "Auto"
    ui.press("f2", "ret")
    assert ui.value("Tuning Mode") == "Manual"
    ui.choose("Tuning Mode", "Auto")
    ui.press("esc")
    ui.wait_for("Quit without saving?")
    ui.guest.skip_log()
    ui.guest.press("ret")
    ui.guest.wait_for_screen(lambda picture: picture.getpixel((400, 131)) == (0, 0, 0), "setup to end")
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
