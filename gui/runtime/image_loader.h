#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "gui/kit/image_decoder.h"
#include "platform/guid.h"

namespace qorv {

// The decoder for the file's signature (PNG, BMP or JPEG), or null.
std::unique_ptr<kit::ImageDecoder> CreateImageDecoder(std::span<const uint8_t> file);

std::optional<kit::Bitmap> DecodeImage(std::span<const uint8_t> file);

std::optional<kit::Bitmap> LoadImageFromUrl(std::string_view name);
std::optional<kit::Bitmap> LoadImageFromFirmwareVolume(const Guid& file);
std::optional<kit::Bitmap> LoadImageFromImageResource(const Guid& file, uint16_t index);

}  // namespace qorv
