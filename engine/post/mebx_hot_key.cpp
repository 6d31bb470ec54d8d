#include "engine/post/mebx_hot_key.h"

#include <vector>

#include "engine/post/notifications.h"
#include "engine/post/platform_settings.h"
#include "engine/post/post_manager.h"
#include "engine/screen/text_console.h"
#include "generated/setup_layout.h"
#include "platform/byte_reader.h"
#include "platform/event.h"
#include "platform/handles.h"
#include "platform/protocols/me_status.h"

namespace qorv {
namespace {

// The management engine's copy of "Setup".
constexpr Variable kMeSetup{u"MeSetup", "5432122D-D034-49D2-A6DE-65A829EB4C74"_guid};
constexpr uint8_t kSkuWithMebx = 4;

constexpr efi::KeyData ControlKey(char16_t character, uint32_t control) {
  return {{efi::ScanCode::None, character}, efi::kShiftStateValid | control, 0};
}

constexpr efi::KeyData kMebxKeys[] = {
    ControlKey(u'P', efi::kRightControl), ControlKey(u'P', efi::kLeftControl),
    ControlKey(u'p', efi::kRightControl), ControlKey(u'p', efi::kLeftControl)};

struct KeyRegistration {
  efi::Handle Keyboard;
  void* Registration;
};

std::vector<KeyRegistration> gMebxKeyNotifyHandles;
Event gGraphicsRestore;

MebxInfoEntry* LocateMebxEntry() {
  auto* block = LocateProtocol<PlatformInfoProtocol>();
  return block != nullptr ? FindPlatformInfoEntry(*block) : nullptr;
}

bool IsMebxAvailable() {
  if (StoredByte(kMeSetup, SetupLayout::kMeFirmwareSku) != kSkuWithMebx) return false;
  const auto* engine = LocateProtocol<MeStatusProtocol>();
  uint32_t state = 0;
  return engine != nullptr && Succeeded(engine->GetState(&state)) &&
         state == MeStatusProtocol::kNormalState;
}

bool IsConsoleInGraphicsMode() {
  ConsoleScreenMode mode{};
  return gConsoleControl != nullptr &&
         Succeeded(gConsoleControl->GetMode(gConsoleControl, &mode, nullptr, nullptr)) &&
         mode == ConsoleScreenMode::Graphics;
}

void EFIAPI SetConsoleControlGraphicsMode(efi::EventHandle, void*) {
  SetConsoleScreenMode(ConsoleScreenMode::Graphics);
  gGraphicsRestore.Close();
}

void RestoreGraphicsModeAfterMebx() {
  gGraphicsRestore = Event::InGroup(ConsoleGraphicsRestoreGroup, SetConsoleControlGraphicsMode);
}

Status EFIAPI OnMebxHotKey(efi::KeyData*) {
  MebxInfoEntry* entry = LocateMebxEntry();
  if (entry == nullptr) return Status::NotFound;
  UnregisterMebxHotKey();
  entry->Flags |= MebxInfoEntry::kMenuRequested;
  IgnoreStatus(PrintPostMessage(u"Entering MEBX setup menu ......"));
  if (IsConsoleInGraphicsMode()) {
    SetConsoleScreenMode(ConsoleScreenMode::Text);
    RestoreGraphicsModeAfterMebx();
  }
  return Status::Success;
}

void RegisterKeys(efi::Handle handle) {
  auto* keyboard = HandleProtocol<efi::SimpleTextInputExProtocol>(handle);
  for (const efi::KeyData& key : kMebxKeys) {
    void* registration = nullptr;
    if (Succeeded(keyboard->RegisterKeyNotify(keyboard, &key, OnMebxHotKey, &registration))) {
      gMebxKeyNotifyHandles.push_back({handle, registration});
    }
  }
}

}  // namespace

MebxInfoEntry* FindPlatformInfoEntry(PlatformInfoProtocol& block) {
  const MutableByteSpan bytes(reinterpret_cast<uint8_t*>(&block), block.TotalSize);
  ByteReader in(bytes);
  in.Skip(sizeof block);
  for (uint16_t i = 0; i < block.EntryCount; ++i) {
    const size_t start = in.Position();
    const auto entry = in.Read<PlatformInfoEntry>();
    in.Seek(start + entry.Size);
    if (!in.Ok() || entry.Size < sizeof entry) break;
    if (entry.Name == MebxInfoEntry::kName && entry.Size >= sizeof(MebxInfoEntry)) {
      return reinterpret_cast<MebxInfoEntry*>(&bytes[start]);
    }
  }
  return nullptr;
}

bool RegisterMebxHotKey() {
  const MebxInfoEntry* entry = IsMebxAvailable() ? LocateMebxEntry() : nullptr;
  if (entry == nullptr || !gMebxKeyNotifyHandles.empty()) return false;

  if ((entry->Flags & MebxInfoEntry::kMenuRequested) != 0) {
    if (IsConsoleInGraphicsMode()) RestoreGraphicsModeAfterMebx();
    return false;
  }
  for (const efi::Handle handle : LocateHandles<efi::SimpleTextInputExProtocol>())
    RegisterKeys(handle);
  IgnoreStatus(PrintPostMessage(u"Press <CTRL + P> to Enter MEBX setup menu "));
  return false;
}

void UnregisterMebxHotKey() {
  for (const auto& [handle, registration] : std::exchange(gMebxKeyNotifyHandles, {})) {
    // A keyboard may have been unplugged.
    if (auto* keyboard = HandleProtocol<efi::SimpleTextInputExProtocol>(handle)) {
      IgnoreStatus(keyboard->UnregisterKeyNotify(keyboard, registration));
    }
  }
}

}  // namespace qorv
