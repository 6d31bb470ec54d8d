"""The board's pointer over the machine's USB devices."""


def test_a_tablet_and_a_mouse_that_comes_and_goes(machine):
    guest = machine(probes=["pointer_probe"])
    guest.wait_for_log("pointer: 512,384 button 0 devices 1")
    width, height = guest.screenshot().size

    guest.move(width // 4, height - 1)
    guest.wait_for_log("pointer: 256,767 button 0")
    for name, code in [
        ("left", 6),
        ("right", 1),
        ("middle", 4),
        ("wheel-up", 7),
        ("wheel-down", 10),
    ]:
        guest.button(True, name)
        guest.wait_for_log(f"pointer: 256,767 button {code} ")
        guest.button(False, name)
        guest.wait_for_log("pointer: 256,767 button 0")

    guest.plug_mouse("late-mouse")
    guest.wait_for_log("devices 2")
    guest.move_mouse_by(30, -40)
    guest.wait_for_log("pointer: 286,727 button 0")
    guest.button(True)
    guest.wait_for_log("pointer: 286,727 button 6")

    guest.qmp.execute("device_del", id="late-mouse")
    guest.wait_for_log("pointer: 286,727 button 0 devices 1")
