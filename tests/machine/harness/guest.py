"""One running machine."""

import re
import socket
import subprocess
import time

from PIL import Image, ImageChops

from harness.qmp import Qmp
from harness.variables import VariableStore

# Generous, because many guests share the processors. A test that passes never waits this long.
TIMEOUT = 120
POLL_INTERVAL = 0.05
KEY_HOLD_MS = 30
# The program drops keys that queue up behind the first.
KEY_PACE = 0.2
TABLET_RANGE = 0x7FFF
USB_MOUSE = "QEMU HID Mouse"

KEY_NAMES = {
    " ": "spc", "-": "minus", "=": "equal", ".": "dot", ",": "comma", "/": "slash",
    ";": "semicolon", "+": "shift-equal", "_": "shift-minus", "@": "shift-2", "!": "shift-1",
    ":": "shift-semicolon", "\\": "backslash", "\n": "ret",
}  # fmt: skip


class Guest:
    def __init__(self, machine, arguments=(), launcher=()):
        """`arguments` go to QEMU; `launcher` is a command that runs it, such as nsenter."""
        machine.prepare_state()
        machine.debug_log.write_bytes(b"")
        self.machine = machine
        self.variables = VariableStore(machine.variable_file)
        self._serial_log = machine.state / "serial.log"
        self._log_position = 0
        # Where the debug log ended when the latest key was sent, in bytes.
        self.key_sent_at = 0
        ours, theirs = socket.socketpair()
        with theirs:
            command = [*launcher, *machine.command(), *arguments, "-display", "none"]
            command += ["-serial", f"file:{self._serial_log}"]
            command += ["-chardev", f"socket,id=qmp,fd={theirs.fileno()}"]
            command += ["-mon", "chardev=qmp,mode=control"]
            self._process = subprocess.Popen(command, pass_fds=[theirs.fileno()])
        ours.settimeout(TIMEOUT)
        self.qmp = Qmp(ours)

    def power_off(self):
        self._process.terminate()
        self._process.wait()

    @property
    def running(self):
        return self._process.poll() is None

    def reset(self):
        """Presses the reset button. Waits for the log then see only the new boot."""
        self.skip_log()
        self.qmp.execute("system_reset")
        self.wait_for_log("board: power on")

    def wait_until(self, condition, what="a condition", timeout=TIMEOUT):
        """Returns the first true result. Fails at once when the firmware has crashed."""
        deadline = time.monotonic() + timeout
        while not (result := condition()):
            crash = re.search(r"PANIC.*|X64 Exception.*", self.log + self.serial)
            assert not crash, f"{crash[0]} (while waiting for {what})"
            assert self.running, f"QEMU ended while waiting for {what}"
            assert time.monotonic() < deadline, f"timed out waiting for {what}"
            time.sleep(POLL_INTERVAL)
        return result

    # The debug log and the serial port, over all boots.

    @property
    def log(self):
        return self.machine.debug_log.read_text(errors="replace")

    @property
    def serial(self):
        return self._serial_log.read_text(errors="replace")

    def skip_log(self):
        self._log_position = len(self.log)

    def find_in_log(self, pattern):
        """Searches behind the previous match. A string is taken literally."""
        pattern = re.compile(re.escape(pattern)) if isinstance(pattern, str) else pattern
        log = self.log
        match = pattern.search(log, self._log_position, log.rfind("\n") + 1)
        if match:
            self._log_position = match.end()
        return match

    def wait_for_log(self, pattern, timeout=TIMEOUT):
        return self.wait_until(
            lambda: self.find_in_log(pattern), f"{pattern!r} in the log", timeout
        )

    # The keyboard, by QEMU's key names: "ret", "esc", "f10", "delete", "shift-tab".

    def press(self, *keys, pace=KEY_PACE):
        for key in keys:
            codes = [{"type": "qcode", "data": code} for code in key.split("-")]
            self.key_sent_at = self.machine.debug_log.stat().st_size
            self.qmp.execute("send-key", keys=codes, **{"hold-time": KEY_HOLD_MS})
            time.sleep(pace)

    def type(self, text, pace=KEY_PACE):
        names = (KEY_NAMES.get(c) or (f"shift-{c.lower()}" if c.isupper() else c) for c in text)
        self.press(*names, pace=pace)

    def press_until(self, key, condition, what="a condition"):
        """For a key that counts only at the right moment, such as a POST hot key."""
        return self.wait_until(lambda: condition() or self.press(key), what)

    # The pointer, in screen pixels.

    def move(self, x, y):
        width, height = self.screenshot().size
        self._input("abs", axis="x", value=round((x + 0.5) * TABLET_RANGE / width))
        self._input("abs", axis="y", value=round((y + 0.5) * TABLET_RANGE / height))
        time.sleep(KEY_PACE)

    def move_mouse_by(self, dx, dy):
        self._input("rel", axis="x", value=dx)
        self._input("rel", axis="y", value=dy)
        time.sleep(KEY_PACE)

    def plug_mouse(self, name):
        """Adds a USB mouse, and returns once QEMU gives it the relative moves, which it gives to
        the PS/2 mouse until the guest has first asked the new one for a report."""
        self.qmp.execute("device_add", driver="usb-mouse", id=name)

        def moves_it():
            mice = self.qmp.execute("query-mice")
            return any(mouse["current"] and mouse["name"] == USB_MOUSE for mouse in mice)

        self.wait_until(moves_it, "QEMU to move the USB mouse")

    def button(self, down, name="left"):
        self._input("btn", button=name, down=down)
        time.sleep(KEY_PACE)

    def click(self, x, y, name="left"):
        self.move(x, y)
        self.button(True, name)
        self.button(False, name)

    def drag(self, start, end, steps=4):
        self.move(*start)
        self.button(True)
        for step in range(1, steps + 1):
            self.move(*(a + (b - a) * step // steps for a, b in zip(start, end)))
        self.button(False)

    def _input(self, kind, **data):
        self.qmp.execute("input-send-event", events=[{"type": kind, "data": data}])

    # The screen.

    def screenshot(self):
        file = self.machine.state / "screen.ppm"
        self.qmp.execute("screendump", filename=str(file))
        with Image.open(file) as picture:
            return picture.convert("RGB")

    def wait_for_screen(self, condition, what="the screen", timeout=TIMEOUT):
        """Returns the first screenshot that satisfies the condition."""

        def check():
            picture = self.screenshot()
            return picture if condition(picture) else None

        return self.wait_until(check, what, timeout)

    def wait_for_change(self, before, box=None):
        """Waits until the screen, or a (left, top, right, bottom) box of it, has changed."""
        return self.wait_for_screen(lambda now: differ(before, now, box), "the screen to change")


def differ(a, b, box=None):
    return a.size != b.size or bool(ImageChops.difference(a.crop(box), b.crop(box)).getbbox())
