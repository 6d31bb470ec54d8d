// Writes what the graphical setup shows to the debug log, for tests/machine/harness/setup_ui.py:
//
//   ui <index> <role><flags> <left> <top> <right> <bottom> <text>   a line that has changed
//   ui= <line count> <keys read so far>                             the picture is complete
//   ui< <scan code> <character>                                     setup has read a key
//
// It looks whenever the main loop polls the pointer, because no screen is half built then.
#include "platform/event.h"
#include "platform/format.h"
#include "platform/handles.h"
#include "platform/hardware.h"
#include "platform/protocols/key_code_input.h"
#include "platform/protocols/pointer_input.h"
#include "platform/protocols/post_manager.h"
#include "platform/services.h"
#include "tests/probes/screen_reader/seen_text.h"

namespace qorv::test {
namespace {

constexpr uint16_t kDebugPort = 0xE9;
constexpr std::chrono::milliseconds kLookInterval{100};
// What a key did is painted by the pass after it.
constexpr int kPassesAfterKey = 2;

// The harness replaces this by the distance from the driver's POST manager to its gShownScreen.
volatile int64_t gDistanceToShownScreen = 0x5343524E4F464653;

decltype(PointerInputProtocol::Poll) gPoll;
decltype(KeyCodeInputProtocol::ReadKey) gReadKey;
efi::EventHandle gLookTimer;
size_t gKeysRead;
int gPassesUntilLook;
std::vector<std::u16string> gLines;
std::u16string gSummary;

// ASCII, with \uXXXX for everything else.
void WriteLine(std::u16string_view line) {
  for (const char16_t unit : line) {
    const bool plain = unit >= u' ' && unit <= u'~' && unit != u'\\';
    for (const char16_t ascii : plain ? std::u16string(1, unit) : Format(u"\\u%04x", unit)) {
      WritePort8(kDebugPort, static_cast<uint8_t>(ascii));
    }
  }
  WritePort8(kDebugPort, '\n');
}

std::u16string LineOf(const SeenText& seen) {
  return Format(u"%c%a%a%a%a%a %d %d %d %d %s", seen.Role, seen.InView ? "v" : "",
                seen.Grayed ? "g" : "", seen.Marked ? "m" : "", seen.Focused ? "f" : "",
                seen.Cut ? "c" : "", seen.Bounds.Left, seen.Bounds.Top, seen.Bounds.Right,
                seen.Bounds.Bottom, seen.Text);
}

void Look() {
  const auto* manager = reinterpret_cast<const uint8_t*>(LocateProtocol<PostManagerProtocol>());
  const GuiNodeRecord* screen =
      *reinterpret_cast<GuiNodeRecord* const*>(manager + gDistanceToShownScreen);
  std::vector<std::u16string> lines;
  if (screen) std::ranges::transform(ReadScreen(*screen), std::back_inserter(lines), LineOf);

  const std::u16string summary = Format(u"ui= %d %d", lines.size(), gKeysRead);
  if (lines == gLines && summary == gSummary) return;
  for (size_t index = 0; index < lines.size(); ++index) {
    if (index >= gLines.size() || lines[index] != gLines[index])
      WriteLine(Format(u"ui %d %s", index, lines[index]));
  }
  WriteLine(summary);
  gLines = std::move(lines);
  gSummary = summary;
}

Status EFIAPI Poll(PointerInputProtocol* self) {
  if (gPassesUntilLook > 0 ? --gPassesUntilLook == 0
                           : !Failed(gBootServices->CheckEvent(gLookTimer)))
    Look();
  return gPoll(self);
}

Status EFIAPI ReadKey(KeyCodeInputProtocol* self, SetupKeyRecord* key) {
  const Status status = gReadKey(self, key);
  if (!Failed(status) && !key->IsEmpty()) {
    ++gKeysRead;
    gPassesUntilLook = kPassesAfterKey;
    WriteLine(Format(u"ui< %u %u", static_cast<uint32_t>(key->ScanCode), key->UnicodeChar));
  }
  return status;
}

}  // namespace

extern "C" Status ScreenReaderMain(efi::Handle) {
  auto* pointer = LocateProtocol<PointerInputProtocol>();
  auto* keyboard = LocateProtocol<KeyCodeInputProtocol>();
  if (!pointer || !keyboard) return Status::NotFound;
  Event timer = Event::Timer();
  RETURN_IF_ERROR(timer.StartPeriodic(kLookInterval));
  gLookTimer = timer.Release();
  gPoll = std::exchange(pointer->Poll, Poll);
  gReadKey = std::exchange(keyboard->ReadKey, ReadKey);
  return Status::Success;
}

}  // namespace qorv::test
