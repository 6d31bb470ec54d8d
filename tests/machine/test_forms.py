"""Other drivers' forms: the stock firmware's own, and those of the probes."""

import re
import struct
import uuid

from harness.setup_ui import BUTTON, LIST_ROW, PROMPT
from harness.variables import STORED_BOOT, STORED_RUNTIME
from qorv.machine import BUILD

CARD = uuid.UUID("7e1b4c52-0a6d-4f39-b8c4-52d90e7a3101")
IP4_CONFIG2 = uuid.UUID("5b446ed1-e30b-4faa-871a-3654eca36080")
NETWORK_STACK = uuid.UUID("d1405d16-7afc-4695-bb12-41459d3695a2")
DISPLAY_SETTINGS = uuid.UUID("7235c51c-0c80-4cab-87ac-3b084a6304b1")
MAC_ADDRESS = "525400123456"
TUNING_MODE = 1260  # in "Setup"


def enable_network_stack(variables):
    """The board keeps the network drivers, and so their forms, off by default."""
    variables.set("NetworkStackVar", b"\x01" + bytes(7), NETWORK_STACK, STORED_BOOT)


def uses_dhcp(guest):
    """The policy is the last field of the network driver's variable."""
    return guest.variables.get(MAC_ADDRESS, IP4_CONFIG2)[-4:] == b"\x01\0\0\0"


def wait_for_value(ui, prompt, value):
    ui.guest.wait_until(lambda: ui.value(prompt) == value, f"{prompt} to be {value}")


def wait_until_gone(ui, prompt):
    ui.guest.wait_until(lambda: not ui.find(prompt, PROMPT), f"{prompt!r} to go")


def test_every_stock_form_set_is_parsed_or_skipped_and_survives_a_session(machine, variables):
    enable_network_stack(variables)
    guest = machine(probes=["form_survey"], network="user")
    guest.wait_for_log("survey: done")
    form_sets = re.findall(r"survey: (\w+) \d+/(\d+) ", guest.log)
    outcomes = [outcome for outcome, _ in form_sets]
    packages, count = re.search(
        r"survey: (\d+) packages, DynamicPageCount (\d+)", guest.log
    ).groups()

    assert len(form_sets) == int(packages), "a package was taken for damaged"
    assert outcomes.count("bound") == 1
    assert outcomes.count("parsed") == int(count) >= 8
    assert all((outcome == "skipped") == (controls == "0") for outcome, controls in form_sets)


def test_stock_questions_are_saved_by_their_own_drivers_and_survive_a_reset(setup_ui, variables):
    enable_network_stack(variables)
    ui = setup_ui(network="user").enter()
    ui.open_tab("Advanced")
    # This driver takes a text through its callback, and rebuilds its forms when a link is followed.
    ui.activate("iSCSI Configuration")
    ui.enter_text("iSCSI Initiator Name", "iqn.a")
    ui.activate("Add an Attempt")
    ui.guest.wait_until(
        lambda: any(text.startswith("MAC") for text in ui.texts(PROMPT)), "the list of ports"
    )
    ui.press("esc", "esc")
    # This one asks the browser for its values. Its form never shows what it has stored.
    assert not uses_dhcp(ui.guest)
    ui.activate("IPv4 Network Configuration", "Configured")
    wait_for_value(ui, "Enable DHCP", "Off")
    ui.activate("Enable DHCP", "Save Changes and Exit")
    ui.wait_for("Save & Exit Setup")
    ui.focus_button("Ok")
    ui.guest.press("ret")
    ui.guest.wait_until(lambda: ui.guest.variables.get("SetUpdateCountVar"), "the save")

    ui.guest.reset()
    ui.enter().open_tab("Advanced")
    ui.activate("iSCSI Configuration")
    wait_for_value(ui, "iSCSI Initiator Name", "iqn.a")
    assert uses_dhcp(ui.guest)


