// Opens each kind of POST popup through the protocol, and logs the answers.

#include "engine/post/notifications.h"
#include "platform/event.h"
#include "platform/protocols/post_manager.h"
#include "platform/status_code.h"
#include "tests/probes/engine_strings.h"

namespace qorv::test {
namespace {

const PostManagerProtocol& Manager() { return *LocateProtocol<PostManagerProtocol>(); }

void TryMessageBox() {
  uint8_t choice = kNoChoice;
  const Status status = Manager().OpenPostMessageBox(
      u"Message", u"The fan has stopped.\r\nBoot anyway?", MessageBoxType::YesNo, &choice);
  DebugPrint("popups: message %r %u\n", status, choice);
}

void TryBoxWithButtons(const char16_t* title) {
  const StringId buttons[] = {StringId::Yes, StringId::No, StringId::Cancel};
  const PostKey hotKey{efi::ScanCode::F5};
  uint8_t choice = kNoChoice;
  PostKey key{};
  const Status status = Manager().OpenPostMessageBoxEx(
      title, u"設定を保存しますか？ Сохранить настройки?", nullptr,
      uint32_t(MessageBoxKind::Warning), MessageBoxType::CustomButtons, buttons, std::size(buttons),
      &hotKey, 1, &choice, &key);
  DebugPrint("popups: buttons %r %u key %u\n", status, choice, key.ScanCode);
}

void TryProgressBox() {
  void* box = nullptr;
  PostKey key{};
  Status status = Manager().OpenPostProgressBox(
      ProgressBoxAction::Open, u"Progress", u"Testing the memory", u"Any key: skip", 0, &box, &key);
  while (Succeeded(status) && key.UnicodeChar == 0) {
    status = Manager().OpenPostProgressBox(ProgressBoxAction::Update, nullptr, nullptr, nullptr, 60,
                                           &box, &key);
  }
  KeepFirstFailure(status, Manager().OpenPostProgressBox(ProgressBoxAction::Close, nullptr, nullptr,
                                                         nullptr, 0, &box, &key));
  DebugPrint("popups: progress %r %c\n", status, key.UnicodeChar);
}

void TryTextEntryBox() {
  char16_t number[9] = u"";
  char16_t password[13] = u"";
  PostTextEntryField fields[] = {
      {StringId::HelpTitle, 8, TextEntryClass::Digits, false, number},
      {StringId::EnterPassword, 12, TextEntryClass::Any, true, password}};
  const Status status = Manager().OpenPostTextEntryBox(FindEngineStrings(), StringId::EnterSetup,
                                                       fields, std::size(fields), nullptr);
  DebugPrint("popups: entry %r %s %s\n", status, number, password);
}

// The menu is refused until POST waits for keys.
void EFIAPI TryMenuAndInfoBox(efi::EventHandle, void*) {
  UiPopupListItem items[] = {{StringId::Yes},
                             {UiPopupListItem::kSeparator},
                             {.Text = StringId::No, .State = MenuItemState::Disabled},
                             {StringId::Cancel}};
  uint16_t choice = 0;
  const Status status =
      Manager().OpenPostMenu(nullptr, StringId::SelectBootDevice, StringId::BootMenuHelp, items,
                             std::size(items), &choice);
  DebugPrint("popups: menu %r %u\n", status, choice);

  efi::EventHandle timer = nullptr;
  DebugPrint("popups: info %r\n",
             Manager().OpenPostInfoBox(u"Information", u"This closes by itself.", 2, &timer));
}

}  // namespace

extern "C" Status PostPopupsMain(efi::Handle) {
  TryMessageBox();
  TryBoxWithButtons(u"Buttons");
  TryBoxWithButtons(u"Hot key");
  TryProgressBox();
  TryTextEntryBox();
  Event::OnProtocol(NOTIFY_POST_TIMEOUT_STARTED, TryMenuAndInfoBox).Release();
  return Status::Success;
}

}  // namespace qorv::test
