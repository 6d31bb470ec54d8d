"""Operates the graphical setup by the texts that it shows, which the screen_reader probe logs."""

import re
import struct
import subprocess
import time
from dataclasses import dataclass

from harness.guest import KEY_NAMES, differ
from qorv.machine import BUILD, ROOT

TAB, PROMPT, VALUE, BUTTON, LIST_ROW = "TPVBR"
DISTANCE_PLACEHOLDER = struct.pack("<q", 0x5343524E4F464653)
LINE = re.compile(r"ui (\d+) (\S)(\S*) (-?\d+) (-?\d+) (-?\d+) (-?\d+) (.*)")
SUMMARY = re.compile(r"ui= (\d+) (\d+)")
KEY_READ = re.compile(r"ui< (\d+) (\d+)")
REST = 0.3  # seconds: longer than a frame takes, shorter than the clock's tick
POWER_ON = "board: power on"
SCREENSHOTS = ROOT / "build/screenshots"
SCAN_CODES = {
    name: code
    for code, name in enumerate(
        ["up", "down", "right", "left", "home", "end", "insert", "delete", "pgup", "pgdn"]
        + [f"f{number}" for number in range(1, 13)]
        + ["esc"],
        start=1,
    )
}
CHARACTERS = {
    **{name: c for c, name in KEY_NAMES.items()},
    "ret": "\r", "tab": "\t", "backspace": "\b", "kp_add": "+",
}  # fmt: skip


def key_as_read(name):
    """The scan code and character that setup reads for a key of QEMU's names."""
    *modifiers, base = name.split("-")
    if base in SCAN_CODES:
        return SCAN_CODES[base], 0
    if name in CHARACTERS or base in CHARACTERS:
        return 0, ord(CHARACTERS.get(name) or CHARACTERS[base])
    if len(base) == 1 and (base.isalpha() or not modifiers):
        return 0, ord(base.upper() if "shift" in modifiers else base)
    raise ValueError(f"what setup reads for the key {name!r} is not known here")


def make_screen_reader(folder):
    """The probe, told where the driver keeps its screen."""
    listing = subprocess.check_output(["nm", "-C", BUILD / "Setup.elf"], text=True)

    def address(name):
        return int(re.search(rf"^(\w+) \w qorv::{name}$", listing, re.MULTILINE)[1], 16)

    distance = struct.pack("<q", address("gShownScreen") - address("gPostManager"))
    probe = folder / "screen_reader.efi"
    probe.write_bytes((BUILD / probe.name).read_bytes().replace(DISTANCE_PLACEHOLDER, distance))
    return probe


@dataclass
class Seen:
    text: str
    role: str
    box: tuple
    in_view: bool
    grayed: bool
    marked: bool  # the selected tab, the row under a list's cursor, any text of the focused row
    focused: bool
    cut: bool  # partly in sight

    @property
    def centre(self):
        left, top, right, bottom = self.box
        return (left + right) // 2, (top + bottom) // 2


