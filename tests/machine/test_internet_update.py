"""The internet update against real servers."""

import io
import subprocess
import zipfile

import polib
import pytest
from harness.network import DNS_SERVER, ROUTER, WEB_SERVER, Network
from harness.setup_ui import BUTTON
from harness.sticks import Stick
from qorv import bios_image, signing
from qorv.bios_image import Label
from qorv.machine import BUILD, DEFAULT_LOADER, ROOT

INDEX = "/pub/QORV/mb/idx/SKL/private/K881LX-P.idx"
ARCHIVE = "/pub/QORV/mb/BIOS/K881LX-P-1104.zip"
IMAGE_NAME = "K881LX-P-1104.CAP"
ACCOUNT, PASSWORD = "alice-1@dsl", "s3cret"
OFFER = "Latest BIOS file:"
UPDATE_QUESTION = "Do you really want to update BIOS?"
IMPROPER = "Selected file is not a proper BIOS!"
SAME_VERSION = (
    "The downloaded BIOS has the same version as the running BIOS. The update has been refused."
)


@pytest.fixture
def network(tmp_path):
    network = Network(tmp_path / "network")
    yield network
    network.close()


@pytest.fixture(scope="module")
def image():
    return bios_image.image(
        (BUILD / "flash_driver.efi").read_bytes(), (BUILD / "setup.fv").read_bytes()
    )


def signed(image, key=None):
    return bios_image.capsule(image, lambda message: signing.sign(message, key))


def zipped(contents, folder):
    (folder / IMAGE_NAME).write_bytes(contents)
    (folder / "archive.zip").unlink(missing_ok=True)
    subprocess.run(["zip", "-q", "archive.zip", IMAGE_NAME], cwd=folder, check=True)
    return (folder / "archive.zip").read_bytes()


def japanese(text):
    """The Japanese for one of the setup's or the board's own English texts."""
    for catalog in ROOT / "resources/strings/ja-JP.po", ROOT / "board/strings/ja-JP.po":
        for entry in polib.pofile(catalog):
            if entry.msgid == text and entry.msgstr:
                return entry.msgstr
    return text


def focused(ui):
    """The text of the control that has the focus."""
    return next(seen.text for seen in ui.seen() if seen.focused)


def index(*records):
    lines = (
        f"<version> {version}\r\n<release-date> 1/6/2018\r\n<path> {path}\r\n"
        for version, path in records
    )
    return "".join(lines).encode()


class Update:
    """A guest with two sticks and a SATA disk, in the flash tool with its network stack on."""

    def __init__(self, setup_ui, network, folder, image):
        self.network, self.image = network, image
        self.say = str  # the texts in the language shown
        self.capsule = signed(image)
        network.publish(INDEX, index((1104, ARCHIVE), (1050, "/pub/QORV/mb/BIOS/older.zip")))
        network.publish(ARCHIVE, zipped(self.capsule, folder))
        network.start_web()
        self.first_files = {IMAGE_NAME: b"longer" + self.capsule, DEFAULT_LOADER: b"a loader"}
        self.sticks = [Stick(folder / "first.img", self.first_files), Stick(folder / "second.img")]
        self.disk = Stick(folder / "disk.img")
        self.ui = setup_ui(sticks=self.sticks, disks=[self.disk], **network.plug()).enter()
        self.flash = self.ui.guest.machine.flash_file
        self.old_firmware = self.flash.read_bytes()

        self.open_flash_tool()
        self.choose_internet()
        self.ui.answer_and_wait_for_reset("Yes")
        self.open_flash_tool()  # POST enters setup by itself.

    def open_flash_tool(self):
        self.ui.open_tab(self.say("Tools"))
        self.ui.activate(self.say("Firmware Update"))

    def choose_internet(self):
        self.ui.wait_for(self.say("Drive"))
        self.ui.click(self.ui.texts(BUTTON)[0])
        self.ui.answer(self.say("via Internet"))
        self.ui.press("ret")

    def connect_by(self, kind):
        self.choose_internet()
        self.ui.answer(kind)
        self.ui.answer(self.say("Next"))

    def speak_japanese(self):
        self.ui.press("esc")
        self.ui.answer("Yes")
        self.ui.open_tab("Main")
        self.ui.choose("System Language", "日本語")
        self.say = japanese
        self.open_flash_tool()

    def log_in(self, account, password):
        self.connect_by("PPPoE")
        self.ui.type(account)
        self.ui.press("tab")
        self.ui.type(password)
        self.ui.answer("OK")

    def expect_status(self, title):
        self.ui.wait_for(title)
        self.ui.answer("OK")

    def accept_offer(self):
        self.ui.wait_for(self.say(OFFER))
        self.ui.answer(self.say("OK"))

    def finish(self):
        self.ui.wait_for("K881LX-P-1104.zip")
        self.accept_offer()
        self.ui.wait_for(UPDATE_QUESTION)
        self.ui.answer_and_wait_for_reset("Yes")
        self.ui.guest.power_off()
        assert self.flash.read_bytes() == self.image
        assert all(stick.read(IMAGE_NAME) == self.capsule for stick in self.sticks)
        assert self.disk.files() == []
        assert self.network.frames(f'http.request.uri == "{ARCHIVE}"')
        assert self.network.frames("_ws.malformed || _ws.expert.severity == error") == []