def commit_next_resolution(ui, resolution):
    """Has the display driver commit the resolution for the next boot, and returns its store."""
    ui.open_tab("Advanced")
    ui.activate("OVMF Platform Configuration")
    wait_for_value(ui, "Preferred Resolution at Next Boot", "Unset")
    ui.choose("Change Preferred Resolution for Next Boot", resolution)
    ui.activate("Commit Changes and Exit")
    return ui.guest.wait_until(
        lambda: ui.guest.variables.get("PlatformConfig", DISPLAY_SETTINGS), "the commit"
    )


def resolution_rows(ui):
    return [row for row in ui.texts(LIST_ROW) if row.startswith("Preferred Resolution")]


def test_the_display_drivers_resolution_is_committed_and_shown_after_a_reset(setup_ui):
    # This driver answers to another name than the one its forms give its store.
    ui = setup_ui().enter()
    stored = commit_next_resolution(ui, "800x600")
    assert struct.unpack_from("<II", stored) == (800, 600)
    # The driver's read-only text now shows what it has committed, which no save changes.
    ui.press("f10")
    ui.wait_for("Ok", BUTTON)
    ui.picture("review_after_commit")
    assert not resolution_rows(ui)
    ui.focus_button("Ok")
    ui.guest.press("ret")
    ui.guest.wait_until(lambda: ui.guest.variables.get("SetUpdateCountVar"), "the save")
    assert ui.guest.variables.get("PlatformConfig", DISPLAY_SETTINGS) == stored

    ui.guest.reset()
    ui.enter().open_tab("Advanced")
    ui.activate("OVMF Platform Configuration")
    wait_for_value(ui, "Preferred Resolution at Next Boot", "800x600")
    ui.picture("display_settings_en-US")
    ui.open_tab("Main")
    ui.choose("System Language", "日本語")
    ui.open_tab("詳細")  # which stays on the page it showed
    wait_for_value(ui, "Preferred Resolution at Next Boot", "800x600")
    ui.picture("display_settings_ja-JP")


def test_restoring_user_defaults_leaves_the_display_drivers_read_only_resolution(setup_ui):
    ui = setup_ui().enter()
    ui.open_tab("Exit")
    ui.activate("Save as User Defaults")
    ui.answer("Ok")
    commit_next_resolution(ui, "800x600")
    ui.open_tab("Exit")
    ui.activate("Restore User Defaults")
    ui.answer("Ok")
    ui.press("f10")
    ui.wait_for("Ok", BUTTON)
    ui.picture("review_after_restore")
    assert not resolution_rows(ui)


def test_a_driver_is_called_back_and_its_requests_and_updates_are_carried_out(setup_ui):
    ui = setup_ui(probes=["form_driver"]).enter()
    guest = ui.guest
    guest.wait_for_log("form_driver: open level")
    guest.wait_for_log("form_driver: retrieve level 0")
    ui.open_tab("Advanced")
    ui.activate("Test card")

    ui.enter_text("Level", "7")
    guest.wait_for_log("form_driver: changing level 7\nform_driver: changed level 7")
    ui.enter_text("Level", "13")
    guest.wait_for_log("form_driver: changing level 13")
    wait_for_value(ui, "Level", "7")
    assert "changed level 13" not in guest.log

    assert ui.value("Channel") == "5"
    ui.enter_text("Channel", "171")
    ui.activate("Apply")
    guest.wait_for_log("form_driver: stored level 7 channel AB")
    ui.enter_text("Level", "8")
    ui.activate("Discard")
    wait_for_value(ui, "Level", "7")
    ui.activate("Count")
    wait_for_value(ui, "Counter", "1")

    ui.activate("Grow the form")
    ui.wait_for("Extra", PROMPT)
    ui.activate("Plug the module in")
    ui.enter_text("Level", "9")
    ui.activate("Submit and leave")
    guest.wait_for_log("form_driver: stored level 9")
    ui.activate("Test module")
    ui.press("esc")
    ui.activate("Test card", "Unplug the module")
    ui.enter_text("Level", "10")
    ui.activate("Discard and leave")
    ui.wait_for("Test card", PROMPT)
    wait_until_gone(ui, "Test module")

    ui.activate("Test card")
    wait_for_value(ui, "Level", "9")
    for request, title in [("reset", "Reset Without Saving"), ("exit", "Exit Without Saving")]:
        ui.activate(f"Request {request}")
        ui.wait_for(title)
        ui.answer("Cancel")
    ui.enter_text("Level", "11")
    ui.activate("Request submit")
    ui.wait_for("Save & Exit Setup")
    ui.focus_button("Ok")
    guest.press("ret")
    guest.wait_for_log("form_driver: stored level 11")
    guest.wait_for_log("form_driver: close level 11")


