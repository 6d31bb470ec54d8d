"""The most memory that POST and a tour of the setup take at 1024 by 768, on real firmware."""

import re
import tempfile
from pathlib import Path

from harness.guest import Guest
from harness.setup_ui import TAB, SetupUi, make_screen_reader
from qorv.machine import BUILD, Machine

with tempfile.TemporaryDirectory() as folder:
    probes = {
        "drivers/pool_meter": BUILD / "pool_meter.efi",
        "drivers/screen_reader": make_screen_reader(Path(folder)),
    }
    guest = Guest(Machine(Path(folder), files=probes))
    try:
        ui = SetupUi(guest).enter()
        ui.wait_for("System Language")
        ui.press(*["right"] * len(ui.texts(TAB)))
        for key in ("f1", "f3", "f9", "f10"):
            ui.press(key, "esc")
        peak_kib = int(re.findall(r"pool peak: (\d+) KiB", guest.log)[-1])
    finally:
        guest.power_off()

print(f"peak_pool_mib {peak_kib / 1024:.1f}")
