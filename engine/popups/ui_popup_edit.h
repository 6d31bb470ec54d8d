#pragma once

#include "engine/popups/ui_caption.h"
#include "platform/secret.h"

namespace qorv {

// A box in which the user types the text of a STRING or PASSWORD question. Enter reports the text,
// with its terminator; Esc reports that it was cancelled. Every copy of the text is wiped.
class UiPopupEdit : public UiCaption {
 public:
  ~UiPopupEdit() override { Hide(); }

  Status Initialize(const SetupControlRecord& record) override;
  // Also flushes, and puts the console's cursor behind the text.
  Status Draw() override;
  Status HandleAction(UiActionRecord& action) override;

  // Cut to the question's maximum.
  void SetText(std::u16string_view text);
  void SetMasked(bool masked) { masked_ = masked; }
  const Secret& Text() const { return text_; }

 protected:
  // The text, or as many asterisks.
  std::u16string ShownText() const;
  // Appends or deletes.
  void Edit(const UiActionRecord& action);

  size_t maximum_ = Secret::kCapacity;

 private:
  size_t TextRowCount() const;
  void Accept();
  void Cancel();

  Secret text_;
  // As it was before the first change.
  Secret savedText_;
  bool masked_ = false;
};

}  // namespace qorv
