// The page that erases a SATA drive.
#pragma once

namespace qorv {

void BuildSataDeviceList();
void InitSecureErasePage();
void OpenSecureErasePage();
// Opens the page if an erase was interrupted by the reset that it needed, and forgets the request.
void ResumeSecureErase();

// The answers to the page's questions; see ConfirmPopupId.
void ReturnToSecureErasePage();
void OnSecureEraseWarningOk();
void RunSecureErase();
void ScheduleSecureEraseAfterReset();

}  // namespace qorv
