#pragma once

#include "platform/efi/status_code.h"
#include "platform/format.h"

// Progress, errors and diagnostic text go to the platform's status-code protocol, when it has one.

namespace qorv {

void ReportProgressCode(uint32_t value);
void ReportErrorCode(uint32_t severity, uint32_t value);

// Allocates nothing, so it also works when memory has run out. A long message is cut and marked.
void DebugPrintList(std::string_view format, FormatArguments arguments);

template <typename... Arguments>
void DebugPrint(std::string_view format, const Arguments&... arguments) {
  DebugPrintList(format, PackArguments(arguments...));
}

}  // namespace qorv
