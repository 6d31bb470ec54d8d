#include "setupapp/session/language.h"

#include <string>

#include "engine/strings/hii_strings.h"
#include "engine/variables/variable_cache.h"
#include "generated/setup_layout.h"
#include "platform/text.h"
#include "setupapp/main_screen/form_pages.h"
#include "setupapp/model/screen.h"

namespace qorv {
namespace {

std::string gEntryLanguage;

void SwitchTextsTo(std::string_view language) {
  if (language.empty() || language == gCachedPlatformLang) return;
  gCachedPlatformLang = language;
  ShowEverythingAnew();
}

}  // namespace

void FollowPlatformLanguage() {
  SwitchTextsTo(AsciiFromBytes(GetSetupVariable(VariableIndex::PlatformLang).Span()));
}

void ShowEverythingAnew() {
  ReloadCurrentFormPage();
  RefreshAllScreens();
  if (gShownScreen) ApplyNodeStates(*gShownScreen);
  EnsureUsableFocus();
}

void RememberEntryLanguage() { gEntryLanguage = gCachedPlatformLang; }
bool HasEntryLanguage() { return !gEntryLanguage.empty(); }
void RestoreEntryLanguage() { SwitchTextsTo(gEntryLanguage); }

}  // namespace qorv
