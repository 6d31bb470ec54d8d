def test_the_board_starts_again_after_a_reset_with_its_variables(machine, variables):
    variables.set("Seeded", b"kept")
    guest = machine()
    guest.wait_for_log("board: boot phase")
    guest.reset()
    guest.wait_for_log("board: boot phase")
    assert guest.variables.get("Seeded") == b"kept"
