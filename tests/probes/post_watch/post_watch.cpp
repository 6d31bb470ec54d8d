// Logs what another driver sees of start-up and POST.

#include "engine/post/notifications.h"
#include "generated/setup_layout.h"
#include "generated/string_ids.h"
#include "platform/efi/firmware_volume.h"
#include "platform/efi/hii_database.h"
#include "platform/efi/hii_string.h"
#include "platform/efi/text_output.h"
#include "platform/event.h"
#include "platform/handles.h"
#include "platform/protocols/post_hot_key.h"
#include "platform/protocols/post_manager.h"
#include "platform/protocols/post_screen_info.h"
#include "platform/status_code.h"
#include "platform/variable.h"
#include "tests/probes/engine_strings.h"

namespace qorv::test {
namespace {

using Volume = efi::FirmwareVolume2Protocol;

constexpr const char* kLanguages[] = {"en-US", "fr-FR", "zh-cht", "chs",  "ja-JP",
                                      "de-DE", "es-ES", "ru-RU",  "ko-KR"};

decltype(Volume::ReadSection) gReadSection;

Status EFIAPI LogAndReadSection(const Volume* self, const Guid* file, efi::SectionType type,
                                size_t instance, void** buffer, size_t* size,
                                uint32_t* authentication) {
  DebugPrint("watch: reads %g\n", *file);
  return gReadSection(self, file, type, instance, buffer, size, authentication);
}

// The board's volume is the last one that was published.
void WatchSetupVolume() {
  auto* volume = HandleProtocol<Volume>(LocateHandles<Volume>().back());
  gReadSection = std::exchange(volume->ReadSection, LogAndReadSection);
}

void EFIAPI LogEvent(efi::EventHandle, void* name) {
  const auto access =
      Variable{SystemAccessLayout::kName, SystemAccessLayout::kGuid}.ReadAs<uint8_t>();
  DebugPrint("watch: %a, access %d\n", static_cast<const char*>(name), access ? *access : -1);
}

void Watch(const Guid& notification, const char* name) {
  Event::OnProtocol(notification, LogEvent, const_cast<char*>(name)).Release();
}

void PrintInEveryLanguage(const PostManagerProtocol& manager) {
  auto* console = gSystemTable->ConOut;
  for (const char* language : kLanguages) {
    const std::u16string text = ReadString(FindEngineStrings(), StringId::NoBootOption, language);
    IgnoreStatus(manager.PrintPostMessage(text.c_str()));
    DebugPrint("watch: glyphs of %a: %r\n", language, console->TestString(console, text.c_str()));
  }
}

}  // namespace

extern "C" Status PostWatchMain(efi::Handle) {
  const auto* manager = LocateProtocol<PostManagerProtocol>();
  DebugPrint("watch: manager %d, screen info %d, hot keys %d, strings %d\n", manager != nullptr,
             LocateProtocol<PostScreenInfoProtocol>() != nullptr,
             LocateProtocol<PostHotKeyProtocol>() != nullptr, FindEngineStrings() != nullptr);
  if (manager == nullptr) return Status::NotFound;

  PrintInEveryLanguage(*manager);
  WatchSetupVolume();
  Watch(NOTIFY_POST_TIMEOUT_STARTED, "waiting");
  Watch(NOTIFY_POST_TIMEOUT_ENDED, "waited");
  Watch(NOTIFY_ENTER_SETUP, "entering setup");
  return Status::Success;
}

}  // namespace qorv::test
