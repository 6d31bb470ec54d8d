#include "setupapp/tools/settings_text.h"

#include "engine/screen/text_format.h"
#include "engine/variables/form_tables.h"
#include "platform/format.h"
#include "setupapp/exit/change_log.h"
#include "setupapp/rows/question_content.h"

namespace qorv {
namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr size_t kLongestLine = 100;

std::u16string SettingLine(const SetupControlRecord& control) {
  const std::u16string line =
      Format(u"%s [%s]", TrimmedPromptOf(control), LoggedValueOf(control, VariableCache));
  return StripEscapeSequencesCopy(line).substr(0, kLongestLine);
}

}  // namespace

std::u16string BuildSettingsText(const efi::Time& time) {
  std::u16string lines;
  for (const SetupPageRecord* page : gPageList) {
    if (!IsSettingsPage(*page)) continue;
    for (const SetupControlRecord& control : PageControls(*page)) {
      if (IsLoggedQuestion(control)) lines += SettingLine(control) + u"\r\n";
    }
  }
  return lines.empty() ? lines : kByteOrderMark + TimeStampLine(time) + u"\r\n" + lines;
}

}  // namespace qorv
