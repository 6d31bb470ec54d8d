#pragma once

#include "platform/efi/types.h"

namespace qorv::efi {

// Blue, green, red and a reserved byte: 0x00RRGGBB.
using BltPixel = uint32_t;

enum class PixelFormat : uint32_t { Rgb, Bgr, BitMask, BltOnly };
enum class BltOperation : uint32_t { VideoFill, VideoToBuffer, BufferToVideo, VideoToVideo };

struct GraphicsModeInfo {
  uint32_t Version;
  uint32_t HorizontalResolution;
  uint32_t VerticalResolution;
  PixelFormat Format;
  uint32_t PixelMasks[4];
  uint32_t PixelsPerScanLine;
};
static_assert(sizeof(GraphicsModeInfo) == 36);

struct GraphicsMode {
  uint32_t MaxMode;
  uint32_t Mode;
  GraphicsModeInfo* Info;
  size_t SizeOfInfo;
  PhysicalAddress FrameBufferBase;
  size_t FrameBufferSize;
};

struct GraphicsOutputProtocol {
  static constexpr Guid kGuid = "9042A9DE-23DC-4A38-96FB-7ADED080516A"_guid;
  using Self = GraphicsOutputProtocol;

  // The caller frees `info`.
  Status(EFIAPI* QueryMode)(Self* self, uint32_t mode, size_t* infoSize, GraphicsModeInfo** info);
  Status(EFIAPI* SetMode)(Self* self, uint32_t mode);
  // `rowBytes` is the length of the buffer's rows; 0 means `width` pixels.
  Status(EFIAPI* Blt)(Self* self, BltPixel* buffer, BltOperation operation, size_t sourceX,
                      size_t sourceY, size_t destinationX, size_t destinationY, size_t width,
                      size_t height, size_t rowBytes);
  GraphicsMode* Mode;
};

}  // namespace qorv::efi
