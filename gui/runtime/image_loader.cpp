#include "gui/runtime/image_loader.h"

#include "gui/kit/jpeg/jpeg_decoder.h"
#include "gui/runtime/resource_stream.h"
#include "platform/handles.h"
#include "platform/protocols/image_resource.h"
#include "platform/volume_section.h"

namespace qorv {
namespace {

// Room for the largest image that is decoded, without compression and with headers to spare.
constexpr size_t kMaxImageFileSize = kit::kMaxImagePixels * sizeof(kit::Pixel) + (1 << 20);

}  // namespace

std::unique_ptr<kit::ImageDecoder> CreateImageDecoder(std::span<const uint8_t> file) {
  if (CJpegDecoder::HasSignature(file)) return std::make_unique<CJpegDecoder>();
  return kit::CreateRegisteredDecoder(file);
}

std::optional<kit::Bitmap> DecodeImage(std::span<const uint8_t> file) {
  const std::unique_ptr<kit::ImageDecoder> decoder = CreateImageDecoder(file);
  return decoder ? decoder->OnDecode(file) : std::nullopt;
}

std::optional<kit::Bitmap> LoadImageFromUrl(std::string_view name) {
  std::optional<ResourceStream> stream = OpenResourceStreamForRead(name);
  if (!stream || stream->Size > kMaxImageFileSize) return std::nullopt;
  Buffer file = Buffer::Allocate(stream->Size);
  if (!file || ReadResourceStream(*stream, file.Span()) != file.size()) return std::nullopt;
  return DecodeImage(file.Span());
}

std::optional<kit::Bitmap> LoadImageFromFirmwareVolume(const Guid& file) {
  return DecodeImage(FindVolumeSection(file, efi::SectionType::Raw).Span());
}

std::optional<kit::Bitmap> LoadImageFromImageResource(const Guid& file, uint16_t index) {
  const auto* images = LocateProtocol<ImageResourceProtocol>();
  const void* data = nullptr;
  size_t size = 0;
  if (!images || images->GetImage(&file, index, &data, &size) != Status::Success || !data) {
    return std::nullopt;
  }
  return DecodeImage({static_cast<const uint8_t*>(data), size});
}

}  // namespace qorv
