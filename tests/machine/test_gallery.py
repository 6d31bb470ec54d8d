"""The controls draw the same pixels on the real machine as on the host."""

import re

from harness.guest import differ
from PIL import Image
from qorv.machine import ROOT

PICTURES = ROOT / "tests/controls/pictures"


def test_the_gallery_matches_its_pictures(machine):
    guest = machine(probes=["gallery"])
    unseen = {picture.stem for picture in PICTURES.glob("*.png")}
    assert unseen
    while unseen:
        name = guest.wait_for_log(re.compile(r"gallery: (\w+_\d+)"))[1]
        unseen.remove(name)
        expected = Image.open(PICTURES / f"{name}.png").convert("RGB")
        guest.wait_for_screen(lambda screen: not differ(screen, expected), name)
        guest.press("f2")
    guest.wait_for_log("drivers/gallery: Success")
