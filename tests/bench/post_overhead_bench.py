"""The driver's share of the time from power-on to the boot loader, with a time-out of 0.

Everything from the loading of the driver's image to the loader's first line counts as the driver's,
including the firmware's work for it, such as reading the loader from the disk. The firmware's
decompression of the driver, before any of it runs, is a figure of its own.
"""

import statistics
import tempfile
import time
from pathlib import Path

from harness.guest import TIMEOUT, Guest
from harness.variables import VariableStore
from qorv.machine import Machine, make_demo_disk

BOOTS = 5


def time_of(guest, line):
    deadline = time.monotonic() + TIMEOUT
    while not guest.find_in_log(line):
        assert time.monotonic() < deadline, f"no {line!r} in the log"
        time.sleep(0.001)
    return time.monotonic()


def measure_boot(machine):
    guest = Guest(machine, ["-S"])
    try:
        power_on = time.monotonic()
        guest.qmp.execute("cont")
        dispatch = time_of(guest, "board: dispatching")
        unpacked = time_of(guest, "board: driver unpacked")
        loader = time_of(guest, "demo loader: started")
    finally:
        guest.power_off()
    return [100 * part / (loader - power_on) for part in (loader - unpacked, unpacked - dispatch)]


with tempfile.TemporaryDirectory() as folder:
    machine = Machine(Path(folder), disks=[make_demo_disk(Path(folder) / "disk.img")])
    machine.prepare_state()
    VariableStore(machine.variable_file).set("Timeout", bytes(2))
    measure_boot(machine)  # The first boot also stores the defaults.
    running, unpacking = zip(*(measure_boot(machine) for _ in range(BOOTS)))

print(f"post_overhead_percent {statistics.median(running):.1f}")
print(f"driver_unpacking_percent {statistics.median(unpacking):.1f}")
