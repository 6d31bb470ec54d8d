#!/usr/bin/python3
"""Boots the reference machine, in a window or, without a display, on a loopback VNC port.

Press Del or F2 at the logo to enter setup. Settings persist between runs.
"""

import argparse
import os
import socket
import sys
from pathlib import Path

from qorv.machine import ROOT, Machine, make_demo_disk, make_stick, option

FIRST_VNC_PORT = 5900
VNC_DISPLAYS = 100


def parse_arguments():
    parser = argparse.ArgumentParser(prog="scripts/run", description=__doc__)
    parser.add_argument(
        "--state",
        type=Path,
        metavar="DIR",
        default=ROOT / "build/state",
        help="holds vars.fd, flash.bin, usb.img, disk.img and debug.log; what is missing there "
        "is created (default: build/state)",
    )
    parser.add_argument("--headless", action="store_true", help="no window and no VNC port")
    parser.add_argument("--qmp", metavar="SOCKET", help="serve QMP on this Unix socket")
    parser.add_argument("qemu", nargs="*", metavar="-- ARGUMENT", help="further QEMU arguments")
    return parser.parse_args()


def free_vnc_display():
    for display in range(VNC_DISPLAYS):
        with socket.socket() as probe:
            try:
                probe.bind(("127.0.0.1", FIRST_VNC_PORT + display))
                return display
            except OSError:
                continue
    raise SystemExit("no VNC port is free")


def display_arguments(headless):
    if headless:
        return ["-display", "none"]
    if os.environ.get("DISPLAY") or os.environ.get("WAYLAND_DISPLAY"):
        return ["-display", "gtk,zoom-to-fit=off"]
    display = free_vnc_display()
    print(f"No display: connect a VNC viewer to 127.0.0.1:{FIRST_VNC_PORT + display}", flush=True)
    return ["-display", f"vnc=127.0.0.1:{display}"]


def main():
    args = parse_arguments()
    state = args.state.resolve()
    disk, stick = state / "disk.img", state / "usb.img"
    machine = Machine(state, disks=[disk], sticks=[stick], network="user")
    machine.prepare_state()
    if not disk.exists():
        make_demo_disk(disk)
    if not stick.exists():
        make_stick(stick)

    command = machine.command() + display_arguments(args.headless)
    if args.qmp:
        command += ["-qmp", option("unix:" + args.qmp.replace(",", ",,"), server="on", wait="off")]
    os.execvp(command[0], command + args.qemu)


if __name__ == "__main__":
    sys.exit(main())
