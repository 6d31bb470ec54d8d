"""The driver's share of the time from power-on to the boot loader, with a time-out of 0.

Everything from the driver's dispatch to the loader's first line counts as the driver's, including
the firmware's work for it: unpacking the driver, and reading the loader from the disk.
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
        loader = time_of(guest, "demo loader: started")
    finally:
        guest.power_off()
    return 100 * (loader - dispatch) / (loader - power_on)


with tempfile.TemporaryDirectory() as folder:
    machine = Machine(Path(folder), disks=[make_demo_disk(Path(folder) / "disk.img")])
    machine.prepare_state()
    VariableStore(machine.variable_file).set("Timeout", bytes(2))
    measure_boot(machine)  # The first boot also stores the defaults.
    shares = [measure_boot(machine) for _ in range(BOOTS)]
    print(f"post_overhead_percent {statistics.median(shares):.1f}")
