#include "update/net/download.h"

#include "platform/device_path.h"
#include "platform/status_code.h"
#include "setupapp/tools/volumes.h"
#include "update/net/http_client.h"
#include "update/net/signature.h"
#include "update/net/zip.h"

namespace qorv {
namespace {

constexpr size_t kLongestDownloadPath = 175;
constexpr std::u16string_view kArchiveName = u"Download.zip";

// On one of the board's own controllers, and not on one behind a bridge.
bool IsUsbDevicePath(ByteSpan path) {
  using enum efi::DevicePathKind;
  const std::vector<DevicePathNode> nodes = DevicePathNodes(path);
  return nodes.size() >= 3 && nodes[0].Kind == Acpi && nodes[1].Kind == Pci && nodes[2].Kind == Usb;
}

// The copies are a courtesy: the update goes on without them.
void CopyFileToUSB(std::u16string_view name, ByteSpan contents) {
  const VolumeList list = EnumerateVolumes();
  for (const VolumeRecord& volume : list.Volumes) {
    if (!IsUsbDevicePath(DevicePathOf(volume.Handle))) continue;
    const Status status = WriteWholeFile(list, volume.Name + std::u16string(name), contents);
    DebugPrint("Copy %s to USB: %r\n", name, status);
  }
}

Status UnpackVerified(HttpClientContext& context) {
  Buffer image;
  RETURN_IF_ERROR(Unzip_ROM(context.zipRom, image, context.outFileName));
  if (!IsSignedCapsule(image)) return Status::SecurityViolation;
  context.Rom = std::move(image);
  return Status::Success;
}

Status EFIAPI Download_File(QorvDownloadProtocol* self, const char* host, const char* path,
                            bool unpack, bool copy, const uint8_t** image, size_t* size) {
  if (path == nullptr || std::string_view(path).size() > kLongestDownloadPath) {
    return Status::InvalidParameter;
  }
  if (self->HTTPptr == nullptr) return Status::NotStarted;
  HttpClientContext& context = *self->HTTPptr;
  context.zipRom = {};
  context.Rom = {};
  RETURN_IF_ERROR(HTTP_GET(context, host, path, kLargestDownload, context.zipRom));
  if (!unpack) {
    if (copy) CopyFileToUSB(kArchiveName, context.zipRom);
    return Status::Success;
  }

  RETURN_IF_ERROR(UnpackVerified(context));
  if (copy) CopyDownloadToUsb(context);
  *image = context.Rom.data();
  *size = context.Rom.size();
  return Status::Success;
}

}  // namespace

QorvDownloadProtocol gDownloadClient = {.Download_File = Download_File};

void CopyDownloadToUsb(const HttpClientContext& context) {
  CopyFileToUSB(context.outFileName, context.Rom);
}

}  // namespace qorv
