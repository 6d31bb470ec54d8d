#pragma once

#include <string_view>

#include "gui/runtime/text_view.h"

namespace qorv {

// A box with a text, such as a tooltip: black on white, and invisible until it is shown.
class CLabel : public CWidget {
 public:
  explicit CLabel(CElement& parent);

  // Sizes the box to the text view.
  void SetText(std::u16string_view text);
  CTextView& GetTextView() const { return textView_; }

  void OnXChanged() override;
  void OnYChanged() override;
  void OnWidthChanged() override;

 private:
  CTextView& textView_;
};

}  // namespace qorv
