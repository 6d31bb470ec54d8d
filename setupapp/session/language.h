#pragma once

namespace qorv {

// When "PlatformLang" is no longer the language of the texts, switches to it on every screen.
void FollowPlatformLanguage();

// Brings every screen, and the current page's lists, up to date with the texts and the values.
void ShowEverythingAnew();

// The present language is the one to go back to when changes are discarded.
void RememberEntryLanguage();
bool HasEntryLanguage();
void RestoreEntryLanguage();

}  // namespace qorv
