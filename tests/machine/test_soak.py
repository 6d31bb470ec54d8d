"""Random keys and clicks over the graphical setup, on real firmware."""

import os
import random

from harness.setup_ui import POWER_ON
from harness.sticks import Stick
from qorv.machine import BUILD, Machine

INPUTS = int(os.environ.get("QORV_SOAK_INPUTS", 150))
SEED = int(os.environ.get("QORV_SEED", 1))
KEYS = {
    "down": 60, "up": 25, "left": 12, "right": 16, "ret": 55, "esc": 16, "tab": 16, "shift-tab": 4,
    "backspace": 4, "delete": 3, "home": 3, "end": 4, "pgup": 3, "pgdn": 4, "kp_add": 6, "minus": 6,
    "spc": 4, "0": 3, "1": 4, "9": 3, "a": 4, "ctrl-f2": 1,
    **{f"f{number}": 1 for number in range(1, 13)},
}  # fmt: skip
CLICK_SHARE = 0.3
# What shows that the keys no longer go to setup: a password prompt, the shell, a loader.
TEXT_CONSOLE = "console: "


def click_somewhere(ui, dice):
    targets = [item.centre for item in ui.seen() if item.in_view and item.role != "-"]
    anywhere = dice.randrange(1024), dice.randrange(768)
    ui.guest.click(*(dice.choice(targets) if targets and dice.random() < 0.7 else anywhere))


def visit(ui, dice, inputs):
    """Gives input until setup is left, and returns how much. Each key has to be read."""
    guest = ui.enter().guest
    guest.skip_log()
    left = False

    def has_left():
        nonlocal left
        left = left or any(map(guest.find_in_log, (POWER_ON, TEXT_CONSOLE)))
        return left

    for given in range(inputs):
        if has_left():
            return given
        if dice.random() < CLICK_SHARE:
            click_somewhere(ui, dice)
        else:
            [key] = dice.choices(list(KEYS), list(KEYS.values()))
            before = ui.keys_read
            guest.press(key, pace=0)
            guest.wait_until(lambda: ui.keys_read != before or has_left(), f"the key {key}")
    return inputs


def test_random_input_breaks_nothing(setup_ui, tmp_path):
    dice = random.Random(SEED)
    stick = Stick(
        tmp_path / "stick.img", {"EFI/BOOT/BOOTX64.EFI": (BUILD / "demo_loader.efi").read_bytes()}
    )
    store = Machine(tmp_path).variable_file
    given = boots = 0
    while given < INPUTS:
        ui = setup_ui(sticks=[stick])
        given += visit(ui, dice, INPUTS - given)
        boots += 1
        assert "PANIC" not in ui.guest.log and "X64 Exception" not in ui.guest.serial
        ui.guest.power_off()
        # A password may have been set, which nobody knows.
        store.unlink()
    print(f"{given} inputs in {boots} boots")
