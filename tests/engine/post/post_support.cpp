#include "tests/engine/post/post_support.h"

#include "engine/screen/screen_buffer.h"
#include "engine/screen/text_format.h"
#include "engine/util/device_paths.h"
#include "generated/setup_layout.h"
#include "platform/load_option.h"
#include "platform/protocols/pointer_input.h"
#include "tests/firmware/file_systems.h"
#include "tests/firmware/images.h"

namespace qorv::test {
namespace {

std::vector<efi::BgrtTable> gAcpiTables;

Status EFIAPI InstallTable(const efi::AcpiTableProtocol*, const void* table, size_t, size_t* key) {
  gAcpiTables.push_back(*static_cast<const efi::BgrtTable*>(table));
  *key = gAcpiTables.size();
  return Status::Success;
}

Status EFIAPI UninstallTable(const efi::AcpiTableProtocol*, size_t key) {
  if (key == 0 || key != gAcpiTables.size()) return Status::NotFound;
  gAcpiTables.pop_back();
  return Status::Success;
}

void EFIAPI Note(efi::EventHandle, void* name) {
  gJournal.emplace_back(static_cast<const char*>(name));
}

}  // namespace

std::vector<std::string> gJournal;
std::optional<Status> gPostResult;

std::u16string ShownRow(size_t row) {
  std::u16string text;
  for (size_t column = 0; column < TextColumns; column += IsWideGlyph(text.back()) ? 2 : 1) {
    text += std::max(gShadowScreenBuffer.Characters[CellAt(column, row)], u' ');
  }
  text.erase(text.find_last_not_of(u' ') + 1);
  return text.erase(0, text.find_first_not_of(u' '));
}

bool ConsoleShows(std::u16string_view text) {
  for (size_t row = 0; row < TextRows; ++row) {
    if (ShownRow(row).find(text) != text.npos) return true;
  }
  return false;
}

size_t CountInLog(std::string_view text) {
  size_t count = 0;
  for (size_t at = 0; (at = DebugLog().find(text, at)) != text.npos; ++at) ++count;
  return count;
}

void StorePasswords(std::u16string_view user, std::u16string_view administrator,
                    QuietBootMode quietBoot) {
  PasswordStoreRecord store{.QuietBoot = quietBoot};
  CopyBytes(store.UserPassword, BytesOfRange(user));
  CopyBytes(store.AdminPassword, BytesOfRange(administrator));
  const Variable variable{PasswordStoreLayout::kName, PasswordStoreLayout::kGuid};
  EXPECT_OK(variable.WriteAs(store, efi::kStoredBoot));
}

void StoreTimeout(uint16_t seconds) {
  EXPECT_OK(Variable{u"Timeout", efi::kGlobalVariable}.WriteAs(seconds, efi::kStoredRuntime));
}

void Watch(const Guid& notification, const char* name) {
  Event::OnProtocol(notification, Note, const_cast<char*>(name)).Release();
}

void UseBootOptions(const std::vector<std::string>& names) {
  for (const ListedVariable& variable : ListVariables()) {
    if (const auto number = NumberOfVariable(variable, u"Boot")) {
      EXPECT_OK(WriteNumberedVariable(u"Boot", *number, {}));
    }
  }
  const AttachedVolume disk = AttachVolume("loaders", {.Attachment = Bus::Sata});
  std::vector<uint16_t> order;
  for (const std::string& name : names) {
    WriteHostFile(disk.Folder / name, HostImage(name, [name](efi::Handle) {
                    gJournal.push_back(name);
                    Stall(100'000);
                    return Status::Aborted;
                  }));
    const auto path = AppendFilePathNode(disk.Handle, u"\\" + Widen(name));
    order.push_back(order.size());
    EXPECT_OK(WriteNumberedVariable(
        u"Boot", order.back(), SerializeLoadOption({efi::kLoadOptionActive, Widen(name), path})));
  }
  IgnoreStatus(
      Variable{u"BootOrder", efi::kGlobalVariable}.Write(BytesOfRange(order), efi::kStoredRuntime));
}

void RemovePointer() {
  for (const efi::Handle handle : LocateHandles<PointerInputProtocol>()) {
    EXPECT_OK(UninstallProtocol(handle, *HandleProtocol<PointerInputProtocol>(handle)));
  }
}

void StartPost() {
  StartMachine([] { gPostResult = gPostManager.ProcessPostAndBoot(); });
}

bool RunUntilJournalHas(size_t entries) {
  const bool reached = RunUntil([&] { return gJournal.size() >= entries; });
  if (reached) gJournal.resize(entries);
  return reached;
}

std::vector<efi::BgrtTable>& InstallFakeAcpi() {
  static efi::AcpiTableProtocol acpi{InstallTable, UninstallTable};
  EXPECT_OK(InstallOnNewHandle(acpi));
  return gAcpiTables;
}

}  // namespace qorv::test