@pytest.fixture
def update(network, setup_ui, tmp_path, image):
    return Update(setup_ui, network, tmp_path, image)


def test_by_dhcp_after_every_kind_of_failure(update, network, tmp_path):
    ui = update.ui

    def serve(archive, path="/pub/other.zip"):
        network.publish(INDEX, index((1104, path)))
        network.publish(path, archive)
        update.connect_by("DHCP")
        update.accept_offer()

    def connect(outcome):
        update.connect_by("DHCP")
        update.expect_status(outcome)

    connect("Connection Failed.")
    assert "Receive DHCP Data Fail" in ui.guest.log
    network.start_dhcp()
    connect("Connection Failed.")
    assert ui.guest.log.count("DNS Receive Fail") == 3
    network.start_dns()

    network.publish(INDEX, index((1003, ARCHIVE)))
    connect("BIOS version is already up to date!")
    ui.wait_for("Internet (Online)")

    network.publish(INDEX, index((1104, "/pub/missing.zip")))
    update.connect_by("DHCP")
    update.accept_offer()
    update.expect_status("File not found!")
    ui.wait_for("Internet (Offline)")
    assert network.requests()[-1].endswith("404 GET /pub/missing.zip HTTP/1.1")

    good = zipped(update.capsule, tmp_path)
    network.publish(INDEX, index((1104, "/slow/cut.zip")))
    network.publish("/slow/cut.zip", good)
    update.connect_by("DHCP")
    ui.wait_for(OFFER)
    ui.focus_button("OK")
    ui.guest.press("ret")
    ui.guest.wait_until(lambda: network.bytes_served() > 8000, "the download to begin")
    network.cut_web()
    update.expect_status("File not found!")
    network.start_web()

    crc = 14
    serve(good[:crc] + bytes([good[crc] ^ 1]) + good[crc + 1 :])
    update.expect_status("File not found!")
    assert "Check CRC32 error" in ui.guest.log

    serve(zipped(signed(update.image, signing.make_key(tmp_path / "stranger.pem")), tmp_path))
    ui.wait_for(IMPROPER)
    ui.answer("Ok")
    assert update.sticks[1].files() == []

    with zipfile.ZipFile(hostile := io.BytesIO(), "w", zipfile.ZIP_DEFLATED) as archive:
        archive.writestr("\\EFI\\BOOT\\BOOTX64.EFI", update.capsule)
    serve(hostile.getvalue())
    ui.wait_for(UPDATE_QUESTION)
    ui.answer("No")
    assert update.sticks[0].read(DEFAULT_LOADER) == update.first_files[DEFAULT_LOADER]
    assert update.sticks[1].files() == ["BOOTX64.EFI"]
    assert update.flash.read_bytes() == update.old_firmware

    # The index is not signed: it may offer an older image under a higher number.
    parts = (BUILD / "flash_driver.efi").read_bytes(), (BUILD / "setup.fv").read_bytes()
    serve(zipped(signed(bios_image.image(*parts, Label(version="1003"))), tmp_path))
    ui.wait_for(SAME_VERSION)
    ui.picture("internet_image_not_newer")
    ui.answer("Ok")
    assert update.flash.read_bytes() == update.old_firmware
    assert update.sticks[0].read(IMAGE_NAME) == update.first_files[IMAGE_NAME]
    assert update.sticks[1].files() == ["BOOTX64.EFI"]

    network.publish(INDEX, index((1104, ARCHIVE)))
    update.connect_by("DHCP")
    update.finish()
    assert network.requests()[-1].startswith("198.51.100.1")


