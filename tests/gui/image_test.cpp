/*
 * Decodes generated sample pictures, and damaged copies of them, and compares the pixels with
 * reference files; then checks the image cache and elements that show pictures from memory. The
 * fixture writes the samples and collects their paths, which the decoding tests loop over. Tests
 * that edit a PNG patch the bytes first and mend the checksums last, as the decoder would
 * otherwise stop at the checksum and never reach the edited field. In the cache test, the
 * placeholder's address is the sign that an image could not be had.
 */
#include <zlib.h>

#include <random>

#include "generated/image_ids.h"
#include "gui/runtime/image_cache.h"
#include "gui/runtime/image_loader.h"
#include "platform/byte_reader.h"
#include "platform/volume_files.h"
#include "tests/firmware/faults.h"
#include "tests/firmware/file_systems.h"
#include "tests/gui/recording_widget.h"
#include "tests/gui/sample_images.h"

namespace qorv::test {
namespace {

using Bytes = std::vector<uint8_t>;

class ImageFiles : public testing::Test {
 protected:
  // A failed assertion here ends the setup and keeps the test body from running, so the tests
  // never loop over an empty list and pass without checking anything.
  void SetUp() override {
    const std::filesystem::path folder = StateFolder() / "images";
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(WriteSampleImages("formats", folder));
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      // The .argb files hold expected pixels, not pictures to decode. They are found later by
      // adding the ending to a picture's path.
      if (entry.path().extension() != ".argb") files_.push_back(entry.path());
    }
    // Directory order is unspecified. A fixed order matters because the damage test draws from one
    // random sequence across all files.
    std::ranges::sort(files_);
    ASSERT_FALSE(files_.empty());
  }

  // Writes the value as it lies in memory, so little-endian BMP fields are passed as they are and
  // big-endian PNG fields must be swapped by the caller.
  static void Put(Bytes& file, size_t offset, uint32_t value) {
    CopyBytes(std::span(file).subspan(offset), BytesOf(value));
  }

  // So that damage gets past the checksums.
  static void MendPngChecksums(Bytes& file) {
    // Chunks start after the 8-byte signature. Each has 12 bytes besides its data: length, type
    // and checksum. The condition also keeps the subtraction below from wrapping.
    for (size_t chunk = 8; chunk + 12 <= file.size();) {
      const size_t length = ByteReader(std::span(file).subspan(chunk)).Be32();
      // Damage may have hit the length itself; then the next chunk cannot be found and the rest
      // stays as it is.
      if (length > file.size() - chunk - 12) return;
      // The checksum covers type and data but not the length. For a first chunk with 13 bytes of
      // data, it covers bytes 12 to 28 and is stored at 29.
      Put(file, chunk + 8 + length, __builtin_bswap32(crc32_z(0, &file[chunk + 4], length + 4)));
      chunk += length + 12;
    }
  }