def test_an_inconsistent_value_is_shown_and_not_saved(setup_ui):
    ui = setup_ui(probes=["form_driver"]).enter()
    ui.open_tab("Advanced")
    ui.activate("Test card")
    ui.enter_text("Level", "51")
    for code, language, title, ok in [
        ("en-US", None, "Inconsistency error", "Ok"),
        ("ja-JP", "日本語", "設定の不整合", "OK"),
    ]:
        if language:
            ui.open_tab("Main")
            ui.choose("System Language", language)
        ui.press("f10")
        ui.answer(ok)
        ui.wait_for(title)
        ui.wait_for("The card has no level that high.")
        ui.picture(f"inconsistency_{code}")
        ui.answer(ok)
    assert "form_driver: stored level" not in ui.guest.log


def test_a_form_set_that_refuses_its_settings_is_named_and_holds_back_nothing_else(
    setup_ui, variables
):
    # The card's driver cannot store over a variable of other attributes than its own.
    variables.set("FormDriverSettings", bytes(64), CARD, STORED_RUNTIME)
    ui = setup_ui(probes=["form_driver"]).enter()
    ui.open_tab("Tuning")
    ui.choose("Tuning Mode", "Manual")
    ui.open_tab("Advanced")
    ui.activate("Test card")
    ui.enter_text("Level", "7")

    def refusal():
        return [text for text in ui.texts() if '"Test card"' in text or "「Test card」" in text]

    for code, language, ok in [("en-US", None, "Ok"), ("ja-JP", "日本語", "OK")]:
        if language:
            ui.open_tab("Main")
            ui.choose("System Language", language)
        ui.press("f10")
        ui.answer(ok)
        ui.guest.wait_until(refusal, "the refusal")
        assert ui.guest.variables.get("Setup")[TUNING_MODE] == 1
        ui.picture(f"form_set_refused_{code}")
        if not language:
            ui.answer("Cancel")
            wait_for_value(ui, "Level", "7")
    ui.answer_and_wait_for_reset(ok)
    assert ui.guest.variables.get("FormDriverSettings", CARD) == bytes(64)


def test_send_form_runs_setup_for_the_callers_form_set_and_returns(setup_ui, variables):
    variables.set("FormDriverSendsForm", b"\x01", CARD, STORED_BOOT)
    # Drivers start in the order of their names, and the screen reader has to run by then.
    ui = setup_ui(files={"drivers/z_form_driver": BUILD / "form_driver.efi"})
    ui.wait_for("Level", PROMPT)
    assert ui.texts("T") == ["Test card"]
    ui.activate("Request exit")
    ui.focus_button("Ok")
    ui.guest.press("ret")
    ui.guest.wait_for_log("form_driver: SendForm: Success, request 0")

    ui.guest.press_until("delete", lambda: ui.find("Advanced"), "the whole setup")


def test_the_health_page_repairs_a_device_and_leads_to_a_form(setup_ui):
    ui = setup_ui(probes=["health_driver"]).enter()
    ui.open_tab("Advanced")
    ui.activate(
        "Driver Health", "Ailing storage driver     Failed", "Degraded array     Repair Required"
    )
    ui.guest.wait_until(
        lambda: any("A word from the storage driver" in text for text in ui.texts()), "the message"
    )
    ui.answer("Ok")
    ui.wait_for("Degraded array     Healthy", PROMPT)
    ui.picture("driver_health")
    ui.activate("New array     Configuration Required")
    ui.answer("Ok")
    ui.wait_for("Mirror the disks", PROMPT)