def test_an_image_whose_version_cannot_be_read_or_is_older_is_refused(update, network, tmp_path):
    network.start_dhcp()
    network.start_dns()
    parts = (BUILD / "flash_driver.efi").read_bytes(), (BUILD / "setup.fv").read_bytes()
    refusals = {
        "unreadable": (
            "1x04",
            "The version of the downloaded BIOS cannot be read. The update has been refused.",
        ),
        "older": (
            "1002",
            "The downloaded BIOS is older than the running BIOS. The update has been refused.",
        ),
        "same": ("1003", SAME_VERSION),
    }
    for code in "en-US", "ja-JP":
        if code == "ja-JP":
            update.speak_japanese()
        for name, (version, refusal) in refusals.items():
            image = signed(bios_image.image(*parts, Label(version=version)))
            network.publish(ARCHIVE, zipped(image, tmp_path))
            update.connect_by("DHCP")
            update.accept_offer()
            update.ui.wait_for(update.say(refusal))
            update.ui.picture(f"internet_image_{name}_{code}")
            update.ui.answer(update.say("Ok"))
            assert update.flash.read_bytes() == update.old_firmware
            assert update.sticks[0].read(IMAGE_NAME) == update.first_files[IMAGE_NAME]
            assert update.sticks[1].files() == []


def test_by_fixed_address(update, network):
    network.start_dns()
    station = "198.51.100.77"
    update.connect_by("Fixed IP")
    for octet in ".".join([station, "255.255.255.0", ROUTER, DNS_SERVER]).split("."):
        update.ui.type(octet)
        update.ui.press("tab")
    # Tab leads to OK first, but each arrow goes to what lies its way: up from OK to the last
    # field, which lies above it, and round in line where nothing lies that way.
    dns = DNS_SERVER.split(".")
    focus = []
    for key in ("up", "right", "down", "right", "left", "up", "down", "right", "up"):
        update.ui.press(key)
        focus.append(focused(update.ui))
    assert focus == [dns[3], dns[0], "Back", "OK", "Back", dns[1], "Back", "OK", dns[3]]
    update.ui.picture("internet_fixed_address")
    update.ui.answer("OK")
    update.finish()
    assert network.requests() == [f"{station} 200 GET {path} HTTP/1.1" for path in (INDEX, ARCHIVE)]


def test_the_steps_that_take_settings_in_english_and_japanese(update):
    ui = update.ui
    for code in "en-US", "ja-JP":
        if code == "ja-JP":
            update.speak_japanese()
        say = update.say
        update.connect_by(say("Fixed IP"))
        ui.press(*["tab"] * 15, "down")  # to the last field, and down from it
        assert ui.marked(BUTTON) == say("OK")
        ok = ui.find(say("OK"), BUTTON).box
        ui.press("up")
        field = next(seen.box for seen in ui.seen() if seen.focused)
        assert field[3] <= ok[1] and field[0] < ok[2] and field[2] > ok[0]  # straight above
        ui.picture(f"internet_fixed_address_{code}")

        ui.answer(say("Back"))
        ui.answer(say("PPPoE"))
        ui.answer(say("Next"))
        ui.press("down", "down")  # to the password, and down from it
        assert ui.marked(BUTTON) == say("Back")
        ui.picture(f"internet_pppoe_{code}")
        ui.press("esc")


@pytest.mark.parametrize("method", ["pap", "chap"])
def test_by_pppoe_after_a_wrong_password(update, network, method):
    network.start_dns()
    network.start_pppoe(method, ACCOUNT, PASSWORD)
    update.log_in(ACCOUNT, "wrong")
    update.expect_status("Connection Failed.")
    assert f"PPPoE failed, error code {3 if method == 'pap' else 4}" in update.ui.guest.log
    update.log_in("", PASSWORD)  # The account is still there.
    update.finish()

    assert network.frames(method)
    assert network.frames("(ip || arp) && !pppoes") == []
    assert network.frames(
        f"tcp.flags.syn == 1 && ip.dst == {WEB_SERVER}", "tcp.options.mss_val"
    ) == ["1452"]
    assert PASSWORD not in update.ui.guest.log
