#include "setupapp/dialogs/edit_box_popup.h"

#include <algorithm>

#include "engine/strings/hii_strings.h"
#include "generated/string_ids.h"
#include "platform/text.h"
#include "setupapp/model/modal.h"
#include "setupapp/model/screen.h"
#include "setupapp/theme/dialog_parts.h"

namespace qorv {
namespace {

enum class Part { Field = 36870 };

// Ok is Enter in the field, which commits it.
void OnEditBoxOk() { NodeNamed(*gShownScreen, Part::Field).Control->OnKey(SETUP_ACTION_ENTER); }

}  // namespace

bool OpenEditBoxPopup(efi::HiiHandle strings, StringId title, StringId prompt,
                      std::span<char16_t> buffer) {
  if (buffer.empty()) return false;
  const auto textOf = [strings](StringId id, StringId standard) {
    return strings ? HiiText(strings, id) : SetupText(standard);
  };
  const auto room = static_cast<uint16_t>(std::min<size_t>(buffer.size() - 1, UINT16_MAX));
  const std::u16string initial = Utf16FromBytes(BytesOfRange(buffer.first(room)));

  bool accepted = false;
  const auto commit = [&](const ControlEventValue& value) {
    const auto* text = std::get_if<std::u16string_view>(&value);
    if (!text) return;
    CopyText(buffer, *text);
    accepted = true;
    EndModal();
  };

  const ScopedScreen popup(Dialog(350).Holding(
      DialogTitle(textOf(title, StringId::EditBoxTitle)),
      Label(textOf(prompt, StringId::EditBoxPrompt), DialogArea(279, 90), style::kBody),
      ScreenRecord(ControlClassCode::EditBox, DialogArea(377, 36), style::kField,
                   FontSize(theme::kHeadingSize))
          .Showing(initial)
          .Accepting(ValueStorage::String,
                     [room] {
                       return ControlValue(TextLimits{0, room});
                     })
          .OnValue(commit)
          .Named(Part::Field),
      DialogButton(StringId::Ok, OnEditBoxOk, kFirstButtonX, 534),
      DialogButton(StringId::Cancel, CloseDialog, kLastButtonX, 534)));
  RunModalDialog(*popup);
  return accepted;
}

}  // namespace qorv
