#include "board/flash/update_boot.h"

#include "board/boot/reset.h"
#include "board/machine_files.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/update_request.h"

namespace qorv::board {
namespace {

constexpr uint32_t kFlashUpdateMode = 0x12;
constexpr uint32_t kRecoveryMode = 0x20;

struct HobHeader {
  static constexpr uint16_t kHandOff = 1;
  static constexpr uint16_t kCapsule = 11;
  static constexpr uint16_t kEndOfList = 0xFFFF;

  uint16_t Type;
  uint16_t Length;
  uint32_t Reserved;
};

struct HandOffHob {
  HobHeader Header{HobHeader::kHandOff, sizeof(HandOffHob)};
  uint32_t Version;
  uint32_t BootMode;
  uint64_t MemoryBounds[5];
};

struct CapsuleHob {
  HobHeader Header{HobHeader::kCapsule, sizeof(CapsuleHob)};
  const uint8_t* Base;
  uint64_t Length;
};

// The stock firmware's list, with another mode and the capsule. Both stay in memory.
Status PublishHobList(uint32_t mode, Buffer capsule) {
  const auto* stock = static_cast<const uint8_t*>(gSystemTable->FindTable(efi::kHobListTable));
  HandOffHob first = stock ? ByteReader({stock, sizeof(first)}).Read<HandOffHob>() : HandOffHob{};
  first.BootMode = mode;
  ByteWriter list;
  list.Write(first);
  for (const uint8_t* hob = stock ? stock + sizeof(first) : nullptr; hob != nullptr;) {
    const auto header = ByteReader({hob, sizeof(HobHeader)}).Read<HobHeader>();
    if (header.Type == HobHeader::kEndOfList || header.Length == 0) break;
    list.Bytes({hob, header.Length});
    hob += header.Length;
  }
  if (const size_t length = capsule.size()) {
    list.Write(CapsuleHob{.Base = capsule.Release(), .Length = length});
  }
  list.Write(HobHeader{HobHeader::kEndOfList, sizeof(HobHeader)});

  Buffer table = Buffer::Copy(list.Span());
  if (!table) return Status::OutOfResources;
  return gBootServices->InstallConfigurationTable(&efi::kHobListTable, table.Release());
}

}  // namespace

Status InstallUpdateBootMode() {
  const std::string mode = MachineSwitch("boot-mode");
  if (mode.empty() || !IsFirstBoot()) return Status::Success;
  if (mode != "0x12" && mode != "0x20") return Status::InvalidParameter;
  RETURN_IF_ERROR(PublishHobList(mode == "0x12" ? kFlashUpdateMode : kRecoveryMode,
                                 ReadMachineFile("capsule")));
  return kEnterLumoUpdate.WriteAs(uint8_t{1}, efi::kStoredBoot);
}

}  // namespace qorv::board
