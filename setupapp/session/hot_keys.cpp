#include "setupapp/session/hot_keys.h"

#include "engine/keys/key_map.h"
#include "setupapp/exit/exit_questions.h"
#include "setupapp/exit/save_review.h"
#include "setupapp/favourites/favourites.h"
#include "setupapp/main_screen/main_screen.h"
#include "setupapp/model/screen.h"
#include "setupapp/quick_note/quick_note.h"
#include "setupapp/tools/screen_capture.h"

namespace qorv {
namespace {

template <void (*kAction)()>
void OnMainScreen() {
  if (IsMainScreenShown()) kAction();
}

constexpr auto SaveAndResetHotKey = OnMainScreen<ShowSaveAndResetDialog>;
constexpr auto LoadPreviousValuesHotKey = OnMainScreen<AskLoadPreviousValues>;
constexpr auto LoadOptimizedDefaultsHotKey = OnMainScreen<AskLoadOptimizedDefaults>;

void EscapeHotKey() { IsMainScreenShown() ? AskDiscardToFrontPage() : ShowCurrentPage(); }

constexpr PostKey Plain(efi::ScanCode key) { return {key, 0, 0}; }

constexpr SetupHotKeyEntry kHotKeys[] = {
    {Plain(efi::ScanCode::F3), MyFavHotKey},
    {Plain(efi::ScanCode::F9), QuickNoteHotKey},
    {Plain(efi::ScanCode::F12), CaptureScreenHotKey},
    {Plain(efi::ScanCode::F10), SaveAndResetHotKey},
    {Plain(efi::ScanCode::F2), LoadPreviousValuesHotKey, true},
    {Plain(efi::ScanCode::F5), LoadOptimizedDefaultsHotKey, true},
    {Plain(efi::ScanCode::F1), OnMainScreen<ShowGeneralHelp>, true},
    {Plain(efi::ScanCode::Escape), EscapeHotKey},
    {Plain(efi::ScanCode::F11), [] {}},
};

}  // namespace

constexpr std::span<const SetupHotKeyEntry> SetupHotKeyTable = kHotKeys;

bool DispatchSetupHotKey(const SetupKeyRecord& key) {
  for (const SetupHotKeyEntry& entry : SetupHotKeyTable) {
    if (!KeyMatches(key, entry.Key)) continue;
    entry.Handler();
    return true;
  }
  return false;
}

bool IsScreenCaptureKey(const SetupKeyRecord& key) { return key.ScanCode == efi::ScanCode::F12; }

}  // namespace qorv
