// The questions and notices of the text-mode setup.
#pragma once

#include "engine/popups/popup_text.h"
#include "generated/string_ids.h"

namespace qorv {

inline constexpr PopupTextRecord kLoadPreviousValuesPopup{StringId::LoadPreviousValuesTitle,
                                                          StringId::LoadPreviousValuesQuestion};
inline constexpr PopupTextRecord kLoadFailSafeDefaultsPopup{StringId::LoadFailSafeDefaultsTitle,
                                                            StringId::LoadFailSafeDefaultsQuestion};
inline constexpr PopupTextRecord kLoadOptimizedDefaultsPopup{
    StringId::LoadOptimizedDefaultsTitle, StringId::LoadOptimizedDefaultsQuestion};
inline constexpr PopupTextRecord kSaveSetupValuesPopup{StringId::SaveSetupValuesTitle,
                                                       StringId::SaveConfigurationQuestion};
inline constexpr PopupTextRecord kSaveAndExitPopup{StringId::SaveAndExitTitle,
                                                   StringId::SaveAndExitQuestion};
inline constexpr PopupTextRecord kExitWithoutSavingPopup{StringId::ExitWithoutSavingTitle,
                                                         StringId::ExitWithoutSavingQuestion};
inline constexpr PopupTextRecord kSaveAndResetPopup{StringId::SaveAndResetTitle,
                                                    StringId::SaveAndResetQuestion};
inline constexpr PopupTextRecord kResetWithoutSavingPopup{StringId::ResetWithoutSavingTitle,
                                                          StringId::ResetWithoutSavingQuestion};
inline constexpr PopupTextRecord kGeneralHelpPopup{StringId::TextHelpTitle, StringId::TextHelpKeys};
inline constexpr PopupTextRecord kSaveUserDefaultsPopup{StringId::SaveUserDefaultsTitle,
                                                        StringId::SaveConfigurationQuestion};
inline constexpr PopupTextRecord kRestoreUserDefaultsPopup{StringId::RestoreUserDefaultsTitle,
                                                           StringId::RestoreUserDefaultsQuestion};
inline constexpr PopupTextRecord kInvalidPasswordPopup{StringId::ErrorTitle,
                                                       StringId::InvalidPassword};
inline constexpr PopupTextRecord kInvalidRangePopup{StringId::ErrorTitle,
                                                    StringId::InvalidInputRange};
inline constexpr PopupTextRecord kClearPasswordPopup{StringId::WarningTitle,
                                                     StringId::ClearOldPasswordQuestion};
inline constexpr PopupTextRecord kClearNamedPasswordPopup{StringId::WarningTitle,
                                                          StringId::ClearOldPrefix};
inline constexpr PopupTextRecord kShellRefusedPopup{StringId::WarningTitle,
                                                    StringId::ShellLaunchRefused};

}  // namespace qorv
