#pragma once

#include "engine/textui/ui_simple_controls.h"
#include "platform/secret.h"

namespace qorv {

// Enter asks for the present password, the new one and its confirmation, and reports the new one
// in the clear. Every copy of what was typed is wiped.
class UiPasswordControl : public UiLabelControl {
 public:
  Status HandleAction(UiActionRecord& action) override;

 private:
  void Edit();
  bool IsDrivePassword() const;
  // These tell the user what was wrong.
  bool UserKnowsPresentPassword() const;
  bool IsConfirmed(const Secret& password) const;
  // None when the user cancels.
  std::optional<Secret> Ask(StringId title) const;
  std::optional<Secret> AskNewPassword() const;
};

// Enter opens a box with the text.
class UiStringControl : public UiFormControl {
 public:
  Status HandleAction(UiActionRecord& action) override;

 private:
  Status DrawContent() override;
  size_t CountRows() override;
  std::u16string StoredText() const;
  Status Edit();
};

}  // namespace qorv
