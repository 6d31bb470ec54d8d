/*
 * Checks how names lead to files, disk bytes, memory and firmware volumes, through resource
 * streams and through device files. Two helpers open a name, read all of it and reduce the outcome
 * to a string, so most tests are comparisons of names with texts. Each attached volume holds an
 * a.txt with its own text, which shows which volume answered. Small fake protocols with
 * predictable contents stand in for devices.
 */
#include "engine/startup/entry.h"
#include "gui/runtime/resource_stream.h"
#include "platform/efi/disk_io.h"
#include "platform/efi/firmware_volume_block.h"
#include "platform/efi/load_file.h"
#include "platform/efi/loaded_image.h"
#include "platform/handles.h"
#include "platform/hardware.h"
#include "platform/volume_files.h"
#include "platform/volume_section.h"
#include "tests/firmware/file_systems.h"
#include "tests/firmware/firmware.h"
#include "tests/firmware/images.h"
#include "tests/support/printers.h"

namespace qorv::test {
namespace {

constexpr char kNotOpened[] = "<not opened>";

// The span points into the string, which must not be resized while the span is in use.
MutableByteSpan BytesOfText(std::string& text) {
  return {reinterpret_cast<uint8_t*>(text.data()), text.size()};
}

AttachedVolume AttachWithFile(const std::string& name, const std::u16string& label) {
  const AttachedVolume volume = AttachVolume(name, {.Label = label});
  WriteHostFile(volume.Folder / "a.txt", {name.begin(), name.end()});
  return volume;
}

std::string ReadResource(std::string_view name) {
  std::optional<ResourceStream> stream = OpenResourceStreamForRead(name);
  if (!stream) return kNotOpened;
  // The filler makes a short read visible in the returned text.
  std::string text(stream->Size, '?');
  ReadResourceStream(*stream, BytesOfText(text));
  return text;
}

std::string ReadDevice(std::string_view name) {
  std::unique_ptr<DeviceFile> file = OpenDeviceFile(name, DeviceAccess::Read);
  if (!file) return kNotOpened;
  std::string text(GetDeviceFileSize(*file), '?');
  EXPECT_OK(ReadDeviceFile(*file, BytesOfText(text)));
  EXPECT_OK(CloseDeviceFile(std::move(file)));
  return text;
}

TEST(Resources, FilesAreSoughtOnTheOwnVolumeFirst) {
  AttachWithFile("first", u"A");
  const AttachedVolume own = AttachWithFile("own", u"B");
  AttachWithFile("third", u"C");
  // No own volume is known yet, so the first one attached answers.
  EXPECT_EQ(ReadResource("FILE://a.txt"), "first");
  gImageHandle = NewImageHandle();
  // The image's device handle marks the volume the program was loaded from, which is now searched
  // before the others.
  HandleProtocol<efi::LoadedImageProtocol>(gImageHandle)->DeviceHandle = own.Handle;
  EXPECT_EQ(ReadResource("file://a.txt"), "own");
  EXPECT_EQ(ReadResource("file://FS2:\\a.txt"), "third");
  // The scheme may be written in capitals, but the name of the built-in font may not change case:
  // "DroidSans.ttf" opens in the next test. A memory range is no file either.
  for (const char* name : {"file://b.txt", "file://a:1000:4", "a.txt", "droidsans.ttf"}) {
    EXPECT_EQ(ReadResource(name), kNotOpened) << name;
  }
}

TEST(Resources, ReadsAreWholeAndSeeksStayInside) {
  AttachWithFile("0123456789", u"A");
  for (const char* name : {"DroidSans.ttf", "file://a.txt"}) {
    SCOPED_TRACE(name);
    const std::string whole = ReadResource(name);
    ResourceStream stream = *OpenResourceStreamForRead(name);
    std::string part(4, '?');
    // For the ten digits this goes to 3, and the next seek to 5. The failed seeks must leave it
    // there, so that the read gives "5678".
    EXPECT_OK(SeekResourceStream(stream, whole.size() - 7, SeekOrigin::Start));
    EXPECT_OK(SeekResourceStream(stream, 2, SeekOrigin::Current));
    EXPECT_TRUE(Failed(SeekResourceStream(stream, 0xFFFFFFFF, SeekOrigin::Current)));
    EXPECT_TRUE(Failed(SeekResourceStream(stream, 1, SeekOrigin::End)));
    EXPECT_EQ(SeekResourceStream(stream, 0, SeekOrigin{3}), Status::InvalidParameter);
    EXPECT_EQ(ReadResourceStream(stream, BytesOfText(part)), 4U);
    EXPECT_EQ(part, whole.substr(whole.size() - 5, 4));
    // One byte is left, but four are asked for. The read takes nothing and keeps its place, so a
    // request for one byte still succeeds.
    EXPECT_EQ(ReadResourceStream(stream, BytesOfText(part)), 0U);
    EXPECT_EQ(ReadResourceStream(stream, BytesOfText(part).first(1)), 1U);
  }
}

// Every byte of this disk is its own offset.
Status EFIAPI ReadOffsets(efi::DiskIoProtocol*, uint32_t, uint64_t offset, size_t size,
                          void* buffer) {
  // Offsets are cut to a byte, so offset 0x41 reads as the letter A.
  for (size_t i = 0; i < size; ++i) static_cast<uint8_t*>(buffer)[i] = offset + i;
  return Status::Success;
}

TEST(DeviceFiles, NamesLeadToTheirDevices) {
  const AttachedVolume disk = AttachWithFile("first", u"MY STICK 2");
  AttachWithFile("second", u"fs0backup");

  static efi::DiskIoProtocol diskIo{.ReadDisk = ReadOffsets};
  efi::Handle handle = disk.Handle;
  ASSERT_OK(InstallProtocol(handle, diskIo));
  for (int i = 0; i < 3; ++i) WritePhysical8(0xE0000 + i, 'x' + i);

  // A number after "fs" counts volumes from 0; other names match the start of a label, with "_"
  // for a space, so "fs0b" finds "fs0backup". Offsets and lengths are hexadecimal, with or without
  // "0x". The last two names overflow: 0x20 bytes from that address pass the end of 64 bits, and
  // the final number is 2 to the power of 64, which would wrap to 0 and wrongly open the first
  // volume.
  const std::pair<const char*, const char*> cases[] = {
      {"fs0:\\a.txt", "first"},
      {"FS1:a.txt", "second"},
      {"MY_ST:a.txt", "first"},
      {"fs0b:a.txt", "second"},
      {"b0:41:3", "ABC"},
      {"A:0xE0000:3", "xyz"},
      {"fs2:a.txt", kNotOpened},
      {":a.txt", kNotOpened},
      {"a.txt", kNotOpened},
      {"x0:a.txt", kNotOpened},
      {"b0:FFFFFFFFFF:1", kNotOpened},
      {"b0:zz:1", kNotOpened},
      {"a:FFFFFFFFFFFFFFF0:20", kNotOpened},
      {"fs18446744073709551616:a.txt", kNotOpened},
  };
  for (const auto& [name, contents] : cases) EXPECT_EQ(ReadDevice(name), contents) << name;
}

Status EFIAPI LoadGreeting(efi::LoadFileProtocol*, const efi::DevicePath*, bool, size_t* size,
                           void* buffer) {
  // The needed size is reported in every case, so a caller with too small a buffer learns how much
  // to provide and can call again.
  if (std::exchange(*size, 5) < 5) return Status::BufferTooSmall;
  std::memcpy(buffer, "hello", 5);
  return Status::Success;
}

TEST(DeviceFiles, ALoadFileDeviceIsReadWholeAndADamagedFileNotAtAll) {
  // Static, so that it outlives the test body.
  static efi::LoadFileProtocol loader{LoadGreeting};
  ASSERT_OK(InstallOnNewHandle(loader));
  EXPECT_EQ(ReadDevice("L0:"), "hello");

  std::unique_ptr<DeviceFile> file = OpenDeviceFile("l0:", DeviceAccess::Read);
  EXPECT_EQ(SeekDeviceFile(*file, 0, SeekOrigin::Start), Status::Unsupported);
  // A file whose signature does not match is refused by each call: its size reads as 0, and
  // reading and closing fail.
  file->TrailingSignature = 0;
  EXPECT_EQ(GetDeviceFileSize(*file), 0U);
  EXPECT_EQ(ReadDeviceFile(*file, {}), Status::InvalidParameter);
  EXPECT_EQ(CloseDeviceFile(std::move(file)), Status::InvalidParameter);
}

Status EFIAPI GetVolumeAddress(const efi::FirmwareVolumeBlockProtocol*, uint64_t* address) {
  *address = 0xFF000000;
  return Status::Success;
}

// Two blocks of two bytes, then one of one.
Status EFIAPI GetBlockSize(const efi::FirmwareVolumeBlockProtocol*, uint64_t block, size_t* size,
                           size_t* count) {
  *size = *count = block == 0 ? 2 : 1;
  // Blocks 0 and 1 hold four bytes and block 2 holds one, five in all. There is no block 3.
  return block < 3 ? Status::Success : Status::InvalidParameter;
}

TEST(DeviceFiles, FirmwareVolumesAreReadByFileOrWhole) {
  StartDriver();
  const Buffer font = FindVolumeSection(kTextFontFile, efi::SectionType::Raw);
  const std::string section(font.begin(), font.end());
  // The identifier may be written without dashes and in lower case. The number after it picks the
  // section; without one, the whole file is read, headers included.
  EXPECT_TRUE(ReadDevice("fv0:/101310079edd469fa07a6d875c1ff85f:19") == section);
  const std::string file = ReadDevice("FV0:10131007-9EDD-469F-A07A-6D875C1FF85F");
  EXPECT_EQ(file.find(section), 4U);  // Behind its header.
  EXPECT_EQ(ReadDevice("fv0:nothing"), kNotOpened);

  static efi::FirmwareVolumeBlockProtocol blocks{.GetPhysicalAddress = GetVolumeAddress,
                                                 .GetBlockSize = GetBlockSize};
  // Installed on the handle that already carries the file volume, so the same "fv0" can also be
  // read as plain blocks.
  ASSERT_OK(InstallProtocol(LocateHandles<efi::FirmwareVolume2Protocol>().front(), blocks));
  for (int i = 0; i < 6; ++i) WritePhysical8(0xFF000000 + i, 'a' + i);
  // Six letters were written, but the block sizes add up to five, so "f" must not appear.
  EXPECT_EQ(ReadDevice("fv0:"), "abcde");
}

}  // namespace
}  // namespace qorv::test
