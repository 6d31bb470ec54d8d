// What the form data model needs from the layers above it, which define these functions.
#pragma once

#include <string>

#include "engine/variables/setup_records.h"
#include "platform/bytes.h"
#include "platform/pool.h"
#include "platform/secret.h"
#include "platform/status.h"

namespace qorv {

// Defined by the setup application.

// These three only open their question; nothing happens until the user confirms it.
Status AskSaveAndExit();
Status AskExitWithoutSaving();
Status AskResetWithoutSaving();
// Leaves the current page for its parent.
Status ExitCurrentForm();

// The page is about to lose its form set: its node, if it has one, must not be found any more.
void ExcludeFormPageNode(const SetupPageRecord& page);
// A form set was parsed again. Every record that a node pointed to still exists.
void RebindFormPageNodes();
// Builds the nodes of the pages from `firstPageId` up to, but without, `endPageId`.
void BuildFormPages(uint32_t firstPageId, uint32_t endPageId);
void ShowFormPage(uint16_t pageId);

// Defined by the engine.

// Whether setup was entered with the user's password, not the administrator's.
bool HasOnlyUserAccess();
// Whether either front end is running.
bool IsSetupRunning();
// Brings up the console if need be and runs one setup session, for SendForm.
Status RunFormBrowserSession();
// Looks the boot pages' current boot option up again; false when it is gone.
bool ReselectCurrentBootOption();
std::u16string DevicePathToShortText(ByteSpan path);
Buffer EncodePassword(const Secret& password, size_t size);
void ApplyPageDefaultsToCaches(const SetupPageRecord& page, uint32_t knownVariables);

}  // namespace qorv
