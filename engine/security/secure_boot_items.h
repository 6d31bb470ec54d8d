// Hook elements that refresh the secure-boot and platform-module questions after their values were
// replaced by defaults or by the stored ones.
#pragma once

namespace qorv {

// Works out and stores "SecureVarPresent", then calls RefreshSecureBootBrowserData.
void UpdateSecureVarPresent();

// Gives the form browser the present values of the variables that the secure-boot page shows.
void RefreshSecureBootBrowserData();

// The trusted platform module's questions take their values from the QuestionDefaultsProtocol.
void LoadSecureBootProtocolQuestions();

// Secure boot, fast boot and legacy support take the defaults that the factory chose for this
// board.
void LoadSecureBootSetupQuestions();

}  // namespace qorv
