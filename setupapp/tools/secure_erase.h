// The page that erases a SATA drive.
#pragma once

namespace qorv {

// Lists the drives and builds the page, unless the SATA controller is not in AHCI mode.
void InitSecureErasePage();
void OpenSecureErasePage();

// A POST hook: requests setup when an erase is waiting for it, and returns that request.
bool CheckSecureEraseResume();
// Opens the page if an erase was interrupted by the reset that it needed, and forgets the request.
void ResumeSecureErase();

// The answers to the page's questions; see ConfirmPopupId.
void ReturnToSecureErasePage();
void OnSecureEraseWarningOk();
void RunSecureErase();
void ScheduleSecureEraseAfterReset();

}  // namespace qorv
