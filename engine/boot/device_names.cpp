#include "engine/boot/device_names.h"

#include "engine/strings/hii_strings.h"
#include "generated/string_ids.h"
#include "platform/byte_reader.h"
#include "platform/device_path.h"
#include "platform/efi/legacy_bios.h"
#include "platform/format.h"
#include "platform/text.h"

namespace qorv {
namespace {

using Kind = efi::DevicePathKind;

constexpr size_t kMaxShortTextLength = 511;

// A field of a node, at an offset that counts from the node's start. One past its end reads as
// zero.
struct Field {
  uint8_t Offset;
  uint8_t Width;

  uint64_t Of(const DevicePathNode& node) const {
    ByteReader in(node.Bytes);
    in.Seek(Offset);
    return in.Le(Width);
  }
};

constexpr Field kAtapiSecondary{4, 1};
constexpr Field kAtapiSlave{5, 1};
constexpr Field kScsiTarget{4, 2};
constexpr Field kScsiLun{6, 2};
constexpr Field kFibreWorldWideName{8, 8};
constexpr Field kFibreLun{16, 8};
constexpr Field kUsbPort{4, 1};
constexpr Field kUsbInterface{5, 1};
constexpr Field kUsbDeviceClass{8, 1};
constexpr Field kI2oTargetId{4, 4};
constexpr Field kInfiniBandDeviceId{40, 8};
constexpr Field kIpv4LocalPort{12, 2};
constexpr Field kIpv6LocalPort{36, 2};
constexpr Field kUartBaudRate{8, 8};
constexpr Field kLogicalUnit{4, 1};
constexpr Field kSataPort{4, 2};
constexpr Field kIscsiLun{8, 8};
constexpr Field kPciFunction{4, 1};
constexpr Field kPciDevice{5, 1};
constexpr Field kPcCardSocket{4, 1};
constexpr Field kCdRomBootEntry{4, 4};

struct NodeName {
  Kind Node;
  StringId Text;
  Field First{};
  Field Second{};
};

constexpr NodeName kNodeNames[] = {
    {Kind::Scsi, StringId::DeviceScsi, kScsiTarget, kScsiLun},
    {Kind::FibreChannel, StringId::DeviceFibreChannel, kFibreLun, kFibreWorldWideName},
    {Kind::FireWire, StringId::Device1394},
    {Kind::Usb, StringId::DeviceUsbPort, kUsbPort},
    {Kind::I2o, StringId::DeviceI2o, kI2oTargetId},
    {Kind::InfiniBand, StringId::DeviceInfiniBand, kInfiniBandDeviceId},
    {Kind::MessagingVendor, StringId::DeviceVendorSpecific},
    {Kind::Ipv4, StringId::DeviceIpv4, kIpv4LocalPort},
    {Kind::Ipv6, StringId::DeviceIpv6, kIpv6LocalPort},
    {Kind::Uart, StringId::DeviceUart, kUartBaudRate},
    {Kind::LogicalUnit, StringId::DeviceUsbLogicalUnit, kLogicalUnit},
    {Kind::Sata, StringId::DeviceUsbSata, kSataPort},
    {Kind::Iscsi, StringId::DeviceUsbIscsi, kIscsiLun},
};

// In the BBS table the IDE drives follow the floppy, two to a channel.
bool IsSataDrive(uint16_t bbsIndex, std::span<const efi::HddInfo> channels) {
  constexpr size_t kSataCapabilitiesWord = 76;
  constexpr uint16_t kSataSpeeds = 0x06;
  const size_t drive = bbsIndex - size_t{1};
  if (bbsIndex == 0 || drive / 2 >= channels.size()) return false;
  const uint16_t capabilities = channels[drive / 2].Identify[drive % 2][kSataCapabilitiesWord];
  return capabilities != UINT16_MAX && (capabilities & kSataSpeeds) != 0;
}

std::u16string NameAtapiNode(const DevicePathNode& node, bool isSata) {
  constexpr StringId kPositions[] = {StringId::DevicePrimaryMaster, StringId::DevicePrimarySlave,
                                     StringId::DeviceSecondaryMaster,
                                     StringId::DeviceSecondarySlave};
  const size_t position =
      (kAtapiSecondary.Of(node) != 0 ? 2 : 0) + (kAtapiSlave.Of(node) != 0 ? 1 : 0);
  return isSata ? Format(SetupText(StringId::DeviceSataPort), position)
                : SetupText(kPositions[position]);
}

std::u16string NameMacNode(const DevicePathNode& node) {
  constexpr size_t kEthernetAddressSize = 6;
  std::u16string digits;
  for (const uint8_t byte : ByteReader(node.Data()).Bytes(kEthernetAddressSize))
    digits += Format(u"%02X", byte);
  return Format(SetupText(StringId::DeviceMacAddress), digits);
}

std::u16string NameUsbClassNode(const DevicePathNode& node) {
  constexpr uint8_t kPhysicalClass = 5;
  constexpr uint8_t kMassStorageClass = 8;
  const uint64_t deviceClass = kUsbDeviceClass.Of(node);
  StringId text = StringId::DeviceUsbClass;
  if (deviceClass == kPhysicalClass) text = StringId::DeviceUsbPhysical;
  if (deviceClass == kMassStorageClass) text = StringId::DeviceUsbMassStorage;
  return Format(SetupText(text), deviceClass);
}

std::optional<std::u16string> NameNode(const DevicePathNode& node, bool isSata) {
  if (node.Kind == Kind::Atapi) return NameAtapiNode(node, isSata);
  if (node.Kind == Kind::MacAddress) return NameMacNode(node);
  if (node.Kind == Kind::UsbClass) return NameUsbClassNode(node);
  for (const NodeName& name : kNodeNames) {
    if (name.Node == node.Kind)
      return Format(SetupText(name.Text), name.First.Of(node), name.Second.Of(node));
  }
  return std::nullopt;
}

std::u16string PartitionText(const efi::HardDriveNode& partition) {
  const uint32_t number = partition.PartitionNumber;
  ByteReader signature(partition.Signature);
  switch (partition.SignatureType) {
    case efi::HardDriveNode::kMbrSignature:
      return Format(u"HD(Part%d,Sig%08X)", number, signature.Le32());
    case efi::HardDriveNode::kGuidSignature:
      return Format(u"HD(Part%d,Sig%g)", number, signature.Read<Guid>());
    default:
      return Format(u"HD(Part%d,MBRType=%02x,SigType=%02x)", number, partition.TableFormat,
                    partition.SignatureType);
  }
}

std::u16string ShortNodeText(const DevicePathNode& node) {
  ByteReader data(node.Data());
  switch (node.Kind) {
    case Kind::Pci: return Format(u"PCI(%X|%X)\\", kPciDevice.Of(node), kPciFunction.Of(node));
    case Kind::PcCard: return Format(u"Pccard(Socket %x)\\", kPcCardSocket.Of(node));
    case Kind::HardwareVendor: return Format(u"VenHw(%g)\\", data.Read<Guid>());
    case Kind::Atapi:
      return Format(u"ATA(%s,%s)\\", kAtapiSecondary.Of(node) != 0 ? u"Sec" : u"Pri",
                    kAtapiSlave.Of(node) != 0 ? u"Sl" : u"Ma");
    case Kind::Scsi: return Format(u"SCSI(%x,%x)\\", kScsiTarget.Of(node), kScsiLun.Of(node));
    case Kind::Usb: return Format(u"USB(%x,%x)\\", kUsbPort.Of(node), kUsbInterface.Of(node));
    case Kind::MessagingVendor: return Format(u"VenMsg(%g)\\", data.Read<Guid>());
    case Kind::HardDrive: return PartitionText(data.Read<efi::HardDriveNode>());
    case Kind::CdRom: return Format(u"CDROM(Entry%x)\\", kCdRomBootEntry.Of(node));
    case Kind::MediaVendor: return Format(u"VenMedia(%g)\\", data.Read<Guid>());
    case Kind::FilePath: return Utf16FromBytes(node.Data());
    default: break;
  }
  if (node.Type() == efi::DevicePathType::Acpi) return {};
  if (node.Type() == efi::DevicePathType::End || node.Bytes[0] == UINT8_MAX) return u"|";
  return Format(u"DevicePath(Type %x, SubType %x)", node.Bytes[0], node.Bytes[1]);
}

}  // namespace

std::optional<std::u16string> DevicePathToBootName(ByteSpan path, uint16_t bbsIndex,
                                                   std::span<const efi::HddInfo> ideChannels) {
  std::optional<std::u16string> last;
  for (const DevicePathNode& node : DevicePathNodes(path)) {
    if (const auto name = NameNode(node, IsSataDrive(bbsIndex, ideChannels)))
      last = name->substr(0, kMaxDeviceNameLength);
  }
  return last;
}

std::u16string DevicePathToShortText(ByteSpan path) {
  std::u16string text;
  for (const DevicePathNode& node : DevicePathNodes(path)) text += ShortNodeText(node);
  return text.substr(0, kMaxShortTextLength);
}

}  // namespace qorv
