#pragma once

#include <string>

#include "engine/boot/legacy_bios.h"

namespace qorv {

// The name of a device of the BBS table, with its size where that can be told.
std::u16string NameLegacyDevice(const BbsInfo& bbs, uint16_t bbsIndex);

}  // namespace qorv
