"""The reference board's own callbacks, behind the real setup on real HII services."""

from qorv.machine import make_demo_disk


def test_the_storage_page_lists_the_drives_and_shows_their_details(setup_ui, tmp_path):
    disk = tmp_path / "disk.img"
    make_demo_disk(disk)
    ui = setup_ui(disks=[disk]).enter()
    ui.open_tab("Advanced")
    ui.activate("PCH Storage Configuration", "SATA Drive 1")
    ui.wait_for(f"{disk.stat().st_size >> 20} MB")
