#include "board/forms/removable_options.h"

#include "board/forms/form_texts.h"
#include "board/forms/working_value.h"
#include "generated/setup_layout.h"
#include "platform/device_path.h"
#include "platform/load_option.h"

namespace qorv::board {
namespace {

constexpr uint16_t kOptionCount = 32;

struct BoardStatus {
  uint32_t BootOptions;
  uint32_t DriverOptions;
  uint8_t RefreshMarker;
};
static_assert(sizeof(BoardStatus) == BoardStatusLayout::kSize);
static_assert(offsetof(BoardStatus, DriverOptions) == BoardStatusLayout::kDriverOptions);

BoardStatus gStatus;

// Names the choices and returns their bits.
uint32_t OfferOptions(std::u16string_view prefix, FormString firstSlot) {
  uint32_t offered = 0;
  for (uint16_t number = 0; number < kOptionCount; ++number) {
    const Buffer stored = ReadNumberedVariable(prefix, number);
    const std::optional<LoadOption> option = ParseLoadOption(stored.Span());
    if (!option || (option->Attributes & efi::kLoadOptionHidden)) continue;
    if (FindDevicePathNode(option->DevicePaths, efi::DevicePathKind::Bbs)) continue;
    SetText(firstSlot + number, option->Description);
    offered |= 1U << number;
  }
  return offered;
}

}  // namespace

void ListRemovableOptions() {
  gStatus.BootOptions = OfferOptions(u"Boot", FormString::BootOption0);
  gStatus.DriverOptions = OfferOptions(u"Driver", FormString::DriverOption0);
  IgnoreStatus(Publish<BoardStatusLayout>(BytesOf(gStatus)));
}

Status ForgetRemovableOption(OptionKind kind, uint16_t number) {
  if (number >= kOptionCount) return Status::Success;
  (kind == OptionKind::Boot ? gStatus.BootOptions : gStatus.DriverOptions) &= ~(1U << number);
  RETURN_IF_ERROR(Publish<BoardStatusLayout>(BytesOf(gStatus)));
  return SetWorkingValue<BoardStatusLayout>(0, gStatus);
}

}  // namespace qorv::board