  std::vector<std::filesystem::path> files_;
};

TEST_F(ImageFiles, DecodeAsPillowDecodesThem) {
  for (const std::filesystem::path& file : files_) {
    SCOPED_TRACE(file.filename());
    const std::optional<kit::Bitmap> image = DecodeImage(ReadHostFile(file));
    ASSERT_TRUE(image);
    const Bytes colors = ReadHostFile(file.string() + ".argb");
    ByteReader reader(colors);
    std::vector<kit::Pixel> expected;
    while (!reader.AtEnd()) expected.push_back(kit::Premultiply(reader.Le32()));
    EXPECT_THAT(expected, testing::ElementsAreArray(image->Pixels()));
    // Alpha is the top byte, so one pixel that is not fully opaque pulls the minimum below opaque
    // black.
    EXPECT_EQ(image->IsOpaque(), std::ranges::min(expected) >= kit::kBlack);
  }
}

TEST_F(ImageFiles, DamageAndShortMemoryDoNoHarm) {
  // The fixed seed makes the same damage in every run, so a failure can be repeated.
  std::mt19937 random(1);
  for (const std::filesystem::path& path : files_) {
    const Bytes file = ReadHostFile(path);
    for (size_t size = 0; size < file.size() / 2; size += 7) {
      EXPECT_FALSE(DecodeImage(Bytes(file.begin(), file.begin() + size))) << path << " " << size;
    }
    for (int round = 0; round < 60; ++round) {
      Bytes damaged = file;
      // Only the first 100 bytes are hit, which is where the headers lie.
      damaged[random() % std::min<size_t>(file.size(), 100)] = random();
      if (path.extension() == ".png") MendPngChecksums(damaged);
      // The result is not checked, because a changed byte may still leave a picture that decodes.
      // What counts is that the call returns.
      DecodeImage(damaged);
    }
    gAllocationFault.FailOnce();
    EXPECT_FALSE(DecodeImage(file));
  }
}

TEST_F(ImageFiles, HugeSizesAreRefusedBeforeAnythingIsAllocated) {
  // The product of 65536 and 65536 is 0 in 32 bits, and 0x80000000 is negative when read as a
  // signed height.
  const std::pair<uint32_t, uint32_t> sizes[] = {
      {4097, 1}, {4096, 4096}, {65536, 65536}, {0, 5}, {5, 0x80000000}, {0xFFFFFFFF, 0xFFFFFFFF}};
  const size_t before = gAllocationFault.Attempts();
  for (const auto& [width, height] : sizes) {
    Bytes bmp = ReadHostFile(StateFolder() / "images/depth24.bmp");
    Put(bmp, 18, width);
    Put(bmp, 22, height);
    EXPECT_FALSE(DecodeImage(bmp));
    Bytes png = ReadHostFile(StateFolder() / "images/color2_depth8_interlace0.png");
    Put(png, 16, __builtin_bswap32(width));
    Put(png, 20, __builtin_bswap32(height));
    MendPngChecksums(png);
    EXPECT_FALSE(DecodeImage(png));
  }
  EXPECT_EQ(gAllocationFault.Attempts(), before);
}

TEST(ImageCache, DecodesOnceAndRetriesWhatGaveThePlaceholder) {
  StartDriver();
  const std::filesystem::path stick = AttachVolume("stick").Folder;
  ASSERT_TRUE(WriteSampleImages("showcase", stick));
  std::filesystem::copy(stick / "sample.png", stick / "invalid.png");
  CImageCache& cache = GetImageCache();

  // No such file exists yet, so this yields the placeholder that the next checks compare with.
  const kit::Bitmap* placeholder = cache.GetImageByUrl("file://late.bmp");
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(cache.GetFirmwareImage(kTextFontFile, 0), placeholder);
  EXPECT_EQ(cache.GetFirmwareImage(kGuiImageFile, 0xFFFF), placeholder);
  EXPECT_EQ(cache.GetMemoryImage({}, 1, 1, Guid{}), placeholder);

  std::filesystem::rename(stick / "sample.bmp", stick / "late.bmp");
  // The same URL now gives a real image, so the earlier failure was not remembered.
  const kit::Bitmap* late = cache.GetImageByUrl("file://late.bmp");
  EXPECT_NE(late, placeholder);
  std::filesystem::remove(stick / "late.bmp");
  // The file is gone, so the same pointer can only come from the cache.
  EXPECT_EQ(cache.GetImageByUrl("file://late.bmp"), late);

  const auto index = static_cast<uint16_t>(ImageId::CursorArrow);
  const kit::Bitmap* arrow = cache.GetFirmwareImage(kGuiImageFile, index);
  EXPECT_EQ(arrow->Width(), 32);
  EXPECT_EQ(cache.GetFirmwareImage(Guid{}, index), arrow);
}

using MemoryImages = GuiFixture;

TEST_F(MemoryImages, ReplacingOneLeavesNoElementWithFreedPixels) {
  CElement& first = AddBox(Content(), {0, 0, 2, 2});
  CElement& second = AddBox(Content(), {10, 0, 11, 1});
  first.SetShowImage(true);
  first.SetImageFromMemory(BytesOf(std::array{0xFF112233, 0x80FFFFFF}), Guid{});
  EXPECT_EQ(ColorAt(0, 0), 0xFF112233);
  // White at alpha 0x80 over black gives 0x80 in each channel.
  EXPECT_EQ(ColorAt(1, 0), 0xFF808080);
  EXPECT_EQ(ColorAt(1, 1), kit::kBlack);

  // This uses the same Guid as the first image and so replaces it. The first element must then
  // draw from the new pixels, which turns the black corner white.
  second.SetImageFromMemory(BytesOf(std::array{kit::kWhite, kit::kBlack}), Guid{});
  first.Invalidate();
  EXPECT_EQ(ColorAt(1, 1), kit::kWhite);
}

}  // namespace
}  // namespace qorv::test
