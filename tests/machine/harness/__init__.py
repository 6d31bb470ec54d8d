"""Drives the reference machine under QEMU."""
