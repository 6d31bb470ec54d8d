import re

import pytest
from harness.guest import Guest
from harness.setup_ui import SetupUi, make_screen_reader
from harness.variables import VariableStore
from qorv.machine import BUILD, ROOT, Machine

FAILURES = ROOT / "build/failures"


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item):
    report = (yield).get_result()
    if report.failed:
        item.failed = True


def keep_evidence(guest, name):
    FAILURES.mkdir(parents=True, exist_ok=True)
    (FAILURES / f"{name}.log").write_text(f"{guest.log}\n--- serial port ---\n{guest.serial}")
    if guest.running:
        guest.screenshot().save(FAILURES / f"{name}.png")
    print(f"The log and screen are in {FAILURES}/{name}.*; the log ends:\n{guest.log[-1500:]}")


@pytest.fixture
def variables(tmp_path):
    """The variable store that the test's guests start with and leave behind."""
    state = Machine(tmp_path)
    state.prepare_state()
    return VariableStore(state.variable_file)


@pytest.fixture
def machine(request, tmp_path):
    """Powers a guest on; a second call is a power cycle, over the same variables.

    `probes` names drivers of tests/probes, which start before POST. `arguments` and `launcher` are
    Guest's, and all else is Machine's.
    """
    guests = []

    def power_on(probes=(), files=None, arguments=(), launcher=(), **options):
        for guest in guests:
            guest.power_off()
        files = {**(files or {}), **{f"drivers/{p}": BUILD / f"{p}.efi" for p in probes}}
        guests.append(Guest(Machine(tmp_path, files=files, **options), arguments, launcher))
        return guests[-1]

    yield power_on
    try:
        if guests and getattr(request.node, "failed", False):
            keep_evidence(guests[-1], re.sub(r"\W+", "_", request.node.name))
    finally:
        for guest in guests:
            guest.power_off()


@pytest.fixture
def setup_ui(machine, tmp_path):
    """Powers a guest on as `machine` does, with the screen reader: `ui = setup_ui().enter()`."""

    def power_on(files=None, **options):
        reader = {"drivers/screen_reader": make_screen_reader(tmp_path)}
        return SetupUi(machine(files={**(files or {}), **reader}, **options))

    return power_on
