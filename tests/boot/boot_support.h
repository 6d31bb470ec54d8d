// What the tests of the variable cache and the boot manager share.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/boot/boot_options.h"
#include "engine/variables/setup_records.h"
#include "engine/variables/variable_cache.h"
#include "generated/setup_layout.h"
#include "platform/boot_variables.h"
#include "platform/byte_writer.h"
#include "platform/device_path.h"
#include "platform/event.h"
#include "platform/load_option.h"
#include "tests/firmware/firmware.h"
#include "tests/support/printers.h"

namespace qorv::test {

using Bytes = std::vector<uint8_t>;
using Order = std::vector<uint16_t>;
using Kind = efi::DevicePathKind;

inline constexpr uint32_t kActive = efi::kLoadOptionActive;
inline constexpr uint32_t kInactive = 0;
inline constexpr uint32_t kHidden = efi::kLoadOptionActive | efi::kLoadOptionHidden;
inline constexpr uint16_t kOff = 0xFFFF;

inline Bytes Copy(ByteSpan bytes) { return {bytes.begin(), bytes.end()}; }
inline Bytes Node(Kind kind, const Bytes& data, const Bytes& before = {}) {
  return AppendDevicePathNode(before, kind, data);
}
Bytes FileNode(std::u16string_view name, ByteSpan before = {});

template <typename Layout>
inline constexpr Variable kStored{Layout::kName, Layout::kGuid};

// The description is "Option N"; the default path leads nowhere.
void StoreOption(uint16_t number, uint32_t attributes = kActive,
                 const Bytes& path = FileNode(u"\\none.efi"), ByteSpan optionalData = {},
                 std::u16string_view prefix = u"Boot");
void StoreOrder(const Order& order, const Variable& variable = kBootOrderVariable);
bool IsStoredActive(uint16_t number, std::u16string_view prefix = u"Boot");
Order CachedOrder(VariableIndex variable = VariableIndex::BootOrder);
// As a control writes it.
Status Choose(VariableIndex variable, size_t place, uint16_t value);

// The driver with its options listed, its forms parsed and its caches loaded, as when setup runs.
void StartSession();
// The board's control for a field of a variable.
SetupControlRecord& ControlOf(VariableIndex variable, uint32_t offset = 0);

// Makes stored variables fail to be written, by name.
void RefuseWritesOf(const std::vector<std::u16string>& names);

bool TextScreenShows(std::u16string_view text);

// Notes the notifications that it is told to watch for, in the order in which they come.
class Journal {
 public:
  void Watch(const Guid& notification, std::string name);
  void WatchGroup(const Guid& group, std::string name);
  std::vector<std::string> Take() { return std::exchange(Entries, {}); }

  std::vector<std::string> Entries;

 private:
  struct Watcher {
    Journal* Owner;
    std::string Name;
    Event Notification;
  };
  static void EFIAPI Note(efi::EventHandle, void* watcher);

  std::deque<Watcher> watchers_;
};

// Replaces the engine's message box by one that notes its text and answers at once.
std::vector<std::u16string>& RecordMessageBoxes();

}  // namespace qorv::test
