#include "engine/post/native_mode.h"

#include <algorithm>
#include <optional>

#include "engine/screen/display_modes.h"
#include "engine/security/passwords.h"
#include "platform/device_path.h"
#include "platform/efi/edid.h"
#include "platform/handles.h"

namespace qorv {
namespace {

constexpr Resolution kStandardSize{1024, 768};
constexpr Resolution kSmallSize{800, 600};
// The integrated graphics shows the boot screen wrongly in this mode.
constexpr Resolution kAvoidedOnIntegratedGraphics{1920, 1200};
constexpr uint8_t kIntegratedGraphicsPci[] = {0, 2};  // function, device

constexpr size_t kEdidFeatures = 24;
constexpr uint8_t kEdidHasPreferredTiming = 0x02;
// In the first detailed timing; the high nibble of the second byte holds bits 8 to 11.
constexpr size_t kEdidWidth = 56, kEdidWidthHigh = 58;
constexpr size_t kEdidHeight = 59, kEdidHeightHigh = 61;

ByteSpan EdidBytes(const efi::EdidActiveProtocol* monitor) {
  if (monitor == nullptr || monitor->Edid == nullptr) return {};
  return {monitor->Edid, monitor->Size};
}

std::optional<Resolution> PreferredResolution(ByteSpan edid) {
  if (edid.size() <= kEdidHeightHigh || (edid[kEdidFeatures] & kEdidHasPreferredTiming) == 0)
    return std::nullopt;
  const auto read = [&](size_t low, size_t high) {
    return edid[low] | size_t{edid[high]} >> 4 << 8;
  };
  return Resolution{read(kEdidWidth, kEdidWidthHigh), read(kEdidHeight, kEdidHeightHigh)};
}

bool IsIntegratedGraphics(efi::Handle display) {
  return std::ranges::any_of(DevicePathNodes(DevicePathOf(display)),
                             [](const DevicePathNode& node) {
                               return node.Kind == efi::DevicePathKind::Pci &&
                                      SameBytes(node.Data(), kIntegratedGraphicsPci);
                             });
}

std::optional<uint32_t> ChooseMode(efi::Handle handle, efi::GraphicsOutputProtocol* display,
                                   Resolution preferred) {
  std::optional<uint32_t> exact, sameShape, standard;
  for (const auto& [number, size] : ListDisplayModes(display)) {
    if (size == kStandardSize) standard = number;
    if (preferred.Width == 0 || preferred.Height == 0) continue;
    if (size == preferred) exact = number;
    if (size.Width * preferred.Height == size.Height * preferred.Width) sameShape = number;
  }
  if (exact && preferred == kAvoidedOnIntegratedGraphics && IsIntegratedGraphics(handle))
    return standard;
  return exact ? exact : sameShape ? sameShape : standard;
}

}  // namespace

Status SetGopModeFromEdid() {
  const ByteSpan edid = EdidBytes(LocateProtocol<efi::EdidActiveProtocol>());
  if (edid.empty()) return SetGopModeToResolution(kStandardSize);

  const std::optional<Resolution> preferred = PreferredResolution(edid);
  if (!preferred) return Status::Unsupported;
  for (const Resolution size : {*preferred, kStandardSize, kSmallSize}) {
    if (Succeeded(SetGopModeToResolution(size))) return Status::Success;
  }
  return Status::NotFound;
}

void SelectDisplayModeFromEdid() {
  const efi::Handle handle = FindDisplayHandle();
  if (handle == nullptr) return;
  const auto* monitor = HandleProtocol<efi::EdidActiveProtocol>(handle);
  if (monitor != nullptr && GetQuietBootMode() != QuietBootMode::LogoInNativeMode) return;

  auto* display = HandleProtocol<efi::GraphicsOutputProtocol>(handle);
  const Resolution preferred = PreferredResolution(EdidBytes(monitor)).value_or(Resolution{});
  if (const std::optional<uint32_t> mode = ChooseMode(handle, display, preferred)) {
    IgnoreStatus(display->SetMode(display, *mode));
    ClearGraphicsScreen();
  }
}

}  // namespace qorv