class SetupUi:
    """Reads only the screen that gets the keys: a popup, and not the page beneath it."""

    def __init__(self, guest):
        self.guest = guest
        self._offset = 0  # in bytes of the debug log, as all offsets here
        self._lines = {}
        self._seen = []
        self._seen_at = 0  # where the line that completed the screen begins
        self._reads = []  # (where its line begins and ends, scan code, character) of each key read
        self._keys = 0
        self._boots = 0

    def _follow_log(self):
        log = self.guest.machine.debug_log.read_bytes()
        at = self._offset
        for raw in log[self._offset : log.rfind(b"\n") + 1].splitlines(keepends=True):
            line, start, at = raw.decode(errors="replace").rstrip("\r\n"), at, at + len(raw)
            if match := LINE.fullmatch(line):
                index, role, flags, *box, text = match.groups()
                text = text.encode().decode("unicode_escape")
                self._lines[int(index)] = Seen(
                    text, role, tuple(map(int, box)), *(f in flags for f in "vgmfc")
                )
            elif match := SUMMARY.fullmatch(line):
                self._seen = [self._lines[index] for index in range(int(match[1]))]
                self._seen_at, self._keys = start, int(match[2])
            elif match := KEY_READ.fullmatch(line):
                self._reads.append((start, at, int(match[1]), int(match[2])))
            elif POWER_ON in line:
                self._seen, self._seen_at, self._keys = [], start, 0
                self._boots += 1
        self._offset = at

    def _read_since(self, offset, code):
        """The end of the line that tells of setup reading the key after the offset, or 0."""
        self._follow_log()
        found = (end for start, end, *key in self._reads if start >= offset and tuple(key) == code)
        return next(found, 0)

    # Reading.

    @property
    def keys_read(self):
        """How many keys the firmware has handled in this boot."""
        self._follow_log()
        return self._keys

    def seen(self, role=None):
        """Empty until there is a screen that was completed after the last key sent to the guest."""
        self._follow_log()
        current = self._seen if self._seen_at >= self.guest.key_sent_at else []
        return [item for item in current if role in (None, item.role)]

    def texts(self, role=None):
        return [item.text for item in self.seen(role)]

    def find(self, text, role=None):
        return next((item for item in self.seen(role) if item.text == text), None)

    def marked(self, role):
        """The selected tab, the focused row's prompt, the focused button or the list's cursor."""
        return next((item.text for item in self.seen(role) if item.marked), None)

    def value(self, prompt):
        seen = self.seen()
        pairs = zip(seen, seen[1:])
        return next(
            (b.text for a, b in pairs if (a.text, a.role, b.role) == (prompt, PROMPT, VALUE)), None
        )

    def wait_for(self, text, role=None):
        return self.guest.wait_until(lambda: self.find(text, role), f"{text!r} on the screen")

    def picture(self, name=None):
        """A screenshot once the left of the screen, without the monitor panel, has come to rest."""
        last, since = self.guest.screenshot(), time.monotonic()

        def at_rest(now):
            nonlocal last, since
            if differ(last, now, (0, now.height // 8, now.width * 4 // 5, now.height)):
                last, since = now, time.monotonic()
            return time.monotonic() - since > REST

        picture = self.guest.wait_for_screen(at_rest, "the screen to come to rest")
        if name:
            SCREENSHOTS.mkdir(parents=True, exist_ok=True)
            picture.save(SCREENSHOTS / f"{name}.png")
        return picture

    # Acting.

    def enter(self, key="delete"):
        """Presses the setup key during POST, until there is a graphical screen."""
        self.guest.press_until(key, self.seen, "a graphical screen")
        return self

    def press(self, *keys):
        """Returns when setup has read each key and shown what it did. For a key that ends setup,
        use the guest's."""
        for key in keys:
            code = key_as_read(key)
            self.guest.press(key, pace=0)
            sent_at = self.guest.key_sent_at
            read_at = self.guest.wait_until(
                lambda: self._read_since(sent_at, code), f"setup to read the key {key}"
            )
            self.guest.wait_until(
                lambda: self._follow_log() or self._seen_at >= read_at, f"the screen after {key}"
            )

    def type(self, text):
        self.press(
            *(KEY_NAMES.get(c) or (f"shift-{c.lower()}" if c.isupper() else c) for c in text)
        )

    def move_to(self, text, role, forward, backward):
        """Presses arrow keys until the text is the marked one of its role."""
        self.wait_for(text, role)
        for _ in range(len(self.seen(role)) + 1):
            texts, marked = self.texts(role), self.marked(role)
            if marked == text:
                return
            self.press(backward if marked and texts.index(marked) > texts.index(text) else forward)
        raise AssertionError(f"{text!r} does not take the focus")

    def open_tab(self, title):
        """Returns when the page has slid into its place."""

        def left_edge():
            return min((prompt.box[0] for prompt in self.seen(PROMPT)), default=None)

        self.wait_for(title, TAB)
        place = left_edge()
        self.move_to(title, TAB, "right", "left")
        if place is not None:
            self.guest.wait_until(lambda: (left_edge() or 0) <= place, "the page to slide in")

    def focus_row(self, prompt):
        self.move_to(prompt, PROMPT, "down", "up")

    def activate(self, *prompts):
        for prompt in prompts:
            self.focus_row(prompt)
            self.press("ret")

    def choose_row(self, text):
        self.move_to(text, LIST_ROW, "down", "up")
        self.press("ret")

    def choose_file(self, name):
        """In a tool's focused file list, whose rows come after those of the drive list."""
        for _ in self.seen(LIST_ROW):
            rows = self.seen(LIST_ROW)
            wanted = next(at for at, row in enumerate(rows) if row.text.endswith(f"\t{name}"))
            cursor = max(at for at, row in enumerate(rows) if row.marked)
            if cursor == wanted:
                return self.press("ret")
            self.press("down" if cursor < wanted else "up")
        raise AssertionError(f"{name!r} cannot be reached")

    def choose(self, prompt, option):
        self.activate(prompt)
        self.choose_row(option)

    def enter_text(self, prompt, text):
        self.focus_row(prompt)
        self.type(text + "\n")

    def focus_button(self, caption):
        self.wait_for(caption, BUTTON)
        for _ in self.seen():
            if self.marked(BUTTON) == caption:
                return
            self.press("tab")
        raise AssertionError(f"{caption!r} does not take the focus")

    def answer(self, caption):
        self.focus_button(caption)
        self.press("ret")

    def answer_and_wait_for_reset(self, caption):
        self.focus_button(caption)
        boots = self._boots
        self.guest.skip_log()
        self.guest.press("ret")
        self.guest.wait_until(lambda: self._follow_log() or self._boots > boots, "the reset")

    def click(self, text, role=None):
        self.wait_for(text, role)
        self.picture()
        self.guest.click(*self.find(text, role).centre)
