#pragma once

#include "engine/screen/pixel_image.h"
#include "platform/efi/acpi_table.h"

namespace qorv {

// The table that hands the boot logo to the operating system (null until it is published), and
// its ACPI key.
extern efi::BgrtTable* gBgrtTable;
extern size_t gBgrtTableKey;

enum class LogoStatus : uint8_t { NotDisplayed, Displayed };

// The logo rectangle as it is on the screen; false when no logo was drawn.
Buffer CaptureLogoBitmap();
efi::BgrtTable BuildBgrtTable(const void* bmp, size_t x, size_t y, LogoStatus status);
// On success the BMP stays in memory for the operating system.
Status PublishBootLogo(Buffer bmp, size_t x, size_t y, LogoStatus status);
// Says in the table that the logo has left the screen.
void InvalidateBgrtTable();
// Withdraws the table and frees the logo.
void UninstallBgrtTable();

}  // namespace qorv
