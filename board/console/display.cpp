#include "board/console/display.h"

#include <algorithm>
#include <vector>

#include "board/console/edid.h"
#include "board/machine_files.h"
#include "platform/device_path.h"
#include "platform/efi/edid.h"
#include "platform/format.h"
#include "platform/handles.h"
#include "platform/pool.h"
#include "platform/text.h"

namespace qorv::board {
namespace {

using Gop = efi::GraphicsOutputProtocol;

// The preferred mode comes first.
constexpr std::u16string_view kMonitorModes[] = {u"1024x768", u"800x600", u"1280x1024",
                                                 u"1920x1080"};

Gop* gAdapter = nullptr;
// For each of our modes, the adapter's number.
std::vector<uint32_t> gAdapterModes;
efi::GraphicsMode gMode;
Edid gEdid;
efi::EdidActiveProtocol gMonitor{sizeof gEdid, gEdid.data()};

Status EFIAPI QueryMode(Gop*, uint32_t mode, size_t* infoSize, efi::GraphicsModeInfo** info) {
  if (mode >= gAdapterModes.size()) return Status::InvalidParameter;
  return gAdapter->QueryMode(gAdapter, gAdapterModes[mode], infoSize, info);
}

Status EFIAPI SetMode(Gop*, uint32_t mode) {
  if (mode >= gAdapterModes.size()) return Status::Unsupported;
  RETURN_IF_ERROR(gAdapter->SetMode(gAdapter, gAdapterModes[mode]));
  gMode = *gAdapter->Mode;
  gMode.MaxMode = static_cast<uint32_t>(gAdapterModes.size());
  gMode.Mode = mode;
  return Status::Success;
}

Status EFIAPI Blt(Gop*, efi::BltPixel* buffer, efi::BltOperation operation, size_t sourceX,
                  size_t sourceY, size_t destinationX, size_t destinationY, size_t width,
                  size_t height, size_t rowBytes) {
  return gAdapter->Blt(gAdapter, buffer, operation, sourceX, sourceY, destinationX, destinationY,
                       width, height, rowBytes);
}

Gop gDisplay{QueryMode, SetMode, Blt, &gMode};

void OfferMode(std::u16string_view name) {
  for (uint32_t mode = 0; mode < gAdapter->Mode->MaxMode; ++mode) {
    PoolPtr<efi::GraphicsModeInfo> info;
    size_t size = 0;
    if (Failed(gAdapter->QueryMode(gAdapter, mode, &size, OutPtr(info)))) continue;
    if (Format(u"%ux%u", info->HorizontalResolution, info->VerticalResolution) == name)
      return gAdapterModes.push_back(mode);
  }
}

void ChooseModes() {
  OfferMode(Widen(MachineSwitch("display")));
  if (gAdapterModes.empty()) std::ranges::for_each(kMonitorModes, OfferMode);
  if (gAdapterModes.empty()) gAdapterModes.push_back(gAdapter->Mode->Mode);
}

// Removing the protocol also disconnects the stock text console, which would set modes of its own.
// The splitter's instance goes too, so that whoever looks for a display finds ours.
void RemoveStockDisplays() {
  for (const efi::Handle handle : LocateHandles<Gop>()) {
    if (Gop* stock = HandleProtocol<Gop>(handle)) IgnoreStatus(UninstallProtocol(handle, *stock));
  }
}

}  // namespace

Status InstallDisplay(efi::Handle image) {
  const std::vector<efi::Handle> handles = LocateHandles<Gop>();
  const auto device = std::ranges::find_if(
      handles, [](efi::Handle handle) { return !DevicePathOf(handle).empty(); });
  if (device == handles.end()) return Status::NotFound;
  efi::Handle handle = *device;
  gAdapter = HandleProtocol<Gop>(handle);

  RemoveStockDisplays();
  ChooseModes();
  RETURN_IF_ERROR(SetMode(&gDisplay, 0));
  gEdid = BuildEdid(gMode.Info->HorizontalResolution, gMode.Info->VerticalResolution);
  RETURN_IF_ERROR(InstallProtocol(handle, gMonitor));
  RETURN_IF_ERROR(InstallProtocol(handle, gDisplay));

  // Held as a driver holds it, so that connecting controllers does not bring the stock console
  // back.
  void* held = nullptr;
  return gBootServices->OpenProtocol(handle, &Gop::kGuid, &held, image, handle, efi::kOpenByDriver);
}

efi::GraphicsOutputProtocol& Display() { return gDisplay; }

}  // namespace qorv::board
