#include "engine/screen/bgrt.h"

#include <numeric>

#include "engine/screen/image_drawing.h"
#include "platform/handles.h"

namespace qorv {
namespace {

constexpr size_t kLeastLogoBuffer = 4 * 1024 * 1024;

constexpr efi::AcpiTableHeader kHeader{
    .Signature = {'B', 'G', 'R', 'T'},
    .Length = sizeof(efi::BgrtTable),
    .Revision = 1,
    .OemId = {'_', 'Q', 'O', 'R', 'V', '_'},
    .OemTableId = "Desktop",
    .OemRevision = 0x01072009,
    .CreatorId = {'V', 'E', 'S', 'K'},
    .CreatorRevision = 0x00010013,
};

efi::BgrtTable gTable;
Buffer gLogo;

void UpdateChecksum(efi::BgrtTable& table) {
  const ByteSpan bytes = BytesOf(table);
  table.Header.Checksum -= static_cast<uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0));
}

Status InstallTable() {
  const auto* acpi = LocateProtocol<efi::AcpiTableProtocol>();
  if (acpi == nullptr) return Status::NotFound;
  return acpi->InstallAcpiTable(acpi, &gTable, sizeof gTable, &gBgrtTableKey);
}

Status UninstallTable() {
  const auto* acpi = LocateProtocol<efi::AcpiTableProtocol>();
  if (acpi == nullptr) return Status::NotFound;
  RETURN_IF_ERROR(acpi->UninstallAcpiTable(acpi, gBgrtTableKey));
  gBgrtTableKey = 0;
  return Status::Success;
}

}  // namespace

efi::BgrtTable* gBgrtTable = nullptr;
size_t gBgrtTableKey = 0;

Buffer CaptureLogoBitmap() {
  const PixelImage logo = ReadScreenPixels(GetLogoRectangle().value_or(PixelRect{}));
  return logo ? EncodeBmp(logo, kLeastLogoBuffer) : Buffer();
}

efi::BgrtTable BuildBgrtTable(const void* bmp, size_t x, size_t y, LogoStatus status) {
  efi::BgrtTable table{
      .Header = kHeader,
      .Version = 1,
      .Displayed = ToUnderlying(status),
      .ImageAddress = reinterpret_cast<uintptr_t>(bmp),
      .ImageX = static_cast<uint32_t>(x),
      .ImageY = static_cast<uint32_t>(y),
  };
  UpdateChecksum(table);
  return table;
}

Status PublishBootLogo(Buffer bmp, size_t x, size_t y, LogoStatus status) {
  // The operating system expects one table.
  UninstallBgrtTable();
  if (gBgrtTable != nullptr) return Status::AlreadyStarted;

  gTable = BuildBgrtTable(bmp.data(), x, y, status);
  RETURN_IF_ERROR(InstallTable());
  gBgrtTable = &gTable;
  gLogo = std::move(bmp);
  return Status::Success;
}

void InvalidateBgrtTable() {
  if (gBgrtTable == nullptr) return;
  gTable.Displayed = ToUnderlying(LogoStatus::NotDisplayed);
  UpdateChecksum(gTable);
  if (Succeeded(UninstallTable())) IgnoreStatus(InstallTable());
}

void UninstallBgrtTable() {
  if (gBgrtTable == nullptr || Failed(UninstallTable())) return;
  gBgrtTable = nullptr;
  gLogo = {};
}

}  // namespace qorv
