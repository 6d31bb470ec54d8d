#include "tests/boot/boot_support.h"

#include <algorithm>

#include "engine/post/post_manager.h"
#include "engine/screen/screen_buffer.h"
#include "engine/session/defaults.h"
#include "engine/session/platform_languages.h"
#include "engine/variables/form_tables.h"
#include "forms/questions.h"
#include "platform/assert.h"

namespace qorv::test {
namespace {

std::vector<std::u16string> gRefusedNames;
std::vector<std::u16string> gMessages;
decltype(efi::RuntimeServices::SetVariable) gSetVariable;

Status EFIAPI SetUnlessRefused(const char16_t* name, const Guid* vendor, uint32_t attributes,
                               size_t size, const void* data) {
  return std::ranges::count(gRefusedNames, name) != 0
             ? Status::WriteProtected
             : gSetVariable(name, vendor, attributes, size, data);
}

Status EFIAPI NoteMessage(const char16_t*, const char16_t* message, MessageBoxType,
                          uint8_t* choice) {
  gMessages.emplace_back(message);
  *choice = 0;
  return Status::Success;
}

}  // namespace

Bytes FileNode(std::u16string_view name, ByteSpan before) {
  return AppendDevicePathNode(before, Kind::FilePath, ByteWriter().Utf16String(name).Span());
}

void StoreOption(uint16_t number, uint32_t attributes, const Bytes& path, ByteSpan optionalData,
                 std::u16string_view prefix) {
  ASSERT_OK(WriteNumberedVariable(
      prefix, number,
      SerializeLoadOption({attributes, Format(u"Option %d", number), path, optionalData})));
}

void StoreOrder(const Order& order, const Variable& variable) {
  ASSERT_OK(variable.Write(BytesOfRange(order), efi::kStoredRuntime));
}

bool IsStoredActive(uint16_t number, std::u16string_view prefix) {
  const Buffer value = ReadNumberedVariable(prefix, number);
  return (ParseLoadOption(value).value().Attributes & kActive) != 0;
}

Order CachedOrder(VariableIndex variable) { return ParseOrder(VariableCache.Bytes(variable)); }

Status Choose(VariableIndex variable, size_t place, uint16_t value) {
  return SetVariableBytes(variable, place * sizeof(value), BytesOf(value));
}

void StartSession() {
  StartDriver();
  UpdatePlatformLang();
  ASSERT_OK(EnumerateLoadOptions());
  ASSERT_OK(PrepareSetupSession());
}

SetupControlRecord& ControlOf(VariableIndex variable, uint32_t offset) {
  for (const SetupPageRecord* page : gPageList) {
    for (SetupControlRecord& control : PageControls(*page)) {
      const bool isQuestion = GetQuestionWidth(control.Opcode) != 0;
      if (isQuestion && control.VariableIndex == ToUnderlying(variable) &&
          GetQuestionVarOffset(control.Opcode) == offset)
        return control;
    }
  }
  Panic("the board's forms have no such control", __FILE_NAME__, __LINE__);
}

void RefuseWritesOf(const std::vector<std::u16string>& names) {
  gRefusedNames = names;
  if (gSetVariable == nullptr)
    gSetVariable = std::exchange(gRuntimeServices->SetVariable, SetUnlessRefused);
}

bool TextScreenShows(std::u16string_view text) {
  return std::u16string_view(gScreenBuffer.Characters.data(), ScreenBuffer::kCells).find(text) !=
         text.npos;
}

void Journal::Watch(const Guid& notification, std::string name) {
  Watcher& watcher = watchers_.emplace_back(Watcher{this, std::move(name)});
  watcher.Notification = Event::OnProtocol(notification, Note, &watcher);
}

void Journal::WatchGroup(const Guid& group, std::string name) {
  Watcher& watcher = watchers_.emplace_back(Watcher{this, std::move(name)});
  watcher.Notification = Event::InGroup(group, Note, &watcher);
}

void EFIAPI Journal::Note(efi::EventHandle, void* context) {
  const auto& watcher = *static_cast<Watcher*>(context);
  watcher.Owner->Entries.push_back(watcher.Name);
}

std::vector<std::u16string>& RecordMessageBoxes() {
  gPostManager.OpenPostMessageBox = NoteMessage;
  return gMessages;
}

}  // namespace qorv::test
