#include <numeric>

#include "engine/post/boot_logo.h"
#include "engine/post/native_mode.h"
#include "engine/screen/bgrt.h"
#include "engine/screen/display_modes.h"
#include "engine/screen/image_drawing.h"
#include "engine/screen/progress_bar.h"
#include "platform/byte_writer.h"
#include "platform/efi/edid.h"
#include "platform/efi/oem_badging.h"
#include "platform/volume_files.h"
#include "tests/engine/post/post_support.h"

namespace qorv::test {
namespace {

using Bytes = std::vector<uint8_t>;
using Pixels = std::vector<efi::BltPixel>;

constexpr efi::BltPixel kRed = 0xFF0000;
constexpr efi::BltPixel kBlue = 0x0000FF;

// Its palette is red, blue.
Bytes Bmp(uint32_t width, uint32_t height, uint16_t bits, const Bytes& rows, uint32_t offset = 62) {
  ByteWriter out;
  out.U8('B').U8('M').Zeros(8).Le32(offset).Le32(40).Le32(width).Le32(height).Le16(1).Le16(bits);
  return out.Zeros(24).Le32(kRed).Le32(kBlue).Bytes(rows).Take();
}

Bytes RedBmp(uint32_t width, uint32_t height) {
  return Bmp(width, height, 8, Bytes(AlignUp(width, 4) * height));
}

Pixels PixelsOf(const PixelImage& image) { return {image.Row(0), image.Row(image.Size().Height)}; }

auto LogoArea() {
  const PixelRect area = GetLogoRectangle().value();
  return std::array{area.X, area.Y, area.Width, area.Height};
}

TEST(Bmp, ConvertsEveryDepthBottomUp) {
  const Bytes files[] = {
      Bmp(2, 2, 1, {0x7F, 0, 0, 0, 0xBF, 0, 0, 0}),
      Bmp(2, 2, 4, {0x01, 0, 0, 0, 0x10, 0, 0, 0}),
      Bmp(2, 2, 8, {0, 1, 9, 9, 1, 0, 9, 9}),
      Bmp(2, 2, 24, {0, 0, 255, 255, 0, 0, 9, 9, 255, 0, 0, 0, 0, 255, 9, 9}),
      Bmp(2, 2, 32, {0, 0, 255, 9, 255, 0, 0, 9, 255, 0, 0, 9, 0, 0, 255, 9}),
  };
  for (const Bytes& file : files) {
    PixelImage image, again;
    ASSERT_OK(ConvertBmpToBlt(file, image));
    EXPECT_EQ(PixelsOf(image), (Pixels{kBlue, kRed, kRed, kBlue}));
    ASSERT_OK(ConvertBmpToBlt(EncodeBmp(image, 0), again));
    EXPECT_EQ(PixelsOf(again), PixelsOf(image));
  }
}

TEST(Bmp, RefusesAHeaderThatDoesNotFitTheFile) {
  const Bytes files[] = {
      {'B', 'M'},
      Bmp(2, 2, 8, Bytes(7)),
      Bmp(2, 2, 16, Bytes(8)),
      Bmp(0, 2, 8, Bytes(8)),
      Bmp(2, 2, 8, Bytes(8), 0xFFFFFFF0),
      Bmp(2, 2, 8, Bytes(8), 10),
      Bmp(0x80000000, 0x80000000, 32, Bytes(8)),
      Bmp(1, uint32_t(-2), 8, Bytes(8)),
  };
  for (const Bytes& file : files) {
    PixelImage image;
    EXPECT_EQ(ConvertBmpToBlt(file, image), Status::Unsupported);
  }
}

TEST(Bmp, ScalingBlendsNeighbours) {
  PixelImage image;
  ASSERT_OK(ConvertBmpToBlt(Bmp(2, 1, 8, {0, 1, 0, 0}), image));
  EXPECT_EQ(PixelsOf(ResizeImageBilinear(image, {4, 1})), (Pixels{kRed, 0x7F007F, kBlue, kBlue}));
}

TEST(Logo, IsPlacedScaledAndClipped) {
  SetMachineSwitch("display", "1920x1080");
  StartDriver();
  const struct {
    bool Scaled;
    Resolution Size;
    Placement Where;
    size_t X, Y;
    std::array<size_t, 4> Expected;
  } cases[] = {
      {true, {800, 400}, Placement::TopCenter, 0, 0, {576, 220, 768, 384}},
      {true, {2000, 1}, Placement::TopLeft, 0, 0, {0, 0, 768, 1}},
      {false, {100, 50}, Placement::Center, 0, 0, {910, 387, 100, 50}},
      {false, {1000, 50}, Placement::Center, 0, 0, {460, 515, 1000, 50}},
      {false, {100, 50}, Placement::BottomRight, 10, 20, {1810, 1010, 100, 50}},
      {false, {100, 50}, Placement::TopLeft, 1900, 1070, {1900, 1070, 20, 10}},
      {false, {100, 50}, Placement::BottomRight, 1900, 1070, {0, 0, 20, 10}},
  };
  for (const auto& [scaled, size, where, x, y, expected] : cases) {
    gLogoScalingEnabled = scaled;
    const LogoTracking tracking;
    ClearGraphicsScreen();
    EXPECT_OK(DrawImageAt(RedBmp(size.Width, size.Height), where, x, y, ModeChange::Forbidden));
    EXPECT_EQ(LogoArea(), expected);
    EXPECT_EQ(size_t(std::ranges::count(Screen().Pixels, kRed)), expected[2] * expected[3]);
  }
}

TEST(Logo, AnImageLargerThanTheScreenNeedsAModeChange) {
  StartDriver();
  ClearGraphicsScreen();
  EXPECT_OK(DrawImageAt(RedBmp(1200, 10), Placement::TopLeft, 0, 0, ModeChange::Forbidden));
  EXPECT_EQ(Screen().At(0, 0), 0U);
  EXPECT_OK(DrawImageAt(RedBmp(1200, 1000), Placement::TopLeft, 0, 0, ModeChange::Allowed));
  EXPECT_EQ(GetGopResolution(), (Resolution{1280, 1024}));
  EXPECT_EQ(Screen().At(0, 0), kRed);

  // As far from 1024 by 768 as from 800 by 600, which comes later.
  SelectClosestGopMode({912, 684});
  EXPECT_EQ(GetGopResolution(), (Resolution{800, 600}));
}

TEST(Logo, TheNativeModeIsTakenOnlyWhenTheSettingAsks) {
  for (const QuietBootMode mode : {QuietBootMode::Logo, QuietBootMode::LogoInNativeMode}) {
    InNewBoot([mode] {
      StorePasswords(u"", u"", mode);
      StartDriver();
      // 2560 by 1440, of which only the shape is on offer.
      auto* edid = const_cast<uint8_t*>(LocateProtocol<efi::EdidActiveProtocol>()->Edid);
      std::ranges::copy(Bytes{0x00, 0, 0xA0, 0xA0, 0, 0x50}, edid + 56);
      EXPECT_OK(SetGopModeFromEdid());
      SelectDisplayModeFromEdid();
      EXPECT_EQ(Screen().Width, mode == QuietBootMode::Logo ? 1024U : 1920U);
    });
  }
}

TEST(Logo, TheBgrtHoldsTheLogoWithItsBadges) {
  static efi::OemBadgingProtocol badging{[](efi::OemBadgingProtocol*, uint32_t* instance, uint32_t*,
                                            uint8_t** image, size_t* size, uint32_t*, size_t* x,
                                            size_t* y) EFIAPI {
    if (++*instance > 1) return Status::NotFound;
    Buffer badge = Buffer::Copy(RedBmp(8, 8));
    *size = badge.size();
    *image = badge.Release();
    *x = 30, *y = 40;
    return Status::Success;
  }};
  ASSERT_OK(InstallOnNewHandle(badging));
  const auto& tables = InstallFakeAcpi();
  StartDriver();
  InvalidateBgrtTable();
  InvalidateBgrtTable();

  ASSERT_EQ(tables.size(), 1U);
  const ByteSpan bytes = BytesOf(tables[0]);
  EXPECT_EQ(std::accumulate(bytes.begin(), bytes.end(), 0) % 256, 0);
  EXPECT_EQ(std::pair(+tables[0].ImageX, +tables[0].ImageY), std::pair(30U, 40U));
  PixelImage logo;
  ASSERT_OK(
      ConvertBmpToBlt({reinterpret_cast<const uint8_t*>(tables[0].ImageAddress), 4 << 20}, logo));
  EXPECT_GT(logo.Size().Width, 600U);
  EXPECT_EQ(PixelsOf(logo), PixelsOf(ReadScreenPixels(*GetLogoRectangle())));

  UninstallBgrtTable();
  EXPECT_THAT(tables, IsEmpty());
}

TEST(Logo, WithoutALogoThereIsNoBgrt) {
  Bytes volume = ReadHostFile(BuildPath("generated/host.fv"));
  std::ranges::search(volume, BytesOf(kLogoFile)).front() ^= 1;
  SetMachineFile("volume", volume);
  const auto& tables = InstallFakeAcpi();
  StartDriver();
  EXPECT_EQ(gBootFlowState, BOOT_FLOW_STATE_QUIET_LOGO);
  EXPECT_THAT(tables, IsEmpty());
}

TEST(Logo, TheProgressBarIsAWholeNumberOfSteps) {
  StartDriver();
  EXPECT_EQ(gPostManager.StepProgressBar(), Status::Unsupported);
  EXPECT_EQ(gPostManager.StartProgressBar(0, 0, 103, 10, 0), Status::InvalidParameter);
  EXPECT_OK(gPostManager.StartProgressBar(0, 0, 103, 10, 10));
  gProgressBar.Drawable = true;
  EXPECT_OK(gPostManager.StepProgressBar());
  const auto at = [](size_t x) { return Screen().At(x, 5); };
  EXPECT_EQ((Pixels{at(9), at(10), at(99), at(100)}), (Pixels{0xC0C0C0, 0, 0xC0C0C0, 0}));
}

TEST(Logo, A4KScreenGetsTheLargeLogoInPlaceOfTheHint) {
  SetMachineSwitch("display", "3840x2160");
  StartDriver();
  ASSERT_EQ(Screen().Width, 3840U);
  EXPECT_EQ(LogoArea(), (std::array<size_t, 4>{1548, 1560, 744, 600}));
  const Pixels bottom = PixelsOf(ReadScreenPixels({0, 2060, 3840, 100}));
  EXPECT_EQ(std::ranges::count(bottom, kBlackPixel), std::ssize(bottom));
}

}  // namespace

}  // namespace qorv::test
