// The SetupDataBlob: the tables compiled from the board's forms, stored beside the driver.
#pragma once

#include "platform/bytes.h"
#include "platform/efi/types.h"
#include "platform/status.h"
#include "platform/string_id.h"

namespace qorv {

// The lines that the text front end shows above a page that names none of its own.
struct SetupPageInfo {
  uint8_t Reserved[8];
  StringId Title;
  StringId Subtitle;
  StringId HelpTitle;
};
static_assert(sizeof(SetupPageInfo) == 14);

// Inside the blob; null until its header is parsed.
extern SetupPageInfo* gSetupPageInfo;

// Reads the blob from the image's own firmware-volume file. NotFound when the file has none.
Status LoadSetupDataBlob(efi::Handle image);

// Makes the loaded blob's tables the current ones. VolumeCorrupted when one lies outside the blob.
Status ParseSetupDataHeader();
// The same for a blob that the caller keeps, aligned to 8 bytes.
Status ParseSetupDataHeader(MutableByteSpan blob);

// Forgets the tables and frees the blob, when the driver does not stay.
void UnloadSetupDataBlob();

// Whether the page is a modal form.
bool IsPageFlag4Set(uint32_t pageId);

}  // namespace qorv
