#include "update/image_search.h"

#include <random>

#include "platform/efi/section_decoders.h"
#include "platform/handles.h"
#include "tests/flash/image_builder.h"
#include "tests/support/printers.h"

namespace qorv::test {
namespace {

using efi::FirmwareFileType;
using efi::SectionType;

constexpr Guid kOtherFile = "11111111-2222-3333-4444-555555555555"_guid;
const Bytes kCode = {'d', 'r', 'i', 'v', 'e', 'r'};
const Bytes kCodeSection = Section(SectionType::Pe32, kCode);
const Bytes kLzmaOfCodeSection = {0x5D, 0x00, 0x10, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00,
                                  0x00, 0x00, 0x00, 0x05, 0x00, 0x30, 0xBA, 0x05, 0x8B, 0x98, 0x47,
                                  0xF2, 0x9D, 0x77, 0xA8, 0x15, 0xCA, 0xFF, 0xFA, 0xAF, 0x40, 0x00};

bool FindsCode(const Bytes& image, size_t limit = 1 << 20) {
  ImageSearch search(limit);
  const auto found = search.FindFfsFileSection(image, FlashDriverFileGuid, SectionType::Pe32);
  return found && SameBytes(*found, kCode);
}

Bytes WithSections(const Bytes& sections) { return FirmwareVolume(DriverFile(sections)); }

Bytes Nested(Bytes image, int times) {
  while (times-- > 0) {
    const Bytes wrapped = CompressionSection(0, Section(SectionType::FirmwareVolumeImage, image));
    image = FirmwareVolume(FfsFile(kOtherFile, FirmwareFileType::FirmwareVolumeImage, wrapped));
  }
  return image;
}

Bytes Patched(Bytes bytes, size_t offset, const Bytes& patch) {
  CopyBytes(MutableByteSpan(bytes).subspan(offset), patch);
  return bytes;
}

TEST(ImageSearch, FindsTheSectionOnlyInASoundImage) {
  const Bytes plain = ImageWithDriver(kCode);
  const Bytes odd = Section(SectionType::Raw, {1});
  const Bytes other = FfsFile(kOtherFile, FirmwareFileType::Freeform, odd);
  const auto lzma = [](const Bytes& stream) { return WithSections(CompressionSection(2, stream)); };
  const size_t file = kVolumeHeaderSize;
  const struct {
    const char* Name;
    Bytes Image;
    bool Found;
  } cases[] = {
      {"behind a gap and a volume", Join({Bytes(4096), FirmwareVolume(other), plain}), true},
      {"behind odd sizes",
       FirmwareVolume(Join({other, DriverFile(Join({odd, kCodeSection}, 4))}, 8)), true},
      {"behind a volume of length 0", Join({Patched(plain, 32, Bytes(8)), plain}), true},
      {"nested", Nested(plain, 3), true},
      {"LZMA", lzma(kLzmaOfCodeSection), true},
      {"LZMA with a 4 GiB dictionary", lzma(Patched(kLzmaOfCodeSection, 1, Bytes(4, 0xFF))), true},
      {"LZMA of 4 GiB", lzma(Patched(kLzmaOfCodeSection, 5, Bytes(4, 0xFF))), false},
      {"LZMA cut short", lzma({kLzmaOfCodeSection.begin(), kLzmaOfCodeSection.begin() + 20}),
       false},
      {"nested too deeply", Nested(plain, ImageSearch::kDeepestNesting + 1), false},
      {"off a boundary", Join({Bytes(2048), plain}), false},
      {"a volume cut short", Bytes(plain.begin(), plain.end() - 1), false},
      {"a file of size 0", Patched(plain, file + 20, Bytes(3)), false},
      {"a file beyond its volume", Join({Patched(plain, file + 20, {0, 0x11, 0}), Bytes(4096)}),
       false},
      {"a raw file", Patched(plain, file + 18, {1}), false},
      {"a section of size 0", WithSections(Join({Bytes(4), kCodeSection})), false},
      {"a section beyond its file", Patched(plain, file + 24, {11}), false},
      {"nothing", {}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(FindsCode(c.Image, 8 << 20), c.Found) << c.Name;
  EXPECT_FALSE(FindsCode(Nested(plain, 3), 100'000)) << "the limit is for all unpacking together";
}

Status EFIAPI ExtractCode(const efi::GuidedSectionExtractionProtocol*, const void*, void** output,
                          size_t* size, uint32_t*) {
  *size = kCodeSection.size();
  *output = Buffer::Copy(kCodeSection).Release();
  return Status::Success;
}

TEST(ImageSearch, CallsOnlyExtractionProtocolsAndOnlyWithSaneSizes) {
  constexpr Guid kCrc32 = "FC1BCDB0-7D31-49AA-936A-A4600D9DD083"_guid;
  constexpr Guid kStandard = "A31280AD-481E-41B6-95E8-127F4C984779"_guid;
  constexpr Guid kBrotli = "3D532050-5CDA-4FD0-879E-0F7F630D5AFB"_guid;
  static efi::GuidedSectionExtractionProtocol extractor{ExtractCode};
  efi::Handle handle = nullptr;
  for (const Guid& name : {kCrc32, kStandard, kBrotli, kOtherFile}) {
    ASSERT_OK(InstallProtocol(handle, name, &extractor));
  }
  const struct {
    const char* Name;
    Guid Format;
    uint16_t DataOffset;
    Bytes Rest;
    bool Found;
  } cases[] = {
      {"CRC-32", kCrc32, 28, Bytes(4), true},
      {"no room for the CRC", kCrc32, 24, {}, false},
      {"another protocol", kOtherFile, 28, Bytes(4), false},
      {"standard", kStandard, 24, ByteWriter().Le32(0).Le32(10).Take(), true},
      {"standard, cut short", kStandard, 24, ByteWriter().Le32(1).Le32(10).Take(), false},
      {"standard of 4 GiB", kStandard, 24, ByteWriter().Le32(0).Le32(UINT32_MAX).Take(), false},
      {"Brotli", kBrotli, 24, ByteWriter().Le64(10).Le64(10).Take(), true},
      {"Brotli of 4 GiB", kBrotli, 24, ByteWriter().Le64(UINT32_MAX).Le64(10).Take(), false},
  };
  for (const auto& c : cases) {
    const Bytes data = ByteWriter().Write(c.Format).Le16(c.DataOffset).Le16(0).Bytes(c.Rest).Take();
    EXPECT_EQ(FindsCode(WithSections(Section(SectionType::GuidDefined, data))), c.Found) << c.Name;
  }
}

// The sanitizers are the judges.
TEST(ImageSearch, SurvivesDamageAnywhereInTheHeaders) {
  const Bytes image = Nested(WithSections(CompressionSection(2, kLzmaOfCodeSection)), 1);
  std::mt19937 random(1);
  int found = 0;
  for (int round = 0; round < 5000; ++round) {
    Bytes damaged = image;
    for (int count = 0; count < 3; ++count)
      damaged[random() % 260] = static_cast<uint8_t>(random());
    found += FindsCode(damaged);
  }
  EXPECT_GT(found, 0);
  EXPECT_LT(found, 5000);
}

TEST(CapsuleHeader, CountsOnlyWhenItDescribesTheFile) {
  const Bytes capsule = Capsule(Bytes(10), 32);
  EXPECT_EQ(CapsuleImageOffset(capsule), 32U);
  for (const Bytes& bare : {Join({capsule, Bytes(1)}), Patched(capsule, 0, {0}),
                            Patched(capsule, 28, {42}), Patched(capsule, 28, {29}),
                            Patched(Bytes(capsule.begin(), capsule.begin() + 29), 24, {29})}) {
    EXPECT_EQ(CapsuleImageOffset(bare), std::nullopt);
  }
}

}  // namespace
}  // namespace qorv::test
