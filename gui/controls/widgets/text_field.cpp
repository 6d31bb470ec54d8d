#include "gui/controls/widgets/text_field.h"

#include "gui/controls/widgets/keyboard_window.h"
#include "gui/controls/widgets/upcalls.h"

namespace qorv {

CTextField::CTextField(CElement& parent) : CTextControl(parent) {
  TextView().VAlign = Alignment::Near;
}

std::optional<FieldRange> CTextField::GetRange() const {
  const auto* range = std::get_if<NumberRange>(&GetValue());
  if (range == nullptr || !IsNumericKind(GetValueKind())) return std::nullopt;
  return FieldRange(*range, GetValueKind());
}

NumberFormat CTextField::GetNumberFormat() const {
  const auto* range = std::get_if<NumberRange>(&GetValue());
  return range != nullptr ? range->Format : NumberFormat::SignedDecimal;
}

TextLimits CTextField::GetLengthLimits() const {
  if (const auto range = GetRange()) return {0, static_cast<uint16_t>(range->MaxTextLength())};
  const auto* limits = std::get_if<TextLimits>(&GetValue());
  const bool isText = GetValueKind() == ValueKind::String || GetValueKind() == ValueKind::Password;
  return limits != nullptr && isText ? *limits : TextLimits{};
}

char16_t CTextField::TypedCharacter() {
  return GetKeyScanCode() == efi::ScanCode::None ? GetKeyChar() : 0;
}

void CTextField::HideKeyboardUnlessPressed() {
  if (!gOnScreenKeyboardWindow || !gOnScreenKeyboardWindow->IsPressed()) HideOnScreenKeyboard();
}

}  // namespace qorv
