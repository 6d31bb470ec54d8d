// Starting an operating system or a tool. Each function returns when the launch failed or the
// program ended, with the status of that.
#pragma once

#include <span>
#include <string_view>

#include "platform/bytes.h"
#include "platform/efi/types.h"
#include "platform/guid.h"
#include "platform/status.h"

namespace qorv {

inline constexpr Guid NOTIFY_BOOT_IMAGE_START = "0A92C09A-CD09-485A-9529-468D52C6796A"_guid;
inline constexpr Guid NOTIFY_BOOT_ATTEMPT_RETURNED = "76F91532-80B3-4C74-BBCC-E87B57E1F8DF"_guid;

// The image that was loaded for the latest launch.
extern efi::Handle gLastBootImage;

// `remainingOrder` is the boot order from this option on: a legacy boot falls through to its
// legacy options. NotFound when no option has the number.
Status BootOptionByNumber(uint16_t number, std::span<const uint16_t> remainingOrder = {});

// Items are numbered in table order.
Status BootMenuItem(size_t item);

// These try each firmware volume, or each file system, until a launch succeeds.
Status BootFirmwareVolumeFile(const Guid& file);
Status BootFileFromFileSystems(std::u16string_view filePath);

// An empty console in bright white, without a cursor.
void ClearConsoleForProgram();

enum class LaunchErrors { Silent, Reported };
Status LaunchBootOption(ByteSpan devicePath, ByteSpan loadOptions, LaunchErrors errors);

}  // namespace qorv
