#include <gmock/gmock.h>

#include <random>

#include "gui/kit/jpeg/jpeg_transform.h"
#include "gui/runtime/image_loader.h"
#include "tests/jpeg/reference_codec.h"

namespace qorv::test {
namespace {

constexpr uint8_t kFrameMarker = 0xC0;
constexpr uint8_t kHuffmanMarker = 0xC4;
constexpr uint8_t kScanMarker = 0xDA;
constexpr uint8_t kQuantisationMarker = 0xDB;

size_t SegmentLength(const Bytes& file, size_t at) { return file[at + 2] << 8 | file[at + 3]; }

size_t FindSegment(const Bytes& file, uint8_t marker) {
  size_t at = 2;
  while (file.at(at + 1) != marker) at += 2 + SegmentLength(file, at);
  return at;
}

// Joins the run of segments with this marker into one.
void MergeSegments(Bytes& file, uint8_t marker) {
  const size_t at = FindSegment(file, marker);
  for (size_t next; file[(next = at + 2 + SegmentLength(file, at)) + 1] == marker;) {
    const size_t length = SegmentLength(file, at) + SegmentLength(file, next) - 2;
    file.erase(file.begin() + next, file.begin() + next + 4);
    file[at + 2] = length >> 8;
    file[at + 3] = length;
  }
}

std::vector<uint32_t> PixelsOf(const Bytes& file) {
  const auto bitmap = DecodeImage(file);
  if (!bitmap) return {};
  return {bitmap->Pixels().begin(), bitmap->Pixels().end()};
}

// The decoder truncates where the reference rounds, and its colour factors are coarser.
TEST(Jpeg, MatchesTheReferenceDecoder) {
  constexpr int kWorstDifference = 21;
  constexpr double kMeanDifference = 1.8;
  const JpegOptions cases[] = {
      {},
      {.LumaAcross = 1, .LumaDown = 1},
      {.Width = 1, .Height = 1},
      {.Width = 17, .Height = 33, .Quality = 100},
      {.Width = 320, .Height = 200, .Quality = 20, .OptimalTables = true},
  };
  for (const JpegOptions& options : cases) {
    const Bytes file = EncodeTestPicture(options);
    const auto ours = PixelsOf(file);
    const auto expected = DecodeWithReference(file);
    ASSERT_EQ(ours.size(), expected.size());

    int worst = 0;
    double total = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
      for (const auto channel : {kit::AlphaOf, kit::RedOf, kit::GreenOf, kit::BlueOf}) {
        const int difference = std::abs(channel(ours[i]) - channel(expected[i]));
        worst = std::max(worst, difference);
        total += difference;
      }
    }
    EXPECT_LE(worst, kWorstDifference) << options.Width;
    EXPECT_LE(total / (3.0 * ours.size()), kMeanDifference) << options.Width;
  }
}

TEST(Jpeg, KeepsItsExactArithmetic) {
  JpegBlock block;
  for (int i = 0; i < kJpegBlockSize; ++i) block[i] = i * 37 % 201 - 100;
  JpegInverseDct(block);
  std::vector<int> diagonal;
  for (int i = 0; i < kJpegBlockSize; i += kJpegBlockSide + 1) diagonal.push_back(block[i]);
  EXPECT_THAT(diagonal, testing::ElementsAre(-22, 20, -13, 9, -25, 6, 41, 58));
  EXPECT_EQ(JpegYCbCrToRgb(120, -40, 70), 0xFFDB5331);
}

TEST(Jpeg, DoesNotCareHowTheSegmentsAreArranged) {
  const Bytes plain = EncodeTestPicture({});
  const auto expected = PixelsOf(plain);
  ASSERT_FALSE(expected.empty());

  Bytes merged = plain;
  MergeSegments(merged, kQuantisationMarker);
  MergeSegments(merged, kHuffmanMarker);
  EXPECT_EQ(merged.size(), plain.size() - 16);
  EXPECT_EQ(PixelsOf(merged), expected);

  // A thumbnail is a whole file, markers and all, inside one segment.
  EXPECT_EQ(
      PixelsOf(EncodeTestPicture({.Thumbnail = EncodeTestPicture({.Width = 8, .Height = 8})})),
      expected);
}

TEST(Jpeg, UnsupportedSamplingGivesBlack) {
  EXPECT_EQ(PixelsOf(EncodeTestPicture({.LumaDown = 1})), std::vector(100 * 50, kit::kBlack));
}

TEST(Jpeg, RefusesWhatItCannotDecode) {
  for (const JpegOptions& options : {JpegOptions{.Progressive = true},
                                     {.RestartInterval = 2},
                                     {.Grey = true},
                                     {.Jfif = false}}) {
    EXPECT_FALSE(DecodeImage(EncodeTestPicture(options)));
  }
  for (const uint8_t sizeBytes : {0x00, 0x7F, 0xFF}) {
    Bytes file = EncodeTestPicture({});
    std::fill_n(file.begin() + FindSegment(file, kFrameMarker) + 5, 4, sizeBytes);
    EXPECT_FALSE(DecodeImage(file));
  }
}

// The sanitizers judge these two.

TEST(Jpeg, SurvivesBeingCutAnywhere) {
  const Bytes whole = EncodeTestPicture({.Width = 24, .Height = 24});
  const size_t scan = FindSegment(whole, kScanMarker);
  const size_t headers = scan + 2 + SegmentLength(whole, scan);
  for (size_t size = 0; size < whole.size(); ++size) {
    const Bytes cut(whole.begin(), whole.begin() + size);
    EXPECT_EQ(DecodeImage(cut).has_value(), size >= headers) << size;
  }
}

TEST(Jpeg, SurvivesRandomDamage) {
  const Bytes whole = EncodeTestPicture({.Width = 40, .Height = 24, .Quality = 5});
  std::mt19937 random(1);
  for (int round = 0; round < 4000; ++round) {
    Bytes file = whole;
    for (int hits = 1 + round % 6; hits > 0; --hits) file[random() % file.size()] = random();
    DecodeImage(file);
  }
}

}  // namespace
}  // namespace qorv::test
