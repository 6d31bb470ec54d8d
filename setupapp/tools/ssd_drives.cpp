#include "setupapp/tools/ssd_drives.h"

#include "platform/ata.h"
#include "platform/build_settings.h"
#include "platform/byte_reader.h"
#include "platform/handles.h"
#include "platform/protocols/hdd_security.h"
#include "platform/text.h"

namespace qorv {
namespace {

// Words of the IDENTIFY DEVICE data, and their bits.
constexpr size_t kConfigurationWord = 0;
constexpr uint16_t kPacketDevice = 1 << 15;
constexpr size_t kSectorCountWords = 60;
constexpr size_t kFeatureSetsWord = 83;
constexpr uint16_t kLongAddresses = 1 << 10;
constexpr size_t kLongSectorCountWords = 100;
constexpr size_t kSectorSizeWord = 106;
constexpr uint16_t kLongSectorsMask = 0xD000;  // The two bits that say "valid", and the flag.
constexpr uint16_t kLongSectors = 0x5000;
constexpr size_t kWordsPerSectorWords = 117;
constexpr size_t kRotationRateWord = 217;
constexpr uint16_t kSolidState = 1;

constexpr uint64_t kUsualSectorSize = 512;

std::optional<uint64_t> CapacityOf(const ata::IdentifyData& identify) {
  const auto from = [&](size_t word) {
    return ByteReader(BytesOfRange(std::span(identify).subspan(word)));
  };
  if (identify[kConfigurationWord] & kPacketDevice) return std::nullopt;
  if (!(identify[kFeatureSetsWord] & kLongAddresses)) {
    return from(kSectorCountWords).Le32() * kUsualSectorSize;
  }
  const bool longSectors = (identify[kSectorSizeWord] & kLongSectorsMask) == kLongSectors;
  return from(kLongSectorCountWords).Le64() *
         (longSectors ? from(kWordsPerSectorWords).Le32() * sizeof(uint16_t) : kUsualSectorSize);
}

Status Transfer(SataDevice& device, uint8_t command, MutableByteSpan data, AtaDirection direction) {
  AtaCommandBlock block{
      .Data = data.data(), .DataLength = static_cast<uint32_t>(data.size()), .Command = command};
  return device.Commands->ExecuteDataCommand(&device, &block, direction);
}

Status SendPassword(SataDevice& device, uint8_t command) {
  ata::PasswordBlock data{};
  CopyBytes(data.Password, BytesOfRange(kSecureErasePassword));
  return Transfer(device, command, MutableBytesOf(data), AtaDirection::ToDrive);
}

// Unsupported for a rotating disk.
Status ReadSsdIdentify(SsdEraseItem& ssd) {
  ata::IdentifyData identify{};
  RETURN_IF_ERROR(Transfer(*ssd.Device, ata::kIdentifyDevice, MutableBytesOf(identify),
                           AtaDirection::FromDrive));
  if (identify[kRotationRateWord] != kSolidState) return Status::Unsupported;

  const auto has = [&](uint16_t bit) { return (identify[ata::kSecurityStatusWord] & bit) != 0; };
  const auto model = ata::ModelOf(identify);
  ssd.Model = TrimTrailingBlanks(Widen(AsciiFromBytes(BytesOf(model))));
  ssd.Capacity = CapacityOf(identify);
  ssd.Supported = has(HddSecurityProtocol::kSupported);
  ssd.Enabled = has(HddSecurityProtocol::kEnabled);
  ssd.Locked = has(HddSecurityProtocol::kLocked);
  ssd.Frozen = has(HddSecurityProtocol::kFrozen);
  return Status::Success;
}

}  // namespace

std::vector<SsdEraseItem> BuildSsdList() {
  std::vector<SsdEraseItem> list;
  for (const efi::Handle controller : LocateHandles<SataBusProtocol>()) {
    for (SataDevice* device : HandleProtocol<SataBusProtocol>(controller)->Devices()) {
      if (device->State != SataDevice::kConfigured || device->Kind != SataDevice::kAtaDisk)
        continue;
      SsdEraseItem ssd{.Device = device};
      if (Succeeded(ReadSsdIdentify(ssd))) list.push_back(std::move(ssd));
    }
  }
  return list;
}

SecureEraseResult SecureEraseSsd(SsdEraseItem& ssd) {
  using enum SecureEraseResult;
  SataDevice& device = *ssd.Device;
  if (Failed(ReadSsdIdentify(ssd))) return IdentifyFailed;
  if (ssd.Frozen) return Frozen;

  // Only a drive that has a password can be erased.
  if (!ssd.Enabled) {
    if (Failed(SendPassword(device, ata::kSecuritySetPassword))) return PasswordNotSet;
    if (Failed(ReadSsdIdentify(ssd))) return IdentifyFailed;
    if (!ssd.Enabled) return PasswordNotSet;
  }
  AtaCommandBlock prepare{.Command = ata::kSecurityErasePrepare};
  if (Failed(device.Commands->ExecuteCommand(&device, &prepare))) return PrepareFailed;
  if (Failed(SendPassword(device, ata::kSecurityEraseUnit))) return EraseFailed;
  return Failed(ReadSsdIdentify(ssd)) ? IdentifyFailed : Success;
}

}  // namespace qorv
