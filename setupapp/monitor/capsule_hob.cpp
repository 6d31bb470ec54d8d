/*
 * Walks the hand-off blocks and looks into the memory that each capsule block names, past a
 * wrapper if there is one. The first capsule that passes the checks is returned as a view of that
 * memory, not as a copy.
 */
#include "setupapp/monitor/capsule_hob.h"

#include "platform/bios_capsule.h"
#include "platform/byte_reader.h"
#include "platform/services.h"

namespace qorv {
namespace {

constexpr Guid kWrapperGuid = "77A5FBC0-35EF-5D5E-A7F2-CDF7A206239E"_guid;

enum class HobType : uint16_t { Capsule = 11, EndOfList = 0xFFFF };

struct HobHeader {
  HobType Type;
  uint16_t Length;
  uint32_t Reserved;
};

struct CapsuleHob {
  HobHeader Header;
  uint64_t Base;
  uint64_t Length;
};

struct CapsuleHeader {
  Guid Kind;
  uint32_t HeaderSize;
  uint32_t Flags;
  uint32_t ImageSize;
};
static_assert(sizeof(CapsuleHeader) == 28);

template <typename Hob>
Hob ReadHob(const uint8_t* at) {
  return ByteReader({at, sizeof(Hob)}).Read<Hob>();
}

ByteSpan MemoryOf(const CapsuleHob& hob) {
  // Refuses a null base and a range that would wrap past the top of the address space.
  if (hob.Base == 0 || hob.Length > UINT64_MAX - hob.Base) return {};
  return {reinterpret_cast<const uint8_t*>(hob.Base), hob.Length};
}

}  // namespace

ByteSpan FindFirmwareCapsule(ByteSpan memory) {
  ByteReader in(memory);
  const auto outer = in.Read<CapsuleHeader>();
  // Reading the outer header has moved the reader on, so a capsule without a wrapper needs the
  // step back to 0.
  in.Seek(outer.Kind == kWrapperGuid ? outer.HeaderSize : 0);
  const ByteSpan capsule = in.Rest();

  const auto header = ByteReader(capsule).Read<CapsuleHeader>();
  if (header.Kind != BiosCapsuleHeader::kGuid || header.ImageSize > capsule.size()) return {};
  return capsule;
}

ByteSpan GetCapsuleImageFromHob() {
  const auto* at = static_cast<const uint8_t*>(gSystemTable->FindTable(efi::kHobListTable));
  while (at) {
    const auto hob = ReadHob<HobHeader>(at);
    // A block shorter than its own header ends the walk; a length of 0 would otherwise repeat the
    // same block forever.
    if (hob.Type == HobType::EndOfList || hob.Length < sizeof hob) break;
    if (hob.Type == HobType::Capsule && hob.Length >= sizeof(CapsuleHob)) {
      const ByteSpan capsule = FindFirmwareCapsule(MemoryOf(ReadHob<CapsuleHob>(at)));
      if (!capsule.empty()) return capsule;
    }
    at += hob.Length;
  }
  return {};
}

}  // namespace qorv
