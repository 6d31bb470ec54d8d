#include "board/debug_log.h"

#include "platform/efi/status_code.h"
#include "platform/format.h"
#include "platform/handles.h"
#include "platform/hardware.h"

namespace qorv::board {
namespace {

constexpr uint16_t kDebugPort = 0xE9;

void Write(std::string_view text) {
  for (const char character : text) WritePort8(kDebugPort, character);
}

void WriteCode(std::string_view kind, uint32_t value) {
  char line[32];
  FormatListInto(line, "%a %08X\n", PackArguments(kind, value));
  Write(line);
}

void WriteText(const efi::StatusCodeData* data) {
  if (data == nullptr || data->Type != efi::StatusCodeStringData::kGuid) return;
  const auto* text = reinterpret_cast<const efi::StatusCodeStringData*>(data);
  if (text->StringType == efi::StatusCodeStringType::Ascii) Write(text->Ascii);
}

Status EFIAPI ReportStatusCode(uint32_t type, uint32_t value, uint32_t, const Guid* caller,
                               const efi::StatusCodeData* data) {
  // The stock firmware's drivers name themselves, and have much to say about every device.
  if (caller != nullptr) return Status::Success;
  switch (type & efi::kStatusCodeTypeMask) {
    case efi::kProgressCode: WriteCode("progress", value); break;
    case efi::kErrorCode: WriteCode("error", value); break;
    default: WriteText(data);
  }
  return Status::Success;
}

efi::StatusCodeProtocol gListener{ReportStatusCode};

}  // namespace

void InstallDebugLog() {
  // Reporters take the first instance that they find, so the stock one has to make way.
  const auto stock = LocateHandles<efi::StatusCodeProtocol>();
  if (stock.empty()) return IgnoreStatus(InstallOnNewHandle(gListener));
  IgnoreStatus(gBootServices->ReinstallProtocolInterface(
      stock.front(), &efi::StatusCodeProtocol::kGuid,
      HandleProtocol<efi::StatusCodeProtocol>(stock.front()), &gListener));
}

}  // namespace qorv::board
