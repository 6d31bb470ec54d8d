#include "engine/screen/pixel_image.h"

#include <algorithm>

namespace qorv {
namespace {

constexpr int kFractionBits = 8;
constexpr int kOne = 1 << kFractionBits;
constexpr int kChannelShifts[] = {0, 8, 16};

// Where a target row or column lies between two of the source's.
struct Sample {
  Sample(size_t index, size_t sourceSize, size_t targetSize) {
    const size_t position = (sourceSize << kFractionBits) / targetSize * index;
    Near = position >> kFractionBits;
    Far = std::min(Near + 1, sourceSize - 1);
    Fraction = static_cast<int>(position % kOne);
  }

  int Blend(int near, int far) const { return near * kOne + (far - near) * Fraction; }

  size_t Near;
  size_t Far;
  int Fraction;
};

efi::BltPixel Interpolate(const PixelImage& source, const Sample& x, const Sample& y) {
  efi::BltPixel pixel = 0;
  for (const int shift : kChannelShifts) {
    const auto across = [&](const efi::BltPixel* row) {
      return x.Blend(static_cast<uint8_t>(row[x.Near] >> shift),
                     static_cast<uint8_t>(row[x.Far] >> shift));
    };
    const int channel =
        y.Blend(across(source.Row(y.Near)), across(source.Row(y.Far))) / (kOne * kOne);
    pixel |= static_cast<efi::BltPixel>(channel) << shift;
  }
  return pixel;
}

}  // namespace

PixelImage::PixelImage(Resolution size) {
  size_t bytes = 0;
  if (__builtin_mul_overflow(size.Width, size.Height, &bytes) ||
      __builtin_mul_overflow(bytes, sizeof(efi::BltPixel), &bytes) || bytes == 0) {
    return;
  }
  pixels_.reset(static_cast<efi::BltPixel*>(AllocateZeroPool(bytes)));
  if (pixels_) size_ = size;
}

PixelImage ResizeImageBilinear(const PixelImage& source, Resolution size) {
  if (!source) return {};
  PixelImage target(size);
  for (size_t row = 0; row < target.Size().Height; ++row) {
    const Sample y(row, source.Size().Height, size.Height);
    for (size_t column = 0; column < size.Width; ++column) {
      target.Row(row)[column] =
          Interpolate(source, Sample(column, source.Size().Width, size.Width), y);
    }
  }
  return target;
}

PixelImage ReadScreenPixels(const PixelRect& area) {
  if (gPostGraphicsOutput == nullptr) return {};
  PixelImage image({area.Width, area.Height});
  if (!image || Failed(gPostGraphicsOutput->Blt(gPostGraphicsOutput, image.Row(0),
                                                efi::BltOperation::VideoToBuffer, area.X, area.Y, 0,
                                                0, area.Width, area.Height, 0))) {
    return {};
  }
  return image;
}

PixelImage ReadWholeScreen() {
  const Resolution screen = GetGopResolution();
  return ReadScreenPixels({0, 0, screen.Width, screen.Height});
}

void WriteWholeScreen(const PixelImage& image) {
  if (!image || gPostGraphicsOutput == nullptr) return;
  IgnoreStatus(gPostGraphicsOutput->Blt(gPostGraphicsOutput, image.Row(0),
                                        efi::BltOperation::BufferToVideo, 0, 0, 0, 0,
                                        image.Size().Width, image.Size().Height, 0));
}

}  // namespace qorv
