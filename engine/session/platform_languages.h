#pragma once

namespace qorv {

// Fills the LanguageTable from "PlatformLangCodes"; failing that, with the one current language.
void UpdatePlatformLang();

}  // namespace qorv
