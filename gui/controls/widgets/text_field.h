#pragma once

#include <optional>

#include "gui/controls/widgets/field_range.h"
#include "gui/controls/widgets/text_control.h"

namespace qorv {

// What the edit box and the text area share: the limits that their value record sets.
class CTextField : public CTextControl {
 protected:
  explicit CTextField(CElement& parent);

  // Nothing for a field that holds no number or has no range.
  std::optional<FieldRange> GetRange() const;
  NumberFormat GetNumberFormat() const;
  // A maximum of 0 means that nothing can be typed. A number is judged by its range alone, so its
  // minimum is 0.
  TextLimits GetLengthLimits() const;

  // The character of the key being handled, or 0 for a key that has none.
  static char16_t TypedCharacter();
  // A release on the on-screen keyboard's own window leaves the keyboard open.
  static void HideKeyboardUnlessPressed();
};

}  // namespace qorv
