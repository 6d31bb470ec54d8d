#include "platform/status_code.h"

#include "platform/handles.h"

namespace qorv {
namespace {

constexpr size_t kLongestDebugMessage = 2008;
constexpr std::string_view kOverflowMark = "... DEBUG BUFFER OVERFLOW!!!\n";

void Report(uint32_t type, uint32_t value, const efi::StatusCodeData* data = nullptr) {
  if (gBootServices == nullptr) return;
  if (const auto* listener = LocateProtocol<efi::StatusCodeProtocol>()) {
    IgnoreStatus(listener->ReportStatusCode(type, value, 0, nullptr, data));
  }
}

}  // namespace

void ReportProgressCode(uint32_t value) { Report(efi::kProgressCode, value); }

void ReportErrorCode(uint32_t severity, uint32_t value) {
  Report(efi::kErrorCode | severity, value);
}

void DebugPrintList(std::string_view format, FormatArguments arguments) {
  char text[kLongestDebugMessage];
  if (FormatListInto(text, format, arguments) >= sizeof(text)) {
    kOverflowMark.copy(std::end(text) - 1 - kOverflowMark.size(), kOverflowMark.size());
  }
  const efi::StatusCodeStringData data{
      .Header = {.HeaderSize = sizeof(efi::StatusCodeData),
                 .Size = sizeof(efi::StatusCodeStringData) - sizeof(efi::StatusCodeData),
                 .Type = efi::StatusCodeStringData::kGuid},
      .StringType = efi::StatusCodeStringType::Ascii,
      .Ascii = text};
  Report(efi::kDebugCode, 0, &data.Header);
}

}  // namespace qorv
