// Firmware images, piece by piece. Checksums are left out: the search does not read them.
#pragma once

#include "platform/bios_capsule.h"
#include "platform/byte_writer.h"
#include "platform/efi/firmware_volume.h"
#include "platform/protocols/lumo_flash.h"

namespace qorv::test {

using Bytes = std::vector<uint8_t>;

inline Bytes Join(std::initializer_list<Bytes> parts, size_t alignment = 1) {
  ByteWriter out;
  for (const Bytes& part : parts)
    out.Zeros(AlignUp(out.Size(), alignment) - out.Size()).Bytes(part);
  return out.Take();
}

inline Bytes Section(efi::SectionType type, const Bytes& data) {
  return ByteWriter().Le32((4 + data.size()) | ToUnderlying(type) << 24).Bytes(data).Take();
}

inline Bytes CompressionSection(uint8_t kind, const Bytes& data) {
  return Section(efi::SectionType::Compression, ByteWriter().Le32(0).U8(kind).Bytes(data).Take());
}

inline Bytes FfsFile(const Guid& name, efi::FirmwareFileType type, const Bytes& sections) {
  ByteWriter out;
  out.Write(name).Le16(0).Write(type).U8(0).Le32((24 + sections.size()) | 0xF8 << 24);
  return out.Bytes(sections).Take();
}

inline constexpr size_t kVolumeHeaderSize = 72;

inline Bytes FirmwareVolume(const Bytes& files) {
  const size_t size = AlignUp(kVolumeHeaderSize + files.size(), 4096);
  ByteWriter out;
  out.Zeros(32).Le64(size).Bytes(BytesOfRange(std::string_view("_FVH"))).Le32(0);
  Bytes volume = out.Le16(kVolumeHeaderSize).Zeros(22).Bytes(files).Take();
  volume.resize(size, 0xFF);
  return volume;
}

inline Bytes DriverFile(const Bytes& sections) {
  return FfsFile(FlashDriverFileGuid, efi::FirmwareFileType::Driver, sections);
}

inline Bytes ImageWithDriver(const Bytes& code) {
  return FirmwareVolume(DriverFile(Section(efi::SectionType::Pe32, code)));
}

inline Bytes Capsule(const Bytes& image, uint16_t offset = 2048) {
  const BiosCapsuleHeader header{BiosCapsuleHeader::kGuid, offset, 0,
                                 static_cast<uint32_t>(offset + image.size()), offset};
  return ByteWriter().Write(header).Zeros(offset - sizeof(header)).Bytes(image).Take();
}

}  // namespace qorv::test
