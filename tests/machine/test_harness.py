"""The harness itself, over a debug log that a stand-in for the guest writes."""

from types import SimpleNamespace

from harness.setup_ui import TAB, SetupUi

TABS = ["Monitor", "Boot", "Tools"]
READ_AS = {"ret": "0 13", "left": "4 0", "right": "3 0"}  # scan code and character


class StandInSetup:
    """Shows three tabs, of which the arrow keys mark another, and writes what the screen reader
    would. It reads one waiting key each time the harness looks in vain. Enter starts a program,
    after which setup shows its screen again, and only then does the reader count that key."""

    def __init__(self, log):
        self.machine = SimpleNamespace(debug_log=log)
        self.key_sent_at = 0
        self.sent = []
        self._waiting = []
        self._late = ""
        self._marked = TABS.index("Tools")
        self._keys = 0
        log.write_text(self._screen())

    def press(self, key, pace=None):
        self.key_sent_at = self.machine.debug_log.stat().st_size
        self.sent.append(key)
        self._waiting.append(key)

    def wait_until(self, condition, what="a condition", timeout=None):
        for _ in range(10):
            if result := condition():
                return result
            self._go_on()
        raise AssertionError(f"timed out waiting for {what}")

    def _screen(self):
        lines = [
            f"ui {i} Tv{'m' if i == self._marked else ''} {100 * i} 0 {100 * i + 60} 20 {tab}"
            for i, tab in enumerate(TABS)
        ]
        return "".join(f"{line}\n" for line in [*lines, f"ui= {len(TABS)} {self._keys}"])

    def _go_on(self):
        written = ""
        if self._late:
            written, self._late = self._late, ""
        elif self._waiting:
            key = self._waiting.pop(0)
            self._keys += 1
            written = f"ui< {READ_AS[key]}\n"
            if key == "ret":
                self._late = self._screen()
            else:
                self._marked += {"left": -1, "right": 1}[key]
                written += self._screen()
        with self.machine.debug_log.open("a") as log:
            log.write(written)


def test_a_key_is_done_only_once_setup_has_read_it(tmp_path):
    guest = StandInSetup(tmp_path / "debug.log")
    ui = SetupUi(guest)
    guest.press("ret")
    assert ui.seen() == []
    ui.open_tab("Boot")
    assert guest.sent == ["ret", "left"]
    assert ui.marked(TAB) == "Boot"
