"""How large the driver and its compressed volume are."""

from qorv.machine import BUILD

for figure, file in (("driver_kib", "Setup.efi"), ("volume_kib", "setup.fv")):
    print(figure, -(-(BUILD / file).stat().st_size // 1024))
