#pragma once

#include "engine/textui/ui_form_control.h"

namespace qorv {

// A prompt across the whole frame. Enter reports to the callback.
class UiLabelControl : public UiFormControl {
 public:
  Status HandleAction(UiActionRecord& action) override;

 protected:
  Status DrawContent() override;
  size_t CountRows() override;
};

// Enter sends the question's configuration and tells its driver.
class UiActionButtonControl : public UiLabelControl {
 public:
  Status HandleAction(UiActionRecord& action) override;

 private:
  Status OnTimer();
};

// Enter gives the page's questions their values from the button's default store.
class UiResetButtonControl : public UiLabelControl {
 public:
  Status HandleAction(UiActionRecord& action) override;
};

// A link. Enter reports the page to show.
class UiSubmenuControl : public UiLabelControl {
 public:
  Status HandleAction(UiActionRecord& action) override;

 private:
  Status DrawContent() override;
  void Follow();
};

// Two texts, which never take the focus.
class UiTextControl : public UiFormControl {
 public:
  Status SetFocus(bool /*focused*/) override { return Status::Unsupported; }
  Status HandleAction(UiActionRecord& action) override;

 private:
  Status DrawContent() override;
  size_t CountRows() override;
  size_t ValueWidth() const override;
  std::u16string SecondText() const;
};

}  // namespace qorv
