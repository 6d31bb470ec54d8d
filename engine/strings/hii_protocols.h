#pragma once

#include "platform/efi/hii_config_routing.h"
#include "platform/efi/hii_database.h"
#include "platform/efi/hii_font.h"
#include "platform/efi/hii_string.h"
#include "platform/efi/unicode_collation.h"

namespace qorv {

extern efi::HiiFontProtocol* gHiiFont;
extern efi::HiiDatabaseProtocol* gHiiDatabase;
extern efi::HiiStringProtocol* gHiiString;
extern efi::HiiConfigRoutingProtocol* gHiiConfigRouting;

// Fills those of the four pointers that are still null. Only configuration routing may be missing.
Status LocateHiiProtocols();

// Null when the firmware has neither version of the protocol.
efi::UnicodeCollation2Protocol* LocateUnicodeCollation();

}  // namespace qorv
